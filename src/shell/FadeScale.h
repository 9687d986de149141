#pragma once
#include "engine/core/Behaviour.h"

// Fades and scales its sprite on each show, then destroys the object.
class FadeScale : public engine::Behaviour {
public:
    FadeScale();
    ~FadeScale() override;
    bool fadeOut = false;
    float fadetime = 0;
    float scaleSize = 1;
    float scaleTime = 0;
    float destoryTime = 0;
    void OnEnable() override;
    void DestroySelf();
};
