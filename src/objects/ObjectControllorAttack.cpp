// The attack routine of every unit, its hit with splash and reflection, and the wave and magic-circle routines.
#include <algorithm>
#include <cmath>
#include <vector>
#include "objects/FieldEvents.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector2;
using engine::Vector3;
using LoopMode = engine::AnimationClipPlayer::LoopMode;

// Carries a unit's attack from the wind-up to the landed hit. Attack1 loops as a routine while the
// unit stays in its attack state: it paces itself, launches according to the attack type and
// attribute, then resolves the hit through AttackAbleTargetEnemy or starts a wave or circle
// routine that runs on its own. Hits pass through GiveDamage, which reflects first and then names
// this unit in sHitAttacker while the victim's Damage runs. mAttackable tells the loop whether it
// may still strike. Targets are read again from their handles after waits, because they can die or
// vanish meanwhile.
const ObjectControllor* ObjectControllor::sHitAttacker = nullptr;

namespace {

BillBoardManager* Factory() {
    return DataManager::IsAble() ? DataManager::Instance()->billBoardManager.get() : nullptr;
}

ObjectManager* Registry() { return DataManager::IsAble() ? DataManager::Instance()->objectManager.get() : nullptr; }

// The lower a thing stands, the higher its order: y 1.5 gives -150 and y -2.5 gives 250.
int DrawOrderOf(float _y) { return -rules::SaturatingInt32(std::trunc(static_cast<double>(_y) * 100.0)); }

Vector2 Flat(Vector3 _v) { return Vector2(_v.x, _v.y); }

// Units of a query kept as handles: a caller that waits between victims must not hold the frame-bound list.
std::vector<engine::Ref<ObjectControllor>> Handles(const UnitList& _list) {
    std::vector<engine::Ref<ObjectControllor>> out;
    out.reserve(_list.size());
    for (ObjectControllor* u : _list)
        out.emplace_back(u);
    return out;
}

// Restores the previous attacker when a hit ends, so a hit dealt inside another one reads its own attacker.
class AttackerScope {
public:
    // mSaved takes the old slot value in the initialiser list, before the body overwrites it.
    // Swapping these steps would save the new attacker and leave it in place after the hit.
    AttackerScope(const ObjectControllor*& _slot, const ObjectControllor* _attacker) : mSlot(_slot), mSaved(_slot) {
        mSlot = _attacker;
    }
    ~AttackerScope() { mSlot = mSaved; }
    // A copy would write the saved attacker back a second time, at a moment when another hit may
    // own the slot.
    AttackerScope(const AttackerScope&) = delete;
    AttackerScope& operator=(const AttackerScope&) = delete;

private:
    const ObjectControllor*& mSlot;
    const ObjectControllor* mSaved;
};

void PlayAttackSound(bool _near) {
    if (!DataManager::IsAble()) return;
    if (FieldEvents* field = DataManager::Instance()->Field()) field->OnAttackSound(_near);
}

} // namespace

// --- one hit ---------------------------------------------------------------------------------------------

bool ObjectControllor::GiveDamage(ObjectControllor* _victim, double _dmg, bool _viewDmgFont) {
    // Reflection comes before the scope opens, so the damage thrown back at this unit is not
    // credited to it as attacker. It may kill this unit, and the hit on the victim still goes
    // ahead. The result is the victim's own: true when the hit killed it.
    if (!_victim) return false;
    ReflectDamage(_victim->isReflect, _viewDmgFont, _dmg);
    AttackerScope scope(sHitAttacker, this);
    return _victim->Damage(mOrvanta, GetIsHypnosis(), mModelNum, _dmg, _viewDmgFont, mMissPercent, mCriticalPercent);
}

