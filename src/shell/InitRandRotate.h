#pragma once
#include "engine/core/Behaviour.h"

// Turns its object about z by a random angle when it comes up.
class InitRandRotate : public engine::Behaviour {
public:
    InitRandRotate();
    ~InitRandRotate() override;
    float min = 0;
    float max = 1;
    void Awake() override;
};
