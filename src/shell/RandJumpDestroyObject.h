#pragma once
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "hub/Enums.h"
#include "shell/RandJumpFlyObject.h"

namespace engine {
class SpriteRenderer;
}

// A dropped coin, dia or stone: a picture by amount hops away from where it fell, then flies to its counter and
// is destroyed. It pays nothing; whoever drops it pays the amount.
class RandJumpDestroyObject : public RandJumpFlyObject {
public:
    ~RandJumpDestroyObject() override;
    ItemKind itemKind{};
    bool mIsLeftUI = false;
    // Pictures by amount band: up to 10^3, 10^6, 10^9, 10^12, 10^15, above.
    std::vector<engine::SpritePtr> list;
    engine::Ref<engine::SpriteRenderer> spRender;

    void Set(const engine::BigInt& _amount, bool _IsLeftUI, bool _isSame, float _power, float _xPosScale,
             float _yPosScale);
    // The amount band of a pickup (0..5).
    static int BandOf(const engine::BigInt& _amount);
    [[nodiscard]] engine::Vector2 FlightRatio(float _screenOrtho) const override;

protected:
    void OnAppear() override;
    void OnHop(engine::Vector3 _landing) override;
};