// Picks between a single hit and splash, and reads damage, miss and critical values when the hit
// lands, not when the attack began. _targetPos matters only for splash; a single hit lands on
// mEnemyObject wherever it stands.
void ObjectControllor::AttackAbleTargetEnemy(int _getArrayNum, bool _viewDmgFont, Vector3 _targetPos) {
    ObjectControllor* target = mEnemyObject.get();
    if (!target || !target->gameObject() || target->gameObject()->IsDestroying() || mDeadChactor) return;
    // An aimed-at tower takes the single hit even from a splash attacker, since the splash loop
    // below passes towers over and would leave it unhurt.
    if (!target->isNotTower || !splashAble) {
        if (target->isTargetingNoObject || target->IsDead()) return;
        GiveDamage(target, GetDamageAmount(), _viewDmgFont);
        return;
    }
    ObjectManager* om = Registry();
    if (!om) return;
    UnitList victims = om->GetColliderSplashObject(Vector3(_targetPos.x, _targetPos.y, 0), mSplashDist, mAI_Type,
                                                   _getArrayNum, 10, false);
    for (ObjectControllor* u : victims) {
        // Reflection from an earlier victim can kill this unit in the middle of the loop; the
        // remaining victims are then spared.
        if (mDeadChactor) continue;
        // Splash never reaches towers or untargetable units.
        if (!u || u->isTargetingNoObject || u->IsDead() || !u->isNotTower) continue;
        GiveDamage(u, GetDamageAmount(), _viewDmgFont);
    }
}

void ObjectControllor::ReflectDamage(bool _isReflect, bool _viewDmgFont, double _dmg) {
    // These tests concern the unit that attacked, apart from _isReflect, which comes from the
    // victim. Towers, bosses, heroes and units under immortality take nothing back.
    if (mDeadChactor || !isNotTower || isBoss || isHero || !_isReflect || IsMagicImmortal()) return;
    int r = engine::Random::Range(reflectMin, reflectMax);
    // A range set to zero or below must not divide by zero.
    if (r <= 0) r = 1;
    // The share is taken from the damage before the victim's roll and defence, so a hit that turns
    // out a miss reflects as much: 100 damage with r = 8 returns 12.5. Going straight to DamageCal
    // means the returned part has no roll of its own.
    DamageCal(_dmg / r, _viewDmgFont, DamageFontType::Bagic);
}

void ObjectControllor::GetAttackBagicEffect(Orvanta _orvanta, float _startTime, Vector3 _pos, int _zOrder,
                                            float _scale) {
    // Only two values have a basic hit effect; for others the function returns before effect could
    // be read unset.
    EffectName effect;
    switch (_orvanta) {
    case Orvanta::Stone:
        effect = EffectName::AttackStone;
        break;
    case Orvanta::MiddleAges:
        effect = EffectName::AttackMiddle;
        break;
    default:
        return;
    }
    if (BillBoardManager* f = Factory())
        f->CreateEffect(static_cast<int>(effect), _startTime, Flat(_pos), _zOrder, _scale);
}

// --- the attack routine ------------------------------------------------------------------------------------

