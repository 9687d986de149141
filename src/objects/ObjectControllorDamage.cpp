// What a hit does to its victim: the roll, the critical multiplier, rune skills, the damage board, the HP
// bookkeeping, damage over time and the legend heroes' aura effects.
#include <algorithm>
#include <cmath>
#include "objects/FieldEvents.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/DamageFont.h"
#include "objects/Guage.h"
#include "objects/Magic.h"
#include "objects/ObjectControllor.h"
#include "save/CharactorInfoData.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector2;
using engine::Vector3;

namespace {

// Turns a hit into lost HP, effects and possibly death. Damage rolls miss, critical or plain,
// scales the amount, lets a player's soldier trigger runes, and hands the result to DamageCal,
// which keeps the HP, gauge and battle record and starts the Dead state. Burn ticks enter at
// DamageCal and so skip the roll and the defence factor. The attacker is read from sHitAttacker,
// which GiveDamage must have set beforehand. Hero auras change stats and undo themselves through
// delayed calls.
BillBoardManager* Factory() {
    return DataManager::IsAble() ? DataManager::Instance()->billBoardManager.get() : nullptr;
}

void Effect(EffectName _name, Vector3 _pos, float _scale) {
    if (BillBoardManager* f = Factory()) f->CreateEffect(_name, 0, Vector2(_pos.x, _pos.y), 0, _scale);
}

// The 15 % roll of one rune.
bool RuneRoll() { return engine::Random::Range(0, 100) <= 14; }

} // namespace

// --- receiving a hit ---------------------------------------------------------------------------------------

CurrentAttackKind ObjectControllor::GetCurrentAttackKind(float missPercent, float criticalPercent) {
    // One roll is cut into bands, miss first. Miss 10 and critical 20 make 0 to 10 a miss, 10 to
    // 30 a critical and the rest plain. A large miss chance eats into the critical band: with miss
    // 90 and critical 20 only 10 points of critical remain.
    const float r = engine::Random::Range(0.0f, 100.0f);
    if (r >= 0 && r < missPercent) return CurrentAttackKind::Miss;
    if (r >= missPercent && r < missPercent + criticalPercent) return CurrentAttackKind::Critical;
    return CurrentAttackKind::Bagic;
}

bool ObjectControllor::Damage(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg, bool _viewDmgFont,
                              float _missPercent, float _criticalPercent) {
    // Refused hits leave before anything is recorded, so they cannot change which model is held as
    // the last attacker.
    if (mDeadChactor || IsMagicImmortal()) return false;
    mLastAttackModelNum = _attackModelNum;
    // The attacker is known only when a unit deals the hit; magic and scripted hits have none.
    const ObjectControllor* attacker = sHitAttacker;
    // The model number alone is not enough, since a monster may share it; side and identity are
    // checked on the attacker itself. Hits without an attacker store false.
    mLastAttackPlayerSoldier =
        attacker && _attackModelNum >= 0 && attacker->IsPlayerSoldier() && attacker->mModelNum == _attackModelNum;
    DataManager* hub = DataManager::Instance();

    // The factor is 1 normally and 0.6 under the defence aura, so 100 becomes 60 before any
    // critical multiplier.
    double d = _dmg * mDefUpHeroBufAmount;
    DamageFontType font = DamageFontType::Bagic;
    switch (GetCurrentAttackKind(_missPercent, _criticalPercent)) {
    case CurrentAttackKind::Bagic:
        GetAttackBagicEffect(_orvanta, 0, GetDamageEffectInitPos(), 0, 1);
        break;
    case CurrentAttackKind::Critical: {
        Effect(EffectName::AttackCritical, GetDamageEffectInitPos(), 1);
        GetAttackBagicEffect(_orvanta, 0, transform()->position(), 0, 2);
        // The attacker's critical bonus strengthens its own critical hits.
        const double bonus = attacker ? attacker->mCriticalAddDamage : 0.0;
        // A critical at least doubles the hit: 60 with a bonus of 0.5 becomes 60 * 2.5 = 150.
        d = d * (2 + bonus);
        font = DamageFontType::Jump;
        if (_orvanta != Orvanta::NULL_ && mLastAttackPlayerSoldier && hub->savePlayerData) {
            if (auto rec = hub->GetOrvantaCharactorList(_attackModelNum, _orvanta)) {
                // This code runs on the victim, so passing true makes the rune act on the unit
                // being hit. The three runes roll separately and may all strike at once.
                if (rec->runeStone[4] && RuneRoll()) RuneSkillStorm(true);
                if (rec->runeStone[6] && RuneRoll()) RuneSkillIce(5, true);
                if (rec->runeStone[7] && RuneRoll()) {
                    // Per-tick burn: 1000 max HP gives 20, so five ticks take 100. The negated
                    // test below also catches NaN, which a plain <= 0 would let through.
                    double burn = mMaxHp * 0.02;
                    if (!(burn > 0)) burn = 1;
                    RuneSkillFire(5, burn, _viewDmgFont, true);
                }
            }
        }
        break;
    }
    case CurrentAttackKind::Miss:
        Effect(EffectName::AttackMiss, GetDamageEffectInitPos(), 1);
        // The miss still goes on to DamageCal, whose minimum turns 0 into 1 point.
        d = 0;
        break;
    }
    d = std::trunc(d);

    // Reports the rolled damage before HP is touched, so overkill is included and a miss reports
    // 0. Hits carrying -1 as model number and hits by hypnotised units are left out.
    if (_attackModelNum != -1 && mAI_Type == AI_Type::Enemy && _orvanta == hub->GetOrvanta() && !_isHypnosis) {
        if (FieldEvents* field = hub->Field())
            field->OnEnemyDamaged(_attackModelNum, static_cast<long>(rules::SaturatingInt64(d)));
    }
    return DamageCal(d, _viewDmgFont, font);
}

