#pragma once
#include "engine/core/Behaviour.h"

// A gentle bob up and down.
class ObjectUpDown : public engine::Behaviour {
public:
    ObjectUpDown();
    ~ObjectUpDown() override;
    void Update() override;

private:
    float mT = 0;
};