Routine ObjectControllor::Attack1() {
    co_await NextFrame();
    SetAniSpeed(mAttackSpeed);
    bool shown = false;
    float flight = 0;
    mAttackable = true;
    mFirstAttack = true;
    // A non-zero attackAniEndTime makes a timed attack, ended by this delayed InitObjectState.
    // With zero the clip plays once, and its end finishes the attack in the pace step below.
    if (attackAniEndTime != 0)
        Invoke("InitObjectState", attackAniEndTime);
    else if (auto* c = ctrl.get())
        c->SetLoopMode(LoopMode::Once);
    DataManager* hub = DataManager::Instance();
    while (true) {
        // Pace.
        if (mState != CharacterState::Attack1) co_return;
        if (GameEndCheck()) co_return;
        auto* c = clip.get();
        // While a strike is due the loop waits out attackDmgWaitTime. Once it is spent, the loop
        // idles frame by frame until the clip stops.
        if (mAttackable) {
            co_await Seconds(attackDmgWaitTime);
        } else if (c && c->IsPlaying()) {
            co_await NextFrame();
        } else {
            // A dead unit must keep its Dead state, so only a living one returns to Idle.
            if (!mDeadChactor) SetState(CharacterState::Idle);
            co_return;
        }

        // Strike.
        if (CheckAttackEnd()) co_return;
        if (attackType == AttackType::NearFieldAttack) {
            if (mDeadChactor || !mAttackable) continue;
            if (mAI_Type == AI_Type::Ally) PlayAttackSound(true);
            if (ObjectControllor* t = mEnemyObject.get())
                AttackAbleTargetEnemy(GetAttackLength(), true, t->GetHitPos());
            // A near-field attack strikes once per run, timed or not, and needs no projectile: the
            // hit is resolved on the spot.
            mAttackable = false;
            continue;
        }
        if (mAI_Type == AI_Type::Ally && mEnemyObject.get()) PlayAttackSound(false);
        if (attackAttribute == AttackAttribute::Pass) {
            co_await NextFrame();
            // Pass launch.
            if (mDeadChactor || !mAttackable) continue;
            // Spent before the target is checked, so an untimed attack whose target has gone is
            // used up without a shot.
            if (attackAniEndTime == 0) mAttackable = false;
            ObjectControllor* t = mEnemyObject.get();
            if (!t || t->IsDead()) continue;
            BillBoardManager* f = Factory();
            ObjectManager* om = Registry();
            MapSelecter* ms = hub->mapSelecter.get();
            if (!f || !om) continue;
            const Vector3 hit = t->GetHitPos();
            const Vector3 own = transform()->position();
            const float across = ms ? ms->mapSize.x : 0.0f;
            // The shot is aimed a whole map width beyond the target, right for Ally and left for
            // others. Its end height equals its start height, so it crosses level instead of
            // dropping towards the target.
            const Vector2 aim(hit.x + (mAI_Type == AI_Type::Ally ? across : -across), own.y + bulletShootCal.y);
            const int maps = std::max(hub->mapNum, 1);
            // Flight grows with the length of one map: length 60 over 3 maps gives 20 * 0.42 =
            // 8.4. The floor of 1 on the map count keeps the division valid.
            const float f2 = om->GetMapLengthX() / static_cast<float>(maps) * 0.42f;
            f->CreateBullet(bulletName, mAI_Type, 0, Flat(own + bulletShootCal), aim, DrawOrderOf(hit.y),
                            attackAttribute, f2, 0, bulletIsHowitzer, bullettHowitzerPower, false, false, 1);
            co_await NextFrame();
            // Wave start.
            if (mDeadChactor) continue;
            // The wave deals the damage as the shot passes over columns. It follows the factory's
            // latest creation, hence the frame's wait after CreateBullet.
            WaveAlongLastCreated(0);
            continue;
        }
        if (attackAttribute == AttackAttribute::MagicCirlce) {
            co_await NextFrame();
            // Circle launch.
            if (mDeadChactor || !mAttackable) continue;
            if (attackAniEndTime == 0) mAttackable = false;
            ObjectControllor* t = mEnemyObject.get();
            if (!t || t->IsDead()) continue;
            // Started as a separate routine, so the circle's five pulses, one second apart, do not
            // hold up this loop or end with it.
            StartRoutine(MagicCirlceAttack(t->GetHitPos(), 5, 1));
            continue;
        }
        // A shooter whose target died, or whose target's object is gone, looks again or gives the attack up
        // (a missing target would otherwise keep it waiting in this state for ever).
        {
            ObjectControllor* t = mEnemyObject.get();
            if ((!t || t->IsDead()) && !SearchEnemy(GetAttackLength())) {
                // The pending timer has to go before the reset, or it would fire later and reset
                // whatever state the unit has entered by then.
                if (attackAniEndTime != 0) CancelInvoke("InitObjectState");
                InitObjectState();
            }
        }
        co_await NextFrame();

        // Shot.
        ObjectControllor* target = mEnemyObject.get();
        if (!target) continue;
        // The target was alive or newly searched a frame ago, but may have died during the wait.
        if (target->IsDead()) {
            CancelInvoke("InitObjectState");
            InitObjectState();
            continue;
        }
        if (mDeadChactor || !mAttackable) continue;
        const Vector3 from = transform()->position() + bulletShootCal;
        const Vector3 hit = target->GetHitPos();
        // Direct shots take a fixed 0.25 s; others take 0.1 s per unit of distance. A target 6
        // away gives 0.6, and the hit lands after 0.55, just ahead of the projectile's arrival.
        // Under 0.5 away the wait is clamped to zero.
        flight = attackAttribute == AttackAttribute::Direct ? 0.25f : 0.1f * Vector2::Distance(Flat(from), Flat(hit));
        // One projectile or attached effect per run of the routine. A timed attacker keeps looping
        // and dealing hits without launching another.
        if (!shown) {
            shown = true;
            if (BillBoardManager* f = Factory()) {
                if (bulletName != BulletName::NULL_)
                    f->CreateBullet(bulletName, mAI_Type, 0, Flat(from), Flat(hit), DrawOrderOf(hit.y), attackAttribute,
                                    flight, 0, bulletIsHowitzer, bullettHowitzerPower, isBulletTargetView, false, 1);
                else if (attackAniEndTime != 0)
                    f->AttachObject(AttachObjectName::AttackModern2, target->transform(), mAI_Type, attackAniEndTime,
                                    nullptr);
            }
        }
        if (isDirectDamageBullet)
            co_await NextFrame();
        else
            co_await Seconds(std::max(flight - 0.05f, 0.0f));

        // Impact.
        if (ObjectControllor* t = mEnemyObject.get()) {
            // The hit is decided by elapsed time, not by contact, and goes to whatever
            // mEnemyObject names now. A target that died in flight takes nothing.
            if (!t->IsDead()) AttackAbleTargetEnemy(GetAttackLength(), true, t->GetHitPos());
            if (attackAniEndTime != 0)
                if (BillBoardManager* f = Factory())
                    f->AttachObject(AttachObjectName::AttackModern2, t->transform(), mAI_Type, attackAniEndTime,
                                    nullptr);
        }
        // A timed attacker keeps the flag set and so strikes again after each attackDmgWaitTime
        // until its timer resets the state.
        if (attackAniEndTime == 0) mAttackable = false;
    }
}

