#pragma once
#include "engine/core/Behaviour.h"

// The main-screen controller; its object is tagged "PlayStateManager".
class PlayStateManager : public engine::Behaviour {
public:
    ~PlayStateManager() override;
    virtual void ClearPicking();
    virtual void SetBmgsound();
};
