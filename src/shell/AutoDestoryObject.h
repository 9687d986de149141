#pragma once
#include "engine/core/Behaviour.h"

// Destroys its object a set time after it comes up.
class AutoDestoryObject : public engine::Behaviour {
public:
    AutoDestoryObject();
    ~AutoDestoryObject() override;
    float time = 0;
    void Awake() override;
    void DestroySelf();
};
