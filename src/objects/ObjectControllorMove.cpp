/*
 * Moves units, picks their targets and keeps their map cell and draw order current. In battle a
 * unit steps along its facing direction, then searches for an enemy in reach and switches to
 * attacking, or to idling in front of a wall. On the main and income screens it walks to
 * mNewRandPos, which is chosen by one of two routines, for wandering or for sorting. Those
 * routines wait between choosing and starting, so they check mState again before they switch to
 * Run. A completed step goes through SetUpdatePos, which depends on the position already being
 * set.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include "objects/FieldEvents.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Fonts.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector2;
using engine::Vector3;

namespace {
// Gives null when there is no hub, so callers have to test the result.
ObjectManager* Registry() { return DataManager::IsAble() ? DataManager::Instance()->objectManager.get() : nullptr; }
} // namespace

// --- targeting (the base search; the full attack family builds on it) ---------------------------------------

void ObjectControllor::SetTarget(ObjectControllor* _EnemyObject) {
    // A null or dead unit clears the target. A stored target can still die later, so readers test
    // IsDead where it matters.
    if (!_EnemyObject || _EnemyObject->IsDead())
        mEnemyObject.reset();
    else
        mEnemyObject = _EnemyObject;
}

int ObjectControllor::GetAttackLength() {
    return GetAttackLength(DataManager::IsAble() ? DataManager::Instance() : nullptr);
}

int ObjectControllor::GetAttackLength(const DataManager* _hub) const {
    MapSelecter* ms = _hub ? _hub->mapSelecter.get() : nullptr;
    // The missing map gives 0 here, and the negated test below also catches a NaN length.
    float cell = ms ? ms->GetMapOneCellLength() : 0.0f;
    // Without map metrics a unit reaches its own column and the next.
    if (!(cell > 0)) return 1;
    // A huge reach saturates instead of overflowing.
    const int32_t cells = rules::SaturatingInt32(std::trunc(static_cast<double>(mAttackDist / cell)));
    return cells == std::numeric_limits<int32_t>::max() ? cells : cells + 1;
}

// Returns true when something is in reach, which is not a promise that a target is set: SetTarget
// clears mEnemyObject if the chosen unit is dead. Callers therefore test the pointer separately.
bool ObjectControllor::SearchEnemy(int _getArrayNum) {
    ObjectManager* om = Registry();
    if (mDeadChactor || !om) return false;
    Vector3 own = transform()->position();
    Vector3 own2D(own.x, own.y, 0);
    if (!om->GetColliderObjectCheckX(own2D, mAttackDist, mAI_Type, _getArrayNum)) return false;
    UnitList list = om->GetColliderObjectX(own2D, mAttackDist, mAI_Type, _getArrayNum, 10);
    // At most ten entries are examined, even if the registry hands back more.
    size_t n = std::min<size_t>(list.size(), 10);
    float best = 1e9f;
    ObjectControllor* chosen = nullptr;
    for (size_t i = 0; i < n; ++i) {
        ObjectControllor* u = list[i];
        if (!u) continue;
        // Only monsters honour isTargetingNoObject and the wall priority; the other side simply
        // takes the nearest unit.
        if (mAI_Type == AI_Type::Enemy) {
            if (u->isTargetingNoObject) continue;
            // Monsters take the first live wall at once.
            if (u->isWall && !u->IsDead()) {
                chosen = u;
                break;
            }
        }
        float d = Vector2::Distance(Vector2(own), Vector2(u->transform()->position()));
        if (d < best) {
            best = d;
            chosen = u;
        }
    }
    // When the loop skipped all candidates, the first entry is used. It may be null, in which case
    // SetTarget clears the target.
    if (!chosen && n > 0) chosen = list[0];
    SetTarget(chosen);
    return true;
}

double ObjectControllor::GetDamageAmount() const {
    double relic = 0;
    // The relic share needs the player record; without one (a hub not yet loaded) there is none.
    if (mAI_Type != AI_Type::Enemy && objectIdentityType == ObjectIdentityType::Charactor && DataManager::IsAble() &&
        DataManager::Instance()->savePlayerData)
        relic = mDamage * DataManager::Instance()->GetRelicDamageUpPer();
    // The sum is cut once, not part by part: 10.4 damage, 2 from upgrades and 1.04 from the relic
    // make 13.44, so 13.
    return std::trunc(mDamage + mDamageUpAmount + mDamageUpHeroBufAmount + relic);
}

// --- movement ------------------------------------------------------------------------------------------------

void ObjectControllor::MoveObject() { MoveObject(false); }

// _battleGoesOn tells SetUpdatePos that the caller has already checked for the end of the battle
// this frame, as Run does, so the check is not repeated.
void ObjectControllor::MoveObject(bool _battleGoesOn) {
    DataManager* hub = DataManager::Instance();
    // Instance returns a live hub, so the scene is its stage as it stands.
    const StageCurrent stage = hub->stageCurrent;
    if (stage == StageCurrent::PlayMain || stage == StageCurrent::PlayIncome) {
        MoveTarget(mSpeed * hub->screenScale.x, mNewRandPos);
        return;
    }
    if (stage != StageCurrent::PlayBattle && stage != StageCurrent::PlayBattleTest) return;
    ObjectManager* om = hub->objectManager.get();
    MoveMentObject(mSpeed * hub->screenScale.x, om, _battleGoesOn);
    // The step may have destroyed a unit that walked off the field; searching or changing state
    // after that would act on a dying object.
    if (gameObject()->IsDestroying()) return;
    if (!om || om->IsOneTeamAllDead() || !SearchEnemy(GetAttackLength(hub))) return;
    ObjectControllor* target = mEnemyObject.get();
    // A monster at a wall idles; the Idle state holds it there while the wall lives and sends it
    // back to Run when the wall falls.
    if (target && target->isWall && mAI_Type == AI_Type::Enemy)
        SetState(CharacterState::Idle);
    else
        SetState(CharacterState::Attack1);
}

void ObjectControllor::MoveMentObject(float _speed) { MoveMentObject(_speed, Registry(), false); }

void ObjectControllor::MoveMentObject(float _speed, ObjectManager* _om, bool _battleGoesOn) {
    float dir = mObjectDir == ObjectDir::Right ? 1.0f : -1.0f;
    // Speed is in units per second, so the step is scaled by the frame time.
    mNewPos = transform()->position() + Vector3(dir, 0, 0) * (engine::Time::deltaTime * _speed);
    // The new position is tested before it is applied. Without a registry the test counts as
    // failed and the unit is removed.
    if (_om && _om->MapRangeInPosCheckX(mNewPos)) {
        transform()->SetPosition(mNewPos);
        SetUpdatePos(_om, _battleGoesOn);
        return;
    }
    // A unit that walks off the field is gone.
    DataManager* hub = DataManager::Instance();
    // The field is told before the unit is destroyed, and only in a real battle, not in
    // PlayBattleTest.
    if (hub->stageCurrent == StageCurrent::PlayBattle)
        if (FieldEvents* field = hub->Field()) field->OnUnitLeftField();
    engine::GameObject::Destroy(gameObject());
}

void ObjectControllor::MoveTarget(float _speed, Vector3 _pos) {
    DataManager* hub = DataManager::Instance();
    Vector3 pos = transform()->position();
    Vector3 d = (_pos - pos).normalized();
    SetLookDir(d.x > 0 ? ObjectDir::Right : ObjectDir::Left, true);
    mNewPos = pos + d * (engine::Time::deltaTime * _speed);
    // The arrival radius is sortDist while units are being sorted and 0.25 otherwise, both scaled
    // to the screen.
    float arrive = (hub->sortingUnit ? hub->sortDist : 0.25f) * hub->screenselectScale;
    // Arrival is measured from the position before this step to mNewRandPos, the same point
    // MoveObject passes as _pos.
    if (Vector2::Distance(Vector2(mNewRandPos), Vector2(pos)) > arrive) {
        transform()->SetPosition(mNewPos);
        SetUpdatePos();
        return;
    }
    ObjectManager* om = hub->objectManager.get();
    // Arriving inside the map returns the unit to Idle, which picks the next goal. Outside it, the
    // map centre becomes the goal and the unit keeps walking.
    if (om && om->MapRangeInPosCheck(mNewPos))
        InitObjectState();
    else
        mNewRandPos = Vector3(hub->centerPos.x, hub->centerPos.y, 0);
}

Routine ObjectControllor::PlayMainMovenetCal() {
    co_await NextFrame();
    if (!IsMainOrIncomeScene()) co_return;
    DataManager* hub = DataManager::Instance();
    // Picks a point up to 3 scaled units away on each axis, waits two to three seconds, then
    // starts the walk. A point outside the map is dropped and the next pass draws another.
    while (mState == CharacterState::Idle && !hub->sortingUnit) {
        Vector3 pos = transform()->position();
        mNewRandPos = pos + Vector3(engine::Random::Range(-3.0f, 3.0f) * hub->screenScale.x,
                                    engine::Random::Range(-3.0f, 3.0f) * hub->screenScale.y, 1);
        co_await Seconds(engine::Random::Range(2.0f, 3.0f));
        ObjectManager* om = hub->objectManager.get();
        // The state is tested again because it may have changed during the wait; forcing Run then
        // would break off whatever the unit had begun.
        if (om && om->MapRangeInPosCheck(mNewRandPos) && mState == CharacterState::Idle) {
            SetState(CharacterState::Run);
            co_return;
        }
    }
}

Routine ObjectControllor::PlayMainMovenetTargetCal(Vector3 _pos) {
    co_await NextFrame();
    if (!IsMainOrIncomeScene()) co_return;
    DataManager* hub = DataManager::Instance();
    // Same scheme as the wander routine, but with a fixed goal and a one-frame wait, and it gives
    // up as soon as sorting ends.
    while (mState == CharacterState::Idle && hub->sortingUnit) {
        mNewRandPos = Vector3(_pos.x, _pos.y, 1);
        co_await NextFrame();
        ObjectManager* om = hub->objectManager.get();
        if (om && om->MapRangeInPosCheck(mNewRandPos) && mState == CharacterState::Idle) {
            SetState(CharacterState::Run);
            co_return;
        }
    }
}

void ObjectControllor::SetSortStart(Vector3 _pos) {
    DataManager* hub = DataManager::Instance();
    // Magent and New units are being moved by tweens, so sorting leaves them alone.
    if (!hub->sortingUnit || !gameObject() || mState == CharacterState::Magent || mState == CharacterState::New) return;
    if (Vector2::Distance(Vector2(_pos), Vector2(transform()->position())) > hub->sortDist * hub->screenselectScale) {
        // The old routine must stop first, or two of them would both write mNewRandPos.
        StopRoutine(mMovementCol);
        mMovementCol = StartRoutine(PlayMainMovenetTargetCal(_pos));
    } else {
        SetLookDir(ObjectDir::Left, false);
    }
}

// Call this after sortingUnit has been cleared; while it is still set, nothing happens.
void ObjectControllor::SetSortEnd() {
    if (DataManager::Instance()->sortingUnit) return;
    StopRoutine(mMovementCol);
    mMovementCol = StartRoutine(PlayMainMovenetCal());
}

// --- map cell and draw order ---------------------------------------------------------------------------------

void ObjectControllor::SetUpdatePos() { SetUpdatePos(Registry(), false); }

void ObjectControllor::SetUpdatePos(ObjectManager* _om, bool _battleGoesOn) {
    // Heroes get a draw order but do not report a map cell.
    if (isHero) {
        SetZSort();
        return;
    }
    // Fixed units and bosses skip both the cell and the draw order. The battle-end query runs only
    // when the caller has not vouched for it.
    if (!isNotTower || isBoss || (!_battleGoesOn && IsBattleEnded())) return;
    if (_om) _om->UpdateObjectPos(GetObjectIdx(), transform()->position(), mMapOeffset, mAI_Type);
    SetZSort();
}

void ObjectControllor::SetZSort() {
    auto* c = clip.get();
    if (!c) return;
    float h = isFly ? 2.0f : 0.0f;
    // Lower units get a larger order: with mSortCol 5 and y = 2 the result is 5 - 200 = -195. A
    // flying unit is sorted 2 units lower, so at y = 3 it ranks like a walking one at y = 1.
    c->sortingOrder = mSortCol - static_cast<int>(std::trunc((transform()->position().y - h) * 100.0f));
}

// --- facing --------------------------------------------------------------------------------------------------

void ObjectControllor::SetLookDir(ObjectDir _dir, bool rotHpguage) {
    mObjectDir = _dir;
    // Facing left is a half turn about the vertical axis. The gauge's own turn depends on
    // rotHpguage alone; on a unit facing left, true cancels the parent's turn.
    transform()->SetLocalEulerAngles(_dir == ObjectDir::Right ? Vector3(0, 0, 0) : Vector3(0, 180, 0));
    if (engine::Transform* g = HpGuageTransform())
        g->SetLocalEulerAngles(rotHpguage ? Vector3(0, 180, 0) : Vector3(0, 0, 0));
}

void ObjectControllor::SetPosOnMouse() {
    if (mState == CharacterState::Magent) return;
    // A touch takes precedence over the mouse. The point is clamped to the screen, then 100 pixels
    // make one unit, so x = 250 becomes 2.5.
    Vector2 p = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
    float x = std::clamp(p.x, 0.0f, static_cast<float>(engine::Screen::width - 1));
    float y = std::clamp(p.y, 0.0f, static_cast<float>(engine::Screen::height - 1));
    transform()->SetPosition(Vector3(x / 100.0f, y / 100.0f, 0));
}

void ObjectControllor::SetChangeMapPos() {
    if (isHero || !isNotTower || isBoss || IsBattleEnded()) return;
    if (ObjectManager* om = Registry())
        om->ChangeMapSelectObjectPos(GetObjectIdx(), transform()->position(), mMapOeffset, mAI_Type);
    // The unit turns round after its new cell is registered, and the gauge is set back to its
    // unrotated angle.
    SetLookDir(mObjectDir == ObjectDir::Left ? ObjectDir::Right : ObjectDir::Left, false);
    SetZSort();
}

// --- shakes --------------------------------------------------------------------------------------------------

void ObjectControllor::SetShakePosX(float _power, Vector3 _initLockPos) {
    SetShakePos(ShakeAxis::X, _power, _initLockPos);
}
void ObjectControllor::SetShakePosY(float _power, Vector3 _initLockPos) {
    SetShakePos(ShakeAxis::Y, _power, _initLockPos);
}
void ObjectControllor::SetShakePosXY(float _power, Vector3 _initLockPos) {
    SetShakePos(ShakeAxis::XY, _power, _initLockPos);
}

void ObjectControllor::SetShakePos(ShakeAxis _axis, float _power, Vector3 _initLockPos) {
    Vector3 own = transform()->position();
    Vector3 rest = own;
    // A zero vector means the unit rests where it is, and a single zero component is filled from
    // its own position: (3, 0, 0) for a unit at (1, 2, 0) gives (3, 2, 0).
    if (!(_initLockPos == Vector3(0, 0, 0))) {
        rest = _initLockPos;
        if (rest.x == 0) rest.x = own.x;
        if (rest.y == 0) rest.y = own.y;
        if (rest.z == 0) rest.z = own.z;
    }
    mStandardPos = rest;
    transform()->SetPosition(rest);
    // A stopped shake never reaches its closing reset, so the rest position is applied above,
    // before the new shake starts.
    StopRoutine(shakeCol);
    mIsShaking = true;
    shakeCol = StartRoutine(ShakeCol(_axis, _power));
}

Routine ObjectControllor::ShakeCol(ShakeAxis _axis, float _power) {
    float y0 = transform()->position().y;
    co_await NextFrame();
    Vector3 rest = mStandardPos;
    transform()->SetPosition(rest);
    float p = _power;
    while (p > 0 && DataManager::Instance()->gamePlaying) {
        // The strength falls by the full _power each second, so a shake lasts about one second
        // whatever its power. It ends early when play stops, and still returns to the rest
        // position.
        p -= _power * engine::Time::deltaTime;
        // The position is read afresh each frame, so a shake along one axis keeps movement made
        // along the other until the final reset.
        Vector3 pos = transform()->position();
        if (_axis == ShakeAxis::X) {
            pos.x = rest.x + engine::Random::insideUnitCircle().x * p;
        } else if (_axis == ShakeAxis::Y) {
            pos.y = y0 + engine::Random::insideUnitCircle().y * p;
        } else {
            pos.x = rest.x + engine::Random::insideUnitCircle().x * p;
            pos.y = rest.y + engine::Random::insideUnitCircle().y * p;
        }
        transform()->SetPosition(pos);
        co_await NextFrame();
    }
    transform()->SetPosition(rest);
    mIsShaking = false;
}

// --- hidden wait before showing ------------------------------------------------------------------------------

void ObjectControllor::ObjectWaitView(float _time) { StartRoutine(ObjectWaitViewCol(_time, false, Vector3(), 0)); }

void ObjectControllor::ObjectWaitView(float _time, Vector3 _pos, int _idx) {
    StartRoutine(ObjectWaitViewCol(_time, true, _pos, _idx));
}

Routine ObjectControllor::ObjectWaitViewCol(float _time, bool _move, Vector3 _pos, int _idx) {
    // The unit is hidden by drawing it far behind everything near the usual orders, not by
    // switching it off.
    if (auto* c = clip.get()) c->sortingOrder = -15000;
    co_await Seconds(_time);
    if (_move) transform()->SetPosition(Vector3(_pos.x, _pos.y, 0));
    // Must follow the move, because the draw order is computed from the new height.
    SetZSort();
    if (_move) mMapOeffset = static_cast<float>(_idx);
}
