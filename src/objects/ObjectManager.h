#pragma once
#include "engine/core/Behaviour.h"

// Unit registry and spawner, on the object tagged "WD".
class ObjectManager : public engine::Behaviour {
public:
    ~ObjectManager() override;
};
