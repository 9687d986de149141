#include "units/BurstModernAllies.h"
#include "engine/core/Transform.h"
#include "hub/DataManager.h"
#include "objects/FieldEvents.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector2;
using engine::Vector3;

Routine BurstFiringAlly::Attack1() { return ShotAttack(); }

void BurstFiringAlly::OpenShotAttack() {
    OpenAttack(nullptr);
    mFirstAttack = true;
}

bool BurstFiringAlly::AttackEndsBeforeAim() { return CheckDeathWithTarget() && CheckAttackEnd(); }

bool BurstFiringAlly::AttackEndsAfterAim() { return !CheckDeathWithTarget() && CheckAttackEnd(); }

Routine BurstFiringAlly::Fire() { return Burst(); }

void BurstFiringAlly::FireShot(int _idx, const ObjectControllor* _target, float _travel) {
    BillBoardManager* f = DataManager::Instance()->billBoardManager.get();
    engine::GameObject* muzzle = _idx < static_cast<int>(shootingList.size()) ? shootingList[_idx].get() : nullptr;
    if (!f || !_target) return;
    const Vector3 from = muzzle ? muzzle->transform()->position() : transform()->position() + bulletShootCal;
    f->CreateBullet(bulletName, mAI_Type, 0, Vector2(from.x, from.y), CrossAim(_target, from.y),
                    -static_cast<int>(_target->transform()->position().y * 100), attackAttribute, _travel, 0,
                    bulletIsHowitzer, bullettHowitzerPower, false, false, 1);
}

Routine BurstFiringAlly::Burst() {
    const float travel = CrossTravelTime();
    const int n = static_cast<int>(shootingList.size());
    const bool pairs = InPairs();
    // In pairs a step fires muzzles 2i and 2i + 1 (an odd last muzzle stays silent).
    const int steps = pairs ? n / 2 : n;
    for (int i = 0; i < steps && !IsDead(); ++i) {
        if (attackAniEndTime == 0) mAttackable = false;
        ObjectControllor* t = mEnemyObject.get();
        if (!t) continue;
        FireShot(pairs ? 2 * i : i, t, travel);
        if (pairs) FireShot(2 * i + 1, t, travel);
        co_await NextFrame();
        // One wave per step, along what the factory made last; with nothing to follow the next step comes at once.
        if (IsDead() || !WaveAlongLastCreated(travel)) continue;
        // The spacing counts to steps - 2: the last two steps follow each other by frames.
        if (i < steps - 2)
            co_await Seconds(0.1f);
        else
            co_await NextFrame();
    }
}

std::unique_ptr<engine::Component> ModernCharactor28::Clone() const {
    return std::make_unique<ModernCharactor28>(*this);
}
std::unique_ptr<engine::Component> ModernCharactor30::Clone() const {
    return std::make_unique<ModernCharactor30>(*this);
}
std::unique_ptr<engine::Component> ModernCharactor32::Clone() const {
    return std::make_unique<ModernCharactor32>(*this);
}
