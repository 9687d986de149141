/*
 * Sets one scale for all three axes in Start, replacing the old one: screen scale (1.5, 1.2) and
 * bagicSize 2 give 2.4.
 */
#include "shell/CamOrthoObjectScale.h"
#include <algorithm>
#include "engine/core/Transform.h"
#include "hub/DataManager.h"

CamOrthoObjectScale::~CamOrthoObjectScale() = default;

void CamOrthoObjectScale::Start() {
    if (!DataManager::IsAble()) return;
    const engine::Vector2 scale = DataManager::Instance()->screenScale;
    const float f = std::min(scale.x, scale.y) * bagicSize;
    transform()->SetLocalScale(engine::Vector3(f, f, f));
}
