#pragma once
#include "engine/core/Behaviour.h"
#include <vector>
#include "engine/core/Ref.h"
namespace engine {
class Transform;
}

// Scales every part of a rune-stone effect together.
class RuneStoneMagicEffect : public engine::Behaviour {
public:
    RuneStoneMagicEffect();
    ~RuneStoneMagicEffect() override;
    std::vector<engine::Ref<engine::Transform>> trList;
    void SetScale(float _scale);
};