// --- map-crossing wave ----------------------------------------------------------------------------------------

Routine ObjectControllor::WaveAttack(engine::Ref<engine::GameObject> _transform, float _speed) {
    // A negative damage asks for this unit's damage at each hit.
    return WaveAttack(std::move(_transform), _speed, -1.0);
}

bool ObjectControllor::WaveAlongLastCreated(float _speed, double _dmg) {
    BillBoardManager* f = Factory();
    engine::Transform* t = f ? f->GetCurCreateObjectTransform() : nullptr;
    engine::GameObject* shot = t ? t->gameObject() : nullptr;
    if (!shot || shot->IsDestroying()) return false;
    // The wave holds a handle, not a pointer, so it notices when the shot is destroyed and stops.
    StartRoutine(WaveAttack(engine::Ref<engine::GameObject>(shot), _speed, _dmg));
    return true;
}

Routine ObjectControllor::WaveAttack(engine::Ref<engine::GameObject> _transform, float /*_speed*/, double _dmg) {
    co_await NextFrame();
    // No column on the map is -1, so the first one entered is always struck.
    int last = -1;
    int hits = 0;
    double hpLost = 0;
    DataManager* hub = DataManager::Instance();
    while (true) {
        engine::GameObject* p = _transform.get();
        if (!p || p->IsDestroying()) break;
        const Vector3 pos = p->transform()->position();
        // Without a column width there is no column to cross.
        if (!(hub->offsetMap > 0)) break;
        // Column under the shot: x 3.2 with columns 0.5 wide gives 6.4, so column 6. Comparing it
        // with last strikes a column once on entry, not again at each sample while the shot is
        // still over it.
        const int col = rules::SaturatingInt32(std::trunc(static_cast<double>(pos.x) / hub->offsetMap));
        co_await NextFrame();
        if (col > hub->widthMap - 1 || col < 0) break;
        if (col != last) {
            last = col;
            ObjectManager* om = Registry();
            if (!om) break;
            auto victims = Handles(om->GetColliderSplashObjectNew(Vector3(pos.x, pos.y, 0), 0, mAI_Type, 0, 10, true));
            int counted = 0;
            for (auto& ref : victims) {
                // Leaves only the victim loop. The wave goes on tracking the shot, without further
                // hits, until the shot ends or leaves the map.
                if (mDeadChactor) break;
                ObjectControllor* u = ref.get();
                if (!u) continue;
                ++counted;
                if (!u->IsDead()) {
                    const double before = u->GetCurrentHp();
                    // GetDamageAmount is asked per victim, so a buff gained or lost while the wave
                    // travels counts from the next hit.
                    GiveDamage(u, _dmg < 0 ? GetDamageAmount() : _dmg, true);
                    ++hits;
                    // The handle is read again because the victim may be gone after the hit; it
                    // then adds nothing to hpLost, though the hit is still counted.
                    if (ObjectControllor* still = ref.get()) hpLost += before - still->GetCurrentHp();
                }
                // Spreads a crowded column over several frames: with 25 victims it pauses after
                // the 11th and the 22nd.
                if (counted % 11 == 0) co_await NextFrame();
            }
        }
        co_await Seconds(0.1f);
    }
    // The loop's exits are breaks rather than returns, so the totals are reported however the wave
    // ends.
    WaveEnded(hits, hpLost);
}