bool ObjectControllor::DamageCal(double _dmg, bool _viewDmgFont, CurrentAttackKind _kind) {
    return DamageCal(_dmg, _viewDmgFont,
                     _kind == CurrentAttackKind::Critical ? DamageFontType::Jump : DamageFontType::Bagic);
}

bool ObjectControllor::DamageCal(double _dmg, bool _viewDmgFont, DamageFontType _fontType) {
    DataManager* hub = DataManager::Instance();
    // The first hit marks the battle as started. This precedes the death check, so a hit on a dead
    // unit counts too.
    if (hub->gamePlaying) hub->BattleGameStart = true;
    // The result tells whether this hit killed the unit: a dead unit is not killed again.
    if (mDeadChactor) return false;
    // Every hit costs at least one point (NaN included).
    const double d = std::isnan(_dmg) ? 1.0 : std::max(_dmg, 1.0);
    if (_viewDmgFont)
        if (DamageFont* f = damageFont.get())
            f->SetDamage(GetDamageFontInitPos(), rules::SaturatingInt64(d), _fontType);
    // Reaching exactly zero is death: 10 HP against 10 damage takes the branch below.
    if (mCurrentHp - d > 0) {
        mCurrentHp -= d;
        // The record belongs to the ally side; a unit now on the Enemy side must not write its HP
        // there.
        if (objectAllyBattleState && mAI_Type != AI_Type::Enemy) objectAllyBattleState->hp = mCurrentHp;
        ShowHpGuage(true);
        return false;
    }
    DestroyHpGuage();
    if (objectAllyBattleState && mAI_Type != AI_Type::Enemy) objectAllyBattleState->hp = 0;
    // SetState runs while mDeadChactor is still false, so overrides see the unit as not yet dead.
    // Setting the flag afterwards stops later hits from killing it again.
    SetState(CharacterState::Dead);
    mDeadChactor = true;
    return true;
}

Routine ObjectControllor::DamageTimeWait(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, float _time,
                                         double _dmg, bool _viewDmgFont, float _missPercent, float _criticalPercent,
                                         float /*_destroyTime*/) {
    co_await Seconds(_time);
    // The victim's state is checked when the delay ends, not when the hit was ordered. Damage is
    // called directly, so nothing is reflected and no attacker is set for it.
    Damage(_orvanta, _isHypnosis, _attackModelNum, _dmg, _viewDmgFont, _missPercent, _criticalPercent);
}

// --- rune skills ---------------------------------------------------------------------------------------------

namespace {
// The unit a rune acts on: this one, or its living target.
ObjectControllor* RuneSubject(ObjectControllor* _self, bool _onSelf) {
    // The exclusions test the unit the rune is called on, even when the effect is meant for its
    // target.
    if (_self->IsDead() || !_self->isNotTower || _self->isBoss || _self->isHero) return nullptr;
    if (_onSelf) return _self;
    ObjectControllor* t = _self->mEnemyObject.get();
    return (t && !t->IsDead()) ? t : nullptr;
}

void RuneMark(ObjectControllor* _on, AttachObjectName _name, AI_Type _side) {
    if (BillBoardManager* f = Factory()) f->AttachObject(_name, _on->transform(), _side, 0, nullptr);
}
} // namespace

