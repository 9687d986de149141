#pragma once
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

// A swing between two angles; runs on through scene changes.
class RotateObjectGoBack : public engine::Behaviour {
public:
    RotateObjectGoBack();
    ~RotateObjectGoBack() override;
    float x = 0;
    float y = 0;
    float z = 1;
    float _time = 0.5f;
    float amount = 10;
    void OnEnable() override;
    engine::Routine Swing();
};
