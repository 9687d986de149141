#pragma once
#include "engine/core/Behaviour.h"

// Multiplies its object's scale by the screen factor times bagicSize. The factor is the smaller component of the hub's
// screen scale.
class CamOrthoParticleObjectScale : public engine::Behaviour {
public:
    ~CamOrthoParticleObjectScale() override;
    float bagicSize = 1;
    void Start() override;
};
