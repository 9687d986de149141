#pragma once
#include "engine/core/Behaviour.h"

// Tap picking, on the object tagged "WD".
class PickingObject : public engine::Behaviour {
public:
    ~PickingObject() override;
};
