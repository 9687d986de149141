#pragma once
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

// A scale pulse on chosen axes; runs on through scene changes.
class ScalePumpingDetaill : public engine::Behaviour {
public:
    ScalePumpingDetaill();
    ~ScalePumpingDetaill() override;
    float minScale = 1;
    float maxScale = 1;
    float time = 0.5f;
    float xDir = 1;
    float yDir = 1;
    float zDir = 0;
    void OnEnable() override;
    engine::Routine Pump();
};
