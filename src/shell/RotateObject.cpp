/*
 * Spins the object from a routine started on each enable, adding a frame-time-scaled step to its
 * local angles. The axis fields act as factors from -1 to 1, clamped in place on enable.
 */
#include "shell/RotateObject.h"
#include <algorithm>
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "hub/DataManager.h"

RotateObject::RotateObject() = default;
RotateObject::~RotateObject() = default;
void RotateObject::OnEnable() {
    x = std::clamp(x, -1.0f, 1.0f);
    y = std::clamp(y, -1.0f, 1.0f);
    z = std::clamp(z, -1.0f, 1.0f);
    StartRoutine(Spin(), "Spin");
}
engine::Routine RotateObject::Spin() {
    co_await engine::NextFrame();
    // Once this fails the routine ends, and only another enable starts the spin again.
    while (alwaysPlay || (DataManager::IsAble() && DataManager::Instance()->gamePlaying)) {
        // At speed 90 and 60 frames a second, a full axis turns 1.5 degrees per frame.
        const float step = speed * engine::Time::deltaTime;
        const engine::Vector3 e = transform()->localEulerAngles();
        transform()->SetLocalEulerAngles(engine::Vector3(e.x + x * step, e.y + y * step, e.z + z * step));
        co_await engine::NextFrame();
    }
}
