#pragma once
#include "engine/core/Behaviour.h"

// Hides its object a set time after each show.
class AutoOff : public engine::Behaviour {
public:
    AutoOff();
    ~AutoOff() override;
    float time = 0;
    void OnEnable() override;
    void Off();
};
