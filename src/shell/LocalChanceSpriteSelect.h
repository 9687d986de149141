#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {
class SpriteRenderer;
}

// A picture chosen by the current language from a list of seven, each time the object is shown.
class LocalChanceSpriteSelect : public engine::Behaviour {
public:
    ~LocalChanceSpriteSelect() override;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<engine::SpritePtr> list;

    void OnEnable() override;
};
