#pragma once
#include "engine/core/Behaviour.h"

// Gives its object a random flat scale when it comes up.
class InitRandScale : public engine::Behaviour {
public:
    InitRandScale();
    ~InitRandScale() override;
    float min = 0;
    float max = 1;
    void Awake() override;
};
