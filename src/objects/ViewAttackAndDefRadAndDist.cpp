#include "objects/ViewAttackAndDefRadAndDist.h"
#include "engine/core/GameObject.h"

ViewAttackAndDefRadAndDist::~ViewAttackAndDefRadAndDist() = default;

void ViewAttackAndDefRadAndDist::Set(ObjectDir _dir, float _atkDist, float _atkRad, float _defRad) {
    StartRoutine(SetCol(_dir, _atkDist, _atkRad, _defRad));
}

engine::Routine ViewAttackAndDefRadAndDist::SetCol(ObjectDir _dir, float _atkDist, float _atkRad, float _defRad) {
    co_await engine::NextFrame();
    const float side = _dir == ObjectDir::Left ? -1.0f : 1.0f;
    if (atkDistObject) {
        // The bar starts at the unit and points the way it faces.
        atkDistObject->transform()->SetLocalScale(engine::Vector3(_atkDist * side, 1, 1));
    }
    // Circle sprites are one unit across, so a radius r needs a scale of 2r.
    if (atkRadObject) atkRadObject->transform()->SetLocalScale(engine::Vector3(_atkRad * 2, _atkRad * 2, 1));
    if (defRadObject) defRadObject->transform()->SetLocalScale(engine::Vector3(_defRad * 2, _defRad * 2, 1));
}
