/*
 * Runs a boss made of several parts through a six-step attack cycle whose pace is set by part 0's
 * clips. Idle waits, picks a weapon for each part and hands over to Attack1 when an enemy is in
 * reach. Attack1 starts the current step's clip on the parts whenever mChangeAniAble is set; when
 * part 0's clip stops, OnPartStopped moves on to the next step and sets that flag again. In the
 * fire step each part has its own BossAttack routine, which NextAttackAnimation stops before it
 * lets the looped weapon clips run out.
 */
#include "units/ModernEnemyChactorBoss3.h"
#include <cmath>
#include <string>
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/DataManagerRules.h"
#include "objects/FieldEvents.h"
#include "objects/Guage.h"
#include "objects/Magic.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector2;
using engine::Vector3;
using Step = ModernEnemyChactorBoss3::CruAttackAniStatus;

namespace {
const char* StepName(Step _s) {
    switch (_s) {
    case Step::doorOpen:
        return "doorOpen";
    case Step::weaponIn:
        return "weaponIn";
    case Step::weaponIdle:
        return "weaponIdle";
    case Step::weaponattacking:
        return "weaponattacking";
    case Step::weaponOut:
        return "weaponOut";
    case Step::doorClose:
        return "doorClose";
    }
    return "doorOpen";
}
} // namespace

ModernEnemyChactorBoss3::ModernEnemyChactorBoss3() { RegisterOwnCalls(); }

// Copies only the door flag and the two bullet names on top of the base. Parts, muzzles, cycle
// step and damage limit start at their defaults in the copy. The default constructor does not run
// for a copy, so the invoke name is registered here too.
ModernEnemyChactorBoss3::ModernEnemyChactorBoss3(const ModernEnemyChactorBoss3& _other)
    : StandingUnit(_other), mIsDeffence(_other.mIsDeffence), missileBullet(_other.missileBullet),
      laserBullet(_other.laserBullet) {
    RegisterOwnCalls();
}

std::unique_ptr<engine::Component> ModernEnemyChactorBoss3::Clone() const {
    return std::make_unique<ModernEnemyChactorBoss3>(*this);
}

void ModernEnemyChactorBoss3::RegisterOwnCalls() {
    // Invoke and CancelInvoke use this same string, so a rename has to change all of them
    // together.
    RegisterInvoke("NextAttackAnimation", &ModernEnemyChactorBoss3::NextAttackAnimation);
}

// --- set-up and small rules -----------------------------------------------------------------------------------

void ModernEnemyChactorBoss3::InitValue(Orvanta _orvanta) {
    ObjectControllor::InitValue(_orvanta);
    SetZSort();
    if (Guage* g = mHpGuage.get()) g->ViewGuage(true);
    if (auto row = DataManager::Instance()->GetMonsterSpecialAddData(mModelNum)) mDmgMaxLimit = row->dmgMaxLimit;
    // Only part 0 gets the listener, so the step moves on once per round and not once per part.
    // bossStatus must be filled before this runs; with no parts, or no clipCtrl on part 0, nothing
    // moves the cycle on.
    if (!bossStatus.empty())
        if (auto* c = bossStatus[0].clipCtrl.get()) {
            // The listener holds a Ref and not a bare this, because the clip player may call it
            // after the boss is gone.
            engine::Ref<ModernEnemyChactorBoss3> self(this);
            c->AddStoppedListener([self]() {
                if (auto* b = self.get()) b->OnPartStopped();
            });
        }
}

void ModernEnemyChactorBoss3::SetState(CharacterState _newState) {
    if (auto* c = ctrl.get()) c->rateScale = 1;
    if (!IsDead()) mState = _newState;
}

void ModernEnemyChactorBoss3::SetZSort() {
    if (auto* c = clip.get()) c->sortingOrder = -1000;
    for (auto& part : bossStatus)
        if (auto* c = part.clip.get()) c->sortingOrder = -1000;
}

// Hits land 0.45 below the gauge point, or below the boss's own position when there is none: a
// gauge point at y 2 gives 1.55.
Vector3 ModernEnemyChactorBoss3::GetHitPos() {
    engine::GameObject* anchor = hpGuagePoint.get();
    const Vector3 p = anchor ? anchor->transform()->position() : transform()->position();
    return p - Vector3(0, 0.45f, 0);
}

