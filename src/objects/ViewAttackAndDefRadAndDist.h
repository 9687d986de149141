#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "hub/Enums.h"

namespace engine {
class SpriteRenderer;
}

// The range overlay of a unit in the test battle: a bar as long as the attack distance, a circle of the
// defence radius on the unit and a circle of the attack radius at the bar's end. Each sprite is one world
// unit across at scale 1; the overlay lies in the unit's own frame, so it turns with the unit.
class ViewAttackAndDefRadAndDist : public engine::Behaviour {
public:
    ~ViewAttackAndDefRadAndDist() override;

    engine::Ref<engine::SpriteRenderer> AtkDist;
    engine::Ref<engine::SpriteRenderer> DefRad;
    engine::Ref<engine::SpriteRenderer> AtkRad;

    // Lays the overlay out one frame later, once; the facing changes nothing.
    void Set(ObjectDir _dir, float _atkDist, float _atkRad, float _defRad);

private:
    engine::Routine NextUpdate(ObjectDir _dir, float _atkDist, float _atkRad, float _defRad);
};
