#pragma once
#include "engine/core/Behaviour.h"

// Hides its object on screens wider than 1.5:1 (the store's expanded layout exists only up to that ratio).
class ExpandOffBtn : public engine::Behaviour {
public:
    ~ExpandOffBtn() override;
    void Awake() override;
};
