#include "objects/ViewAttackAndDefRadAndDist.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

ViewAttackAndDefRadAndDist::~ViewAttackAndDefRadAndDist() = default;

void ViewAttackAndDefRadAndDist::Set(ObjectDir _dir, float _atkDist, float _atkRad, float _defRad) {
    StartRoutine(NextUpdate(_dir, _atkDist, _atkRad, _defRad));
}

namespace {
void Lay(const engine::Ref<engine::SpriteRenderer>& _part, engine::Vector3 _scale, engine::Vector3 _pos) {
    if (!_part) return;
    engine::Transform* t = _part->transform();
    t->SetLocalScale(_scale);
    t->SetLocalPosition(_pos);
}
} // namespace

engine::Routine ViewAttackAndDefRadAndDist::NextUpdate(ObjectDir, float _atkDist, float _atkRad, float _defRad) {
    co_await engine::NextFrame();
    // The bar runs from the unit's centre to the attack distance, half a unit high.
    Lay(AtkDist, engine::Vector3(_atkDist, 0.5f, 1), engine::Vector3(_atkDist * 0.5f, 0, 0));
    // Circles are one unit across, so a radius r needs a scale of 2r.
    Lay(DefRad, engine::Vector3(2 * _defRad, 2 * _defRad, 2 * _defRad), engine::Vector3(0, 0, 0));
    Lay(AtkRad, engine::Vector3(2 * _atkRad, 2 * _atkRad, 2 * _atkRad), engine::Vector3(_atkDist, 0, 0));
}
