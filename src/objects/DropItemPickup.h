#pragma once
#include "engine/bignum/BigInt.h"
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "hub/Enums.h"

// A coin, dia or stone pickup: hops out where it dropped, flies to its counter at the top of the screen and
// removes itself. It pays nothing; whoever drops it pays the amount.
class DropItemPickup : public engine::Cloneable<DropItemPickup, engine::Behaviour> {
public:
    ItemKind kind = ItemKind::Coin;
    engine::BigInt amount;
    bool isLeftUI = false;
    float hopTime = 0.45f;
    float flyTime = 0.55f;

    void Set(const engine::BigInt& _amount, bool _IsLeftUI, bool _isSame, float _power, float _xPosScale,
             float _yPosScale);
    // 0 small, 1 medium, 2 large: the picture size for an amount.
    [[nodiscard]] static int SizeOf(const engine::BigInt& _amount);

private:
    engine::Routine Fly(engine::Vector3 _hop, float _power);
};
