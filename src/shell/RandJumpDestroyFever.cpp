#include "shell/RandJumpDestroyFever.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/FieldEvents.h"

RandJumpDestroyFever::~RandJumpDestroyFever() = default;

void RandJumpDestroyFever::Set(bool _isFeverOk, bool _isSame, float _power, float _xPosScale, float _yPosScale) {
    if (_power != 0) power = _power;
    mIsFeverOk = _isFeverOk;
    isSame = _isSame;
    const float s = DataManager::IsAble() ? DataManager::Instance()->screenselectScale : 1.0f;
    mXPosScale = s * _xPosScale;
    mYPosScale = s * _yPosScale;
    StartRoutine(JumpCol(), "JumpCol");
}

engine::Vector2 RandJumpDestroyFever::FlightRatio(float _screenOrtho) const {
    float yr = 0.215f;
    if (_screenOrtho < 1.6f) yr -= 0.05f;
    return {LastXPosRatio, yr};
}

namespace {
float Signed(float _v) { return engine::Random::Range(0, 2) == 0 ? _v : -_v; }
} // namespace

engine::Routine RandJumpDestroyFever::JumpCol() {
    engine::Transform* t = transform();
    const float s0 = t->localScale().x;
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
    engine::DOJump(t, target, power, numJump, time);
    co_await engine::Seconds(time);

    engine::DOShakeScale(t, 2 * time, 1, 10, 90, true);
    co_await engine::Seconds(2.5f * time);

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

    // the controller is looked up on arrival: the scene may have changed during the flight
    hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    if (hub)
        if (FieldEvents* field = hub->Field()) field->OnFeverLetterLanded(feverName, mIsFeverOk);
    engine::GameObject::Destroy(gameObject());
}
