#pragma once
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

// A scale pulse between two sizes; stops when the scene starts changing.
class ScalePumping : public engine::Behaviour {
public:
    ScalePumping();
    ~ScalePumping() override;
    float minScale = 1;
    float maxScale = 1;
    float time = 0.5f;
    void OnEnable() override;
    engine::Routine Pump();
};
