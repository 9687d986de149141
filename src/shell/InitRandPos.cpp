/*
 * Offsets x by a random distance to either side and mirrors y about zero, so the distance never
 * changes the height; z becomes 1.
 */
#include "shell/InitRandPos.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"

InitRandPos::InitRandPos() = default;
InitRandPos::~InitRandPos() = default;
void InitRandPos::Awake() {
    const engine::Vector3 p = transform()->position();
    const float r = engine::Random::Range(min, max);
    const float sx = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    const float sy = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    transform()->SetPosition(engine::Vector3(p.x + r * sx, p.y * sy, 1));
}
