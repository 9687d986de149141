#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

// The boss warning: two strips slide in, blink and sweep across the screen for 3.5 s, then the object removes
// itself.
class BossAttackAniDangerous : public engine::Cloneable<BossAttackAniDangerous, engine::Behaviour> {
public:
    ~BossAttackAniDangerous() override;
    engine::Ref<engine::Image> upImg;
    engine::Ref<engine::Image> downImg;
    engine::Ref<engine::RectTransform> upRectTr;
    engine::Ref<engine::RectTransform> downRectTr;

    void OnEnable() override;
    // A copy of the warning carries its model's links: points them at the copy's own strips, found by name.
    void BindOwnStrips();

private:
    engine::Routine WarningCol();
    engine::Routine BlinkCol();
    [[nodiscard]] static bool BattleGoesOn();
    engine::RoutineHandle mBlink;
};
