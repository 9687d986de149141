/*
 * Multiplies the scale already on the object in Start, so its proportions survive: screen scale
 * (1.5, 1.2) and bagicSize 2 turn (1, 2, 1) into (2.4, 4.8, 2.4).
 */
#include "shell/CamOrthoParticleObjectScale.h"
#include <algorithm>
#include "engine/core/Transform.h"
#include "hub/DataManager.h"

CamOrthoParticleObjectScale::~CamOrthoParticleObjectScale() = default;

void CamOrthoParticleObjectScale::Start() {
    if (!DataManager::IsAble()) return;
    const engine::Vector2 scale = DataManager::Instance()->screenScale;
    const float f = std::min(scale.x, scale.y) * bagicSize;
    const engine::Vector3 s = transform()->localScale();
    transform()->SetLocalScale(engine::Vector3(s.x * f, s.y * f, s.z * f));
}
