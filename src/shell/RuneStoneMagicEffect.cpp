/*
 * Applies one uniform scale to a list of transforms, skipping empty references.
 */
#include "shell/RuneStoneMagicEffect.h"
#include "engine/core/Transform.h"

RuneStoneMagicEffect::RuneStoneMagicEffect() = default;
RuneStoneMagicEffect::~RuneStoneMagicEffect() = default;
void RuneStoneMagicEffect::SetScale(float _scale) {
    for (auto& t : trList)
        if (t) t->SetLocalScale(engine::Vector3(_scale, _scale, _scale));
}