// Miss and critical chances are ignored. A hit of 100 costs about 30 while mIsDeffence is set and
// 100 otherwise. A dead boss returns false before any effect or report.
bool ModernEnemyChactorBoss3::Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg,
                                     bool _viewDmgFont, float /*_missPercent*/, float /*_criticalPercent*/) {
    if (IsDead()) return false;
    GetAttackBagicEffect(_orvanta, 0, GetDamageEffectInitPos(), 0, 1);
    // The board gets the full hit; the closed doors keep 70 % of it off the boss.
    ReportBoardHit(_orvanta, _isHypnosis, _attackModelNum, _dmg);
    const double d = mIsDeffence ? _dmg * static_cast<double>(0.3f) : _dmg;
    return DamageCal(d, _viewDmgFont, DamageFontType::Bagic);
}

const char* ModernEnemyChactorBoss3::GetAttackAniString(CruAttackWeaponType _type) {
    switch (_type) {
    case CruAttackWeaponType::missile:
        return "missile";
    case CruAttackWeaponType::laser:
        return "laser";
    default:
        return "gun";
    }
}

// The base method drops the call unless mChangeAniAble is set, and it clears the flag on use. A
// loop over the parts therefore has to set the flag again before each one, or only the first part
// would change its clip.
void ModernEnemyChactorBoss3::ChangeAni(const std::string& _name, int _idx, LoopMode _mode) {
    if (_idx < 0 || _idx >= static_cast<int>(bossStatus.size())) return;
    StandingUnit::ChangeAni(bossStatus[_idx].clipCtrl.get(), _name, _mode);
}

// --- the cycle ----------------------------------------------------------------------------------------------------

void ModernEnemyChactorBoss3::NextAttackAni(int _idx) {
    if (_idx < 0 || _idx >= static_cast<int>(bossStatus.size())) return;
    // The weapon name is the clip prefix: a laser part plays laser_in, laser_idle, laser_attack
    // and laser_out.
    const std::string w = GetAttackAniString(bossStatus[_idx].selectWeapon);
    switch (mCruAttackAniStatus) {
    case Step::doorOpen:
        ChangeAni("door_open", _idx, LoopMode::Once);
        break;
    case Step::weaponIn:
        ChangeAni(w + "_in", _idx, LoopMode::Once);
        break;
    case Step::weaponIdle:
        ChangeAni(w + "_idle", _idx, LoopMode::Once);
        break;
    case Step::weaponattacking:
        ChangeAni(w + "_attack", _idx, LoopMode::Loop);
        // One fire routine per part and one summon batch per fire phase.
        if (!bossStatus[0].colAttack.IsRunning()) {
            for (int i = 0; i < static_cast<int>(bossStatus.size()); ++i)
                if (!bossStatus[i].colAttack.IsRunning()) bossStatus[i].colAttack = StartRoutine(BossAttack(i));
            StartRoutine(SummonMonster());
        }
        break;
    case Step::weaponOut:
        ChangeAni(w + "_out", _idx, LoopMode::Once);
        break;
    case Step::doorClose:
        ChangeAni("door_close", _idx, LoopMode::Once);
        break;
    }
}

void ModernEnemyChactorBoss3::OnPartStopped() {
    // Part 0's "dead" clip reaches this listener as well, and must not push the cycle on.
    if (IsDead()) return;
    mChangeAniAble = true;
    switch (mCruAttackAniStatus) {
    case Step::doorOpen:
        mCruAttackAniStatus = Step::weaponIn;
        // The protection lasts until the doors are fully open, and at the other end returns only
        // when door_close has finished.
        mIsDeffence = false;
        break;
    case Step::weaponIn:
        mCruAttackAniStatus = Step::weaponIdle;
        break;
    case Step::weaponIdle:
        mCruAttackAniStatus = Step::weaponattacking;
        // The attack clip loops and would not end by itself, so the end of the fire phase is timed
        // here, before the clip starts.
        attackAniEndTime = engine::Random::Range(2.0f, 3.0f);
        Invoke("NextAttackAnimation", attackAniEndTime);
        break;
    case Step::weaponattacking:
        mCruAttackAniStatus = Step::weaponOut;
        break;
    case Step::weaponOut:
        mCruAttackAniStatus = Step::doorClose;
        break;
    case Step::doorClose:
        // The step goes back to doorOpen before InitObjectState, so that the next attack begins
        // with the doors.
        mCruAttackAniStatus = Step::doorOpen;
        mIsDeffence = true;
        InitObjectState();
        break;
    }
}

