#include "shell/RandJumpDestroyObject.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"

RandJumpDestroyObject::~RandJumpDestroyObject() = default;

int RandJumpDestroyObject::BandOf(const engine::BigInt& _amount) {
    static const engine::BigInt kBounds[] = {
        engine::BigInt(int64_t{1000}), engine::BigInt(int64_t{1000000}), engine::BigInt(int64_t{1000000000}),
        engine::BigInt(int64_t{1000000000000}), engine::BigInt(int64_t{1000000000000000})};
    for (int b = 0; b < 5; ++b)
        if (_amount <= kBounds[b]) return b;
    return 5;
}

void RandJumpDestroyObject::Set(const engine::BigInt& _amount, bool _IsLeftUI, bool _isSame, float _power,
                                float _xPosScale, float _yPosScale) {
    if (_power != 0) power = _power;
    isSame = _isSame;
    const float s = DataManager::IsAble() ? DataManager::Instance()->screenselectScale : 1.0f;
    mXPosScale = s * _xPosScale;
    mYPosScale = s * _yPosScale;
    mIsLeftUI = _IsLeftUI;
    const size_t band = static_cast<size_t>(BandOf(_amount));
    if (spRender && band < list.size()) spRender->sprite = list[band];
    StartRoutine(JumpCol(), "JumpCol");
}

engine::Vector2 RandJumpDestroyObject::FlightRatio(float _screenOrtho) const {
    float xr = LastXPosRatio + _screenOrtho * (mIsLeftUI ? -0.17f : 0.05f);
    float yr = 0.8f;
    if (_screenOrtho < 1.6f) yr += 0.05f;
    return {xr, yr};
}

namespace {
float Signed(float _v) { return engine::Random::Range(0, 2) == 0 ? _v : -_v; }
} // namespace

engine::Routine RandJumpDestroyObject::JumpCol() {
    engine::Transform* t = transform();
    const float s0 = t->localScale().x;
    if (spRender) spRender->enabled = true;
    t->SetLocalScale(engine::Vector3(0, 0, 0));
    co_await engine::NextFrame();

    const engine::Vector3 p = t->position();
    engine::DOScale(t, s0, 0.45f);
    float dx = 0, dy = 0;
    if (isSame) {
        const float d = engine::Random::Range(minPos * mXPosScale, maxPos * mXPosScale);
        dx = Signed(d);
        dy = Signed(d);
    } else {
        dx = Signed(engine::Random::Range(minPos * mXPosScale, maxPos * mXPosScale));
        dy = Signed(engine::Random::Range(minPos * mYPosScale, maxPos * mYPosScale));
    }
    const engine::Vector3 target(xJump ? p.x + dx : p.x, yJump ? p.y + dy : p.y, 1);
    // Lower pickups draw in front, by where they would land with the vertical hop.
    if (spRender) spRender->sortingOrder = -static_cast<int>(std::trunc(100 * (p.y + dy)));
    engine::DOJump(t, target, power, numJump, time);
    co_await engine::Seconds(time);

    // The flight target is fixed when the flight starts.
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
    engine::DOScale(t, 0.8f * s0, 0.4f);
    engine::DOMove(t, engine::Vector3(camOffset.x + r.x * w / 100, camOffset.y + r.y * h / 100, 1), 0.42f);
    co_await engine::Seconds(0.43f);
    engine::GameObject::Destroy(gameObject());
}
