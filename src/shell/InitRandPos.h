#pragma once
#include "engine/core/Behaviour.h"

// Moves its object sideways by a random amount and may flip its height when it comes up.
class InitRandPos : public engine::Behaviour {
public:
    InitRandPos();
    ~InitRandPos() override;
    float min = 0;
    float max = 1;
    void Awake() override;
};
