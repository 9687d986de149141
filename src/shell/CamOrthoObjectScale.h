#pragma once
#include "engine/core/Behaviour.h"

// Sets its object's scale to the screen factor times bagicSize. The factor is the smaller component of the hub's screen
// scale.
class CamOrthoObjectScale : public engine::Behaviour {
public:
    ~CamOrthoObjectScale() override;
    float bagicSize = 1;
    void Start() override;
};
