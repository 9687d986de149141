#pragma once
#include <cstdint>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Vector.h"

// A count label that can be put back where it was first placed.
class HaveNumUi : public engine::Cloneable<HaveNumUi, engine::Behaviour> {
public:
    engine::Ref<engine::Image> backGround;
    engine::Ref<engine::Text> numText;
    engine::Vector3 initPos{};

    void SaveInitPos();
    void SetInitObject();
    void SetNum(int64_t _num);
};