void ModernEnemyChactorBoss3::NextAttackAnimation() {
    for (auto& part : bossStatus) {
        // A part whose routine is no longer running is skipped, so a second call in the same phase
        // changes nothing. Switching the loop mode to Once lets the current loop finish; part 0's
        // stop then leads to weaponOut.
        if (!part.colAttack.IsRunning()) continue;
        StopRoutine(part.colAttack);
        part.colAttack = {};
        if (auto* c = part.clipCtrl.get()) c->SetLoopMode(LoopMode::Once);
    }
}

Routine ModernEnemyChactorBoss3::Idle() {
    co_await NextFrame();
    for (int i = 0; i < static_cast<int>(bossStatus.size()); ++i) {
        mChangeAniAble = true;
        ChangeAni("idle", i, LoopMode::Loop);
    }
    attackTime = engine::Random::Range(15, 35);
    // The weapon values are 0 to 2, so the cast relies on the integer Range leaving out its upper
    // bound. The choice is made once per Idle run and stays when a search fails.
    for (auto& part : bossStatus)
        part.selectWeapon = static_cast<CruAttackWeaponType>(engine::Random::Range(0, 3));
    float timer = 0;
    while (mState == CharacterState::Idle) {
        if (IsDead()) co_return;
        if (BattleSceneEndCheck()) co_return;
        if (timer < static_cast<float>(attackTime)) {
            timer += engine::Time::deltaTime;
        } else {
            // A failed search starts the whole wait over: with attackTime 20 and nobody in reach,
            // the next try comes 20 seconds later.
            timer = 0;
            if (!IsDead() && SearchEnemy(GetAttackLength())) SetState(CharacterState::Attack1);
        }
        if (mState != CharacterState::Idle) co_return;
        co_await NextFrame();
    }
}

// Plays the steps and watches the target; the shots and their damage come from the BossAttack
// routines. The step is not reset here, so an attack goes on from wherever mCruAttackAniStatus
// stands.
Routine ModernEnemyChactorBoss3::Attack1() {
    co_await NextFrame();
    if (FieldEvents* field = DataManager::Instance()->Field()) field->OnBossAttack();
    SetAniSpeed(mAttackSpeed);
    mChangeAniAble = true;
    mAttackable = true;
    mFirstAttack = true;
    // The fire phase ends at once when the target is dead and nobody else is in reach.
    auto targetLost = [this]() {
        ObjectControllor* t = mEnemyObject.get();
        if (!t || !t->IsDead() || SearchEnemy(GetAttackLength())) return;
        // The pending timer is cancelled first, or it could fire later, outside the phase it was
        // set for.
        if (attackAniEndTime != 0) CancelInvoke("NextAttackAnimation");
        NextAttackAnimation();
    };
    while (true) {
        if (mState != CharacterState::Attack1) co_return;
        if (GameEndCheck()) co_return;
        if (mChangeAniAble) {
            engine::Log::Info(std::string("현재 애니메이션: ") + StepName(mCruAttackAniStatus));
            for (int i = 0; i < static_cast<int>(bossStatus.size()); ++i) {
                mChangeAniAble = true;
                NextAttackAni(i);
            }
        }
        // Outside the fire step there is only the wait for part 0's clip to stop.
        if (mCruAttackAniStatus != Step::weaponattacking) {
            co_await NextFrame();
            continue;
        }
        if (mAttackable)
            co_await Seconds(attackDmgWaitTime);
        else
            co_await NextFrame();
        if (CheckAttackEnd()) co_return;
        if (!mEnemyObject.get()) continue;
        targetLost();
        co_await NextFrame();
        if (mEnemyObject.get() && !IsDead() && mAttackable) {
            if (attackAniEndTime == 0) mAttackable = false;
            targetLost();
        }
        co_await NextFrame();
    }
}

// The result is cut to a whole number and then held in range: 1234.9 becomes 1234, and 3000000000
// becomes 2147483647.
double ModernEnemyChactorBoss3::CrossDamage(CruAttackWeaponType _type) const {
    const int pattern = _type == CruAttackWeaponType::missile ? 1 : 2;
    const double d =
        DataManager::Instance()->GetBossMonsterCalDamage(mModelNum, 2, pattern, std::to_string(mDmgMaxLimit));
    return static_cast<double>(rules::SaturatingInt32(std::trunc(d)));
}

