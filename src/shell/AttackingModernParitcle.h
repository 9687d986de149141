#pragma once
#include "engine/core/Behaviour.h"

// An attack particle that lives while its unit keeps attacking.
class AttackingModernParitcle : public engine::Behaviour {
public:
    AttackingModernParitcle();
    ~AttackingModernParitcle() override;
    // Pushes the particle's end to _time from now.
    void SetTime(float _time);
    void DestroyParticle();
};
