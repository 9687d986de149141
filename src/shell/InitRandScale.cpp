/*
 * Replaces the local scale with one random factor for x and y, keeping proportions square.
 */
#include "shell/InitRandScale.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"

InitRandScale::InitRandScale() = default;
InitRandScale::~InitRandScale() = default;
void InitRandScale::Awake() {
    const float r = engine::Random::Range(min, max);
    transform()->SetLocalScale(engine::Vector3(r, r, 1));
}
