/*
 * Animates a dropped pickup in two steps: Set stores the values and picks a landing point, then
 * Fly hops there, moves to a spot near the top of the camera's view and destroys the object, about
 * one second in all with the default times.
 */
#include "objects/DropItemPickup.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"

// Lower bounds are inclusive: 99 gives 0, 100 and 999 give 1, 1000 gives 2.
int DropItemPickup::SizeOf(const engine::BigInt& _amount) {
    if (_amount >= engine::BigInt(1000)) return 2;
    if (_amount >= engine::BigInt(100)) return 1;
    return 0;
}

void DropItemPickup::Set(const engine::BigInt& _amount, bool _IsLeftUI, bool _isSame, float _power,
                         float _xPosScale, float _yPosScale) {
    amount = _amount;
    isLeftUI = _IsLeftUI;
    const engine::Vector3 p = transform()->position();
    // Same-place drops stay put before they fly; others scatter a little.
    const engine::Vector3 hop =
        _isSame ? p
                : p + engine::Vector3(engine::Random::Range(-0.5f, 0.5f) * _xPosScale,
                                      engine::Random::Range(-0.2f, 0.2f) * _yPosScale, 0);
    StartRoutine(Fly(hop, _power > 0 ? _power : 0.6f));
}

engine::Routine DropItemPickup::Fly(engine::Vector3 _hop, float _power) {
    engine::DOJump(transform(), _hop, _power, 1, hopTime).SetEase(engine::Ease::Linear);
    co_await engine::Seconds(hopTime);
    // The counters sit at the top of the screen, the coin counter further left.
    engine::Vector3 target = _hop;
    // Read after the hop, so the camera's current position counts. With the camera at the origin,
    // a half height of 5 and an aspect of 1.5, the target is (-6, 4.5) for the left counter, else
    // (-3, 4.5). Without a camera the pickup stays at its landing point until destroyed.
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 c = cam->transform()->position();
        const float half = cam->orthographicSize;
        const float width = half * cam->aspect();
        target = engine::Vector3(c.x + (isLeftUI ? -0.8f : -0.4f) * width, c.y + half * 0.9f, 0);
    }
    engine::DOMove(transform(), target, flyTime).SetEase(engine::Ease::InOutSine);
    co_await engine::Seconds(flyTime);
    engine::GameObject::Destroy(gameObject());
}
