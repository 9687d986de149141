#pragma once
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

// Turns its object at a steady rate; stops when the scene starts changing unless alwaysPlay.
class RotateObject : public engine::Behaviour {
public:
    RotateObject();
    ~RotateObject() override;
    float x = 0;
    float y = 0;
    float z = 1;
    float speed = 90;
    bool alwaysPlay = false;
    void OnEnable() override;
    engine::Routine Spin();
};
