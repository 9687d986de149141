#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SoundPlay;

// Named sound effects of a scene, on the object tagged "WD".
class SoundManager : public engine::Behaviour {
public:
    ~SoundManager() override;
    // Sound players indexed by SoundName.
    std::vector<engine::Ref<SoundPlay>> list;
};
