#pragma once
#include "engine/core/Behaviour.h"

// Makes the canvas on its object match the reference width on screens up to 1.9:1 and the height on wider
// ones (the opposite with reverse).
class CamCanvasScale : public engine::Behaviour {
public:
    ~CamCanvasScale() override;
    bool reverse = false;
    void Awake() override;
};
