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

Routine BurstFiringAlly::Fire() { return InPairs() ? BurstPairs() : Burst(); }

FactoryTicket BurstFiringAlly::FireShot(int _idx, const ObjectControllor* _target, float _travel) {
    BillBoardManager* f = DataManager::Instance()->billBoardManager.get();
    engine::GameObject* muzzle = _idx < static_cast<int>(shootingList.size()) ? shootingList[_idx].get() : nullptr;
    if (!f || !_target) return nullptr;
    const Vector3 from = muzzle ? muzzle->transform()->position() : transform()->position() + bulletShootCal;
    return f->CreateBullet(bulletName, mAI_Type, 0, Vector2(from.x, from.y), CrossAim(_target, from.y),
                           -static_cast<int>(_target->transform()->position().y * 100), attackAttribute, _travel, 0,
                           bulletIsHowitzer, bullettHowitzerPower, false, false, 1);
}

void BurstFiringAlly::FollowWithWave(const FactoryTicket& _first, const FactoryTicket& _second, float _travel) {
    const FactoryTicket& last = _second && _second->made && _second->object ? _second : _first;
    if (!IsDead() && last && last->made && last->object) StartRoutine(WaveAttack(last->object, _travel));
}

Routine BurstFiringAlly::Burst() {
    const float travel = CrossTravelTime();
    const int n = static_cast<int>(shootingList.size());
    for (int i = 0; i < n && !IsDead(); ++i) {
        if (attackAniEndTime == 0) mAttackable = false;
        ObjectControllor* t = mEnemyObject.get();
        if (!t) continue;
        FactoryTicket shot = FireShot(i, t, travel);
        co_await NextFrame();
        if (IsDead() || !shot || !shot->made || !shot->object) continue;
        FollowWithWave(shot, nullptr, travel);
        // The spacing counts to n - 2: the last two shots follow each other by frames.
        if (i < n - 2)
            co_await Seconds(0.1f);
        else
            co_await NextFrame();
    }
}

Routine BurstFiringAlly::BurstPairs() {
    const float travel = CrossTravelTime();
    const int steps = static_cast<int>(shootingList.size()) / 2;
    for (int i = 0; i < steps && !IsDead(); ++i) {
        if (attackAniEndTime == 0) mAttackable = false;
        ObjectControllor* t = mEnemyObject.get();
        if (!t) continue;
        FactoryTicket first = FireShot(2 * i, t, travel);
        FactoryTicket second = FireShot(2 * i + 1, t, travel);
        co_await NextFrame();
        const bool any = (first && first->made && first->object) || (second && second->made && second->object);
        if (IsDead() || !any) continue;
        FollowWithWave(first, second, travel);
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
