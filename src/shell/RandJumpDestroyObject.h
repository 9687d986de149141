#pragma once
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "hub/Enums.h"

namespace engine {
class SpriteRenderer;
}

// A dropped coin, dia or stone: hops away from where it fell, then flies to its counter and is destroyed.
class RandJumpDestroyObject : public engine::Behaviour {
public:
    ~RandJumpDestroyObject() override;
    ItemKind itemKind{};
    bool isSame = false;
    bool xJump = true;
    bool yJump = true;
    float time = 0.5f;
    float power = 1;
    int numJump = 1;
    float minPos = 0.3f;
    float maxPos = 0.8f;
    float mXPosScale = 1;
    float mYPosScale = 1;
    bool mIsLeftUI = false;
    // Pictures by amount band: up to 10^3, 10^6, 10^9, 10^12, 10^15, above.
    std::vector<engine::SpritePtr> list;
    engine::Ref<engine::SpriteRenderer> spRender;
    float LastXPosRatio = 0.1f;

    void Set(const engine::BigInt& _amount, bool _IsLeftUI, bool _isSame, float _power, float _xPosScale,
             float _yPosScale);
    engine::Routine JumpCol();
    // The amount band of a pickup (0..5).
    static int BandOf(const engine::BigInt& _amount);
    // The screen point ratios the flight ends at, for an aspect ratio.
    [[nodiscard]] engine::Vector2 FlightRatio(float _screenOrtho) const;
};