void ObjectControllor::RuneSkillStorm(bool _self) {
    ObjectControllor* u = RuneSubject(this, _self);
    if (!u) return;
    // The push needs a Magic component; the wind mark is attached with or without one.
    if (Magic* m = u->magic.get()) m->Knockback(2, 0.8f);
    RuneMark(u, AttachObjectName::RuneWind, mAI_Type);
}

void ObjectControllor::RuneSkillIce(float _time, bool _self) {
    ObjectControllor* u = RuneSubject(this, _self);
    if (!u) return;
    Magic* m = u->magic.get();
    // A unit already frozen is left alone, so repeated rolls neither restart nor lengthen the
    // freeze.
    if (!m || m->mIsIce) return;
    m->SetIceMode(_time);
    RuneMark(u, AttachObjectName::RuneIce, mAI_Type);
}

void ObjectControllor::RuneSkillFire(float _time, double _damage, bool _viewDmgFont, bool _self) {
    ObjectControllor* u = RuneSubject(this, _self);
    if (!u) return;
    Magic* m = u->magic.get();
    // One burn at a time: without this test each critical could start another damage routine on
    // top of the first.
    if (!m || m->mIsFire) return;
    u->DotDamage(_time, _viewDmgFont, _damage);
    m->SetFireMode(_time);
    RuneMark(u, AttachObjectName::RuneFire, mAI_Type);
}

void ObjectControllor::DotDamage(float _time, bool _viewDmgFont, double _amount) {
    if (mDeadChactor) return;
    StartRoutine(DotDamageCol(_time, _viewDmgFont, _amount), "DotDamageCol");
}

Routine ObjectControllor::DotDamageCol(float _time, bool _viewDmgFont, double _amount) {
    co_await NextFrame();
    // Ticks come a second apart, the first after one frame. A _time of 5 gives five ticks and 2.5
    // gives three, for i = 0, 1 and 2. Death ends the burn early.
    for (int i = 0; static_cast<float>(i) < _time && !mDeadChactor; ++i) {
        // A shield at tick time spends the tick without a wait.
        if (IsMagicImmortal()) continue;
        DamageCal(_amount, _viewDmgFont, DamageFontType::Bagic);
        co_await Seconds(1.0f);
    }
}

// --- hero auras: each lasts 1.5 s after its last call ----------------------------------------------------------

void ObjectControllor::OnHeroGravity() {
    // Computed from the initial values, so repeated calls do not compound: an initial speed of 2
    // stays at 0.8 however often the aura touches the unit.
    mSpeed = mInitMoveSpeed * 0.4f;
    mAttackSpeed = mInitAttackSpeed * 0.4f;
    // Dropping the pending end first restarts the 1.5 s; otherwise the older call would lift the
    // slow-down too soon.
    CancelInvoke("OffHeroGravity");
    Invoke("OffHeroGravity", 1.5f);
}

void ObjectControllor::OffHeroGravity() {
    // Goes back to the initial speeds, not to those held before the aura, so any other speed
    // change made meanwhile is overwritten.
    mSpeed = mInitMoveSpeed;
    mAttackSpeed = mInitAttackSpeed;
}

void ObjectControllor::OnHeroDefBuff() {
    // Read only in Damage; burns and reflected damage go straight to DamageCal and are not
    // reduced.
    mDefUpHeroBufAmount = 0.6f;
    CancelInvoke("OffHeroDefBuff");
    Invoke("OffHeroDefBuff", 1.5f);
}

void ObjectControllor::OffHeroDefBuff() { mDefUpHeroBufAmount = 1; }

void ObjectControllor::OnHeroDmgBuff() {
    // Half of mDamage as it stands at this call, kept apart from mDamage: 80 gives 40. A later
    // change of mDamage shows in the bonus only at the next call.
    mDamageUpHeroBufAmount = mDamage * 0.5;
    CancelInvoke("OffHeroDmgBuff");
    Invoke("OffHeroDmgBuff", 1.5f);
}

void ObjectControllor::OffHeroDmgBuff() { mDamageUpHeroBufAmount = 0; }

void ObjectControllor::OnHeroDotHeal(bool _viewDmgFont) {
    // Unlike the other auras this sets no timer and needs no Off call.
    if (Magic* m = magic.get()) m->Heal(_viewDmgFont, 5);
}
