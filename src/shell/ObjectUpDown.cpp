/*
 * Adds a sine step of at most 0.01 to the current height each frame, so movement from elsewhere is
 * kept; the step itself is not scaled by the frame time.
 */
#include "shell/ObjectUpDown.h"
#include <cmath>
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

ObjectUpDown::ObjectUpDown() = default;
ObjectUpDown::~ObjectUpDown() = default;
void ObjectUpDown::Update() {
    if (engine::Time::deltaTime == 0) return;
    mT += engine::Time::deltaTime;
    engine::Vector3 p = transform()->position();
    p.y += std::sin(4 * mT) / 100;
    transform()->SetPosition(p);
}