// _idx must be a valid part, as it is used unchecked. The weapon and travel time are read once and
// hold for the whole phase. Normally NextAttackAnimation stops this routine from outside, in which
// case the end message is not logged.
Routine ModernEnemyChactorBoss3::BossAttack(int _idx) {
    const float travel = CrossTravelTime();
    const std::string tag = "보스3 공격 코루틴: " + std::to_string(_idx);
    engine::Log::Info(tag + "번 시작!");
    const CruAttackWeaponType weapon = bossStatus[_idx].selectWeapon;
    DataManager* hub = DataManager::Instance();
    while (true) {
        if (mState != CharacterState::Attack1 || IsDead() || mCruAttackAniStatus != Step::weaponattacking) {
            engine::Log::Info(tag + "번 종료!");
            co_return;
        }
        if (!mAttackable) {
            co_await NextFrame();
            continue;
        }
        co_await Seconds(attackDmgWaitTime);
        if (weapon == CruAttackWeaponType::gun) {
            ObjectControllor* t = mEnemyObject.get();
            if (t && !IsDead() && mAttackable) {
                BillBoardManager* f = hub->billBoardManager.get();
                if (f)
                    f->AttachObject(AttachObjectName::AttackModern2, t->transform(), mAI_Type, attackAniEndTime,
                                    nullptr);
                co_await NextFrame();
                // The target is read again because it may have gone or been replaced during the
                // frame. A dead one takes no hit but still gets the effect.
                if (ObjectControllor* again = mEnemyObject.get()) {
                    if (!again->IsDead())
                        AttackAbleTargetEnemy(GetAttackLength(), true, again->transform()->position());
                    if ((f = hub->billBoardManager.get()))
                        f->AttachObject(AttachObjectName::AttackModern2, again->transform(), mAI_Type, attackAniEndTime,
                                        nullptr);
                }
            }
        } else {
            const BulletName shot = weapon == CruAttackWeaponType::missile ? missileBullet : laserBullet;
            // Part 1, for example, fires from muzzles 2 and 3.
            BossAttackType_2And3(2 * _idx, travel, shot, weapon);
            BossAttackType_2And3(2 * _idx + 1, travel, shot, weapon);
            co_await NextFrame();
            // One wave per pair, along what the factory made last (normally the pair's second shot).
            if (!IsDead()) WaveAlongLastCreated(travel, CrossDamage(weapon));
        }
        // The period is the wait and the frame after it: back to the state check at once.
    }
}

// Makes no shot without a target or a billboard manager. A missing muzzle falls back to the boss's
// own position. The aim keeps the muzzle's height, so the shot is aimed level.
void ModernEnemyChactorBoss3::BossAttackType_2And3(int _idx, float _speed, BulletName _bulletName,
                                                   CruAttackWeaponType _type) {
    ObjectControllor* t = mEnemyObject.get();
    BillBoardManager* f = DataManager::Instance()->billBoardManager.get();
    if (!t || !f) return;
    engine::GameObject* muzzle =
        _idx >= 0 && _idx < static_cast<int>(shootingList.size()) ? shootingList[_idx].get() : nullptr;
    const Vector3 from = muzzle ? muzzle->transform()->position() : transform()->position();
    const Vector2 aim = CrossAim(t, from.y);
    const bool missile = _type == CruAttackWeaponType::missile;
    f->CreateBullet(_bulletName, mAI_Type, 0, Vector2(from.x, from.y), aim,
                    -static_cast<int>(t->transform()->position().y * 100), attackAttribute, _speed, 0, bulletIsHowitzer,
                    bullettHowitzerPower, false, !missile, missile ? 1.5f : 0.8f);
}

Routine ModernEnemyChactorBoss3::Dead() {
    EndAllCal();
    co_await NextFrame();
    for (int i = 0; i < static_cast<int>(bossStatus.size()); ++i) {
        // Set again for each part, since every accepted clip change uses the flag up.
        mChangeAniAble = true;
        ChangeAni("dead", i, LoopMode::Once);
        // Each fade reports to MarkFaded, so the first one to finish already meets the fade half
        // of the destroy condition.
        if (auto* c = bossStatus[i].clip.get()) DeathFade(0.75f, c);
    }
    // The hull fades with its parts.
    DeathFade(0.75f);
    // The death is over when part 0's "dead" has stopped (it is the unit's own timing clip).
    DestroyWhenStopped(bossStatus.empty() ? ctrl.get() : bossStatus[0].clipCtrl.get());
    DropItem(true);
    if (Magic* m = magic.get()) m->AllBuffDelete();
    while (mState == CharacterState::Dead)
        co_await NextFrame();
}
