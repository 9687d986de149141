#pragma once
#include "engine/core/Behaviour.h"

// The scene changer on the object tagged "WD" of each scene.
class LoadingManager : public engine::Behaviour {
public:
    ~LoadingManager() override;
    // Set-up when the hub finds the component at a scene start.
    virtual void Init();
    int initCount() const { return mInitCount; }

private:
    int mInitCount = 0;
};