// --- magic circle --------------------------------------------------------------------------------------------

Routine ObjectControllor::MagicCirlceAttack(Vector3 _targetPos, int _num, float _time) {
    co_await NextFrame();
    const bool named = bulletName != BulletName::NULL_;
    // Each shot leaves from where the unit stands at that moment.
    auto shot = [this, named, _targetPos](int _offset, float _flight, int _order) {
        BillBoardManager* f = Factory();
        // Without a bullet name nothing is drawn, yet the pulses below still deal their damage.
        if (!f || !named) return;
        const Vector3 own = transform()->position();
        // bulletName is the first of a run of neighbouring values: offset 0 opens, 1 follows, and
        // the pulses use those from 2 up. Reordering that enum changes what is shot.
        f->CreateBullet(static_cast<BulletName>(static_cast<int>(bulletName) + _offset), mAI_Type, 0, Flat(own),
                        Flat(_targetPos), _order, attackAttribute, _flight, 0, false, 1, false, false, 1);
    };
    if (ObjectControllor* t = mEnemyObject.get()) shot(0, 10, DrawOrderOf(t->transform()->position().y));
    co_await Seconds(0.35f);
    // This flight lasts as long as all the pulses together: 5 pulses of 1 s give 5.
    if (ObjectControllor* t = mEnemyObject.get())
        shot(1, static_cast<float>(_num) * _time, DrawOrderOf(t->transform()->position().y));
    co_await NextFrame();
    for (int k = 0; k < _num; ++k) {
        // A pulse without a target is skipped but still takes its time, so the circle keeps its
        // length.
        if (mEnemyObject.get()) {
            // Lowering y by 5 raises the draw order by 500, putting the pulse in front of units
            // near the target's row.
            shot(2 + engine::Random::Range(0, 2), static_cast<float>(_num) * _time, DrawOrderOf(_targetPos.y - 5));
            // Splash stays centred on the spot chosen at launch, even if the target has since
            // walked away.
            AttackAbleTargetEnemy(GetAttackLength(), true, _targetPos);
        }
        co_await Seconds(_time);
    }
}
