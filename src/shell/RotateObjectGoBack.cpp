/*
 * Swings the object by alternating two rotation tweens of _time seconds each. Enabling clamps the
 * axis factors to 0..1, shifts the start angle and starts the endless loop.
 */
#include "shell/RotateObjectGoBack.h"
#include <algorithm>
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

RotateObjectGoBack::RotateObjectGoBack() = default;
RotateObjectGoBack::~RotateObjectGoBack() = default;
void RotateObjectGoBack::OnEnable() {
    x = std::clamp(x, 0.0f, 1.0f);
    y = std::clamp(y, 0.0f, 1.0f);
    z = std::clamp(z, 0.0f, 1.0f);
    const engine::Vector3 e = transform()->localEulerAngles();
    // Starts half the amount to the negative side: with amount 10, z at 1 and a resting angle of
    // 0, the swing begins at -5 and heads for 10, then -10.
    const float h = -0.5f * amount;
    transform()->SetLocalEulerAngles(engine::Vector3(e.x + h * x, e.y + h * y, e.z + h * z));
    StartRoutine(Swing(), "Swing");
}
engine::Routine RotateObjectGoBack::Swing() {
    while (true) {
        engine::DOLocalRotate(transform(), engine::Vector3(amount * x, amount * y, amount * z), _time);
        co_await engine::Seconds(_time);
        engine::DOLocalRotate(transform(), engine::Vector3(-amount * x, -amount * y, -amount * z), _time);
        co_await engine::Seconds(_time);
    }
}
