/*
 * Runs the whole life of a dropped pickup as one routine. Begin stores the settings and starts
 * JumpCol, which hops, lingers, flies to FlightTarget and destroys the object, calling the
 * subclass hooks between the steps. Subclasses supply the end point as ratios through FlightRatio,
 * and the hub supplies the screen scale, aspect and camera.
 */
#include "shell/RandJumpFlyObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"

RandJumpFlyObject::~RandJumpFlyObject() = default;

namespace {
float Signed(float _v) { return engine::Random::Range(0, 2) == 0 ? _v : -_v; }
} // namespace

void RandJumpFlyObject::Begin(bool _isSame, float _power, float _xPosScale, float _yPosScale) {
    if (_power != 0) power = _power;
    isSame = _isSame;
    const float s = DataManager::IsAble() ? DataManager::Instance()->screenselectScale : 1.0f;
    mXPosScale = s * _xPosScale;
    mYPosScale = s * _yPosScale;
    StartRoutine(JumpCol(), "JumpCol");
}

// Ratios become world units at 100 pixels each, measured from the camera's shift off centerPos:
// ratio 0.5 on a 1280-pixel width gives 6.4. Without a hub the aspect passed on is 0, which the
// subclasses treat as a narrow screen.
engine::Vector3 RandJumpFlyObject::FlightTarget() const {
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    engine::Vector2 camOffset;
    float ortho = 0;
    if (hub) {
        ortho = hub->screenOrtho;
        if (hub->mainCamera) {
            const engine::Vector3 c = hub->mainCamera->transform()->position();
            camOffset = engine::Vector2(c.x - hub->centerPos.x, c.y - hub->centerPos.y);
        }
    }
    const engine::Vector2 r = FlightRatio(ortho);
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    return engine::Vector3(camOffset.x + r.x * w / 100, camOffset.y + r.y * h / 100, 1);
}

engine::Routine RandJumpFlyObject::JumpCol() {
    engine::Transform* t = transform();
    // Read before the scale is zeroed below; both later scale tweens are built on it.
    const float s0 = t->localScale().x;
    OnAppear();
    t->SetLocalScale(engine::Vector3(0, 0, 0));
    co_await engine::NextFrame();

    // Taken after the first frame, so a position set during that frame still counts as the
    // starting point.
    const engine::Vector3 p = t->position();
    engine::DOScale(t, s0, 0.45f);
    float dx = 0, dy = 0;
    if (isSame) {
        // One distance serves both axes but the signs are drawn separately, so 0.5 lands at a
        // diagonal such as (0.5, -0.5). Only the x scale applies in this mode.
        const float d = engine::Random::Range(minPos * mXPosScale, maxPos * mXPosScale);
        dx = Signed(d);
        dy = Signed(d);
    } else {
        dx = Signed(engine::Random::Range(minPos * mXPosScale, maxPos * mXPosScale));
        dy = Signed(engine::Random::Range(minPos * mYPosScale, maxPos * mYPosScale));
    }
    OnHop(engine::Vector3(p.x + dx, p.y + dy, 1));
    engine::DOJump(t, engine::Vector3(xJump ? p.x + dx : p.x, yJump ? p.y + dy : p.y, 1), power, numJump, time);
    co_await engine::Seconds(time);

    const float linger = OnLinger();
    if (linger > 0) co_await engine::Seconds(linger);

    engine::DOScale(t, 0.8f * s0, 0.4f);
    engine::DOMove(t, FlightTarget(), 0.42f);
    // Slightly longer than the 0.42-second move, so the flight is over before arrival is reported.
    co_await engine::Seconds(0.43f);
    // Must come before Destroy, as the hook reads this object's fields.
    OnArrive();
    engine::GameObject::Destroy(gameObject());
}
