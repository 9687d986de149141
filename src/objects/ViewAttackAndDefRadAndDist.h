#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "hub/Enums.h"

namespace engine {
class GameObject;
}

// The range overlay of a unit in the test battle: attack distance bar, attack circle, defence circle.
class ViewAttackAndDefRadAndDist : public engine::Behaviour {
public:
    ~ViewAttackAndDefRadAndDist() override;

    engine::Ref<engine::GameObject> atkDistObject;
    engine::Ref<engine::GameObject> atkRadObject;
    engine::Ref<engine::GameObject> defRadObject;

    // Sizes the three sprites one frame later (the unit's own scale is settled by then).
    void Set(ObjectDir _dir, float _atkDist, float _atkRad, float _defRad);

private:
    engine::Routine SetCol(ObjectDir _dir, float _atkDist, float _atkRad, float _defRad);
};
