#pragma once
#include "engine/core/Behaviour.h"

// Hides its object on request (animation events, buttons).
class OffObject : public engine::Behaviour {
public:
    OffObject();
    ~OffObject() override;
    void Off();
};
