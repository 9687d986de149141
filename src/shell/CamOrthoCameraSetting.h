#pragma once
#include "engine/core/Behaviour.h"

// Places the camera so the view covers the screen at 100 pixels per unit, origin at the lower-left corner.
class CamOrthoCameraSetting : public engine::Behaviour {
public:
    ~CamOrthoCameraSetting() override;
    void Start() override;
};
