/*
 * Drives the income workers, each in a cycle that ends with a payment to the hub. WalkIn drops a
 * worker onto the field and hands it to Idle. A walking worker picks a target in Idle, steps to it
 * in Run and works in Attack1, with the target kept in mNewRandPos; the Stone one is paid when it
 * is back at the statue, the Middle one at its catch. The Modern worker stays where it lands and
 * repeats a countdown inside Idle. The state loops watch mState, so a state change is what passes
 * control on.
 */
#include "units/IncomeWorkers.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/Guage.h"
#include "objects/ObjectManager.h"
#include "units/IncomeDropOff.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector2;
using engine::Vector3;

namespace {

DataManager* Hub() { return DataManager::Instance(); }

bool InIncomeScene() { return Hub()->stageCurrent == StageCurrent::PlayIncome; }

bool InsideField(Vector3 _pos) {
    ObjectManager* om = Hub()->objectManager.get();
    return om && om->MapRangeInPosCheck(_pos);
}

Vector3 Normalized(Vector3 _v) {
    const float len = std::sqrt(_v.x * _v.x + _v.y * _v.y + _v.z * _v.z);
    return len > 0 ? Vector3(_v.x / len, _v.y / len, _v.z / len) : Vector3(0, 0, 0);
}

// A random point of the walking area at height _z.
Vector3 RandomFieldPoint(float _z) {
    DataManager* hub = Hub();
    return {engine::Random::Range(hub->leftBottomPos.x, hub->rightTopPos.x),
            engine::Random::Range(hub->leftBottomPos.y, hub->rightTopPos.y), _z};
}

// The paying kind of a Middle or Modern take: coin 99 - d - s %, dia d + 0.45 %, stone the rest.
ItemKind DrawIncomeKind(float _diaPercent, float _stonePercent) {
    // With 5 for dia and 10 for stone the call gets 84 and 5.45, which leaves 10.55 for stone.
    return Hub()->GetWhatItemCoinDiaStone(99 - _diaPercent - _stonePercent, _diaPercent + 0.45f);
}

constexpr int kIncomeRewardBox = static_cast<int>(EffectName::IncomeRewardBox);

} // namespace

// --- shared ---------------------------------------------------------------------------------------------

void IncomeWorker::InitValue(Orvanta _orvanta) {
    ObjectControllor::InitValue(_orvanta);
    if (Guage* g = mHpGuage.get()) g->gameObject()->SetActive(false);
}

void IncomeWorker::SetState(CharacterState _newState) { StoreState(_newState); }

void IncomeWorker::StartViewObject(bool _isShadowView) {
    // Works once per worker. WalkIn calls it with false, so a later call with true from Idle
    // returns here, and the shadow then depends on WalkIn's own flag.
    if (isStartInit) return;
    if (_isShadowView)
        if (auto* s = shadow.get()) s->SetActive(true);
    isStartInit = true;
    if (auto* c = clip.get()) c->tint = engine::Color::white();
}

Routine IncomeWorker::WalkIn(const char* _clip, bool _landOnSpawn, bool _showShadow) {
    co_await NextFrame();
    // The spawn point has to be read before the worker is lifted 5 units above it, because the
    // drop ends there and the jump starts from it.
    const Vector3 p = transform()->position();
    mChangeAniAble = true;
    ChangeAni(_clip, LoopMode::Loop);
    transform()->SetPosition(p + Vector3(engine::Random::Range(-1.0f, 1.0f), 5, 0));
    co_await NextFrame();
    StartViewObject(false);
    FadeIn(0.2f);
    co_await NextFrame();
    engine::DOMove(transform(), p, mMagentTime).SetEase(engine::Ease::Flash);
    co_await Seconds(mMagentTime);
    Vector3 land = p;
    if (!_landOnSpawn) {
        DataManager* hub = Hub();
        // The landing x stays within 7 units of the spawn point and inside the field: from 2, with
        // a draw of 7 and a right edge at 6, the 9 becomes 6.
        land.x = std::clamp(p.x + engine::Random::Range(-7.0f, 7.0f), hub->leftBottomPos.x, hub->rightTopPos.x);
        land.y = engine::Random::Range(hub->leftBottomPos.y, hub->rightTopPos.y);
        land.z = 0;
    }
    // A tween does not hold the routine up, so each one is followed by a wait of its own length;
    // the shadow and the Idle state come only after the landing.
    engine::DOJump(transform(), land, 1.5f, 2, mJumpTime).SetEase(engine::Ease::Flash);
    co_await Seconds(mJumpTime);
    if (_showShadow)
        if (auto* s = shadow.get()) s->SetActive(true);
    SetZSort();
    SetState(CharacterState::Idle);
}

bool IncomeWorker::StepToward(float _speed, Vector3 _pos, float _arrive) {
    const Vector3 at = transform()->position();
    const Vector3 d = Normalized(_pos - at);
    SetLookDir(d.x > 0 ? ObjectDir::Right : ObjectDir::Left, true);
    // The step is worked out before the arrival test but applied only while the worker is farther
    // away than _arrive. On arrival it stays put, and the callers use mNewPos to see whether the
    // place is inside the field. The test compares squares and leaves z out.
    mNewPos = at + d * (_speed * engine::Time::deltaTime);
    const float dx = _pos.x - at.x, dy = _pos.y - at.y;
    if (dx * dx + dy * dy > _arrive * _arrive) {
        transform()->SetPosition(mNewPos);
        SetUpdatePos();
        return false;
    }
    return true;
}

void WalkingIncomeWorker::InitValue(Orvanta _orvanta) {
    IncomeWorker::InitValue(_orvanta);
    mMoveSpeed *= Hub()->screenselectScale;
}

Routine WalkingIncomeWorker::Idle() {
    co_await NextFrame();
    // Has to run before the target search: the Stone worker's hook flips mRetunObject, which the
    // search reads to choose between statue and field.
    OnIdleStart();
    co_await NextFrame();
    StartRoutine(PlayIncomeMainMovenetCal());
    while (mState == CharacterState::Idle)
        co_await NextFrame();
}

Routine WalkingIncomeWorker::Run() {
    co_await NextFrame();
    mChangeAniAble = true;
    ChangeAni(RunClip(), LoopMode::Loop);
    while (mState == CharacterState::Run) {
        MoveTarget(mMoveSpeed, mNewRandPos);
        co_await NextFrame();
    }
}

// --- Stone ----------------------------------------------------------------------------------------------

void StoneIncomeRobot1::SetUpUnit() {
    ObjectControllor::SetUpUnit();
    if (engine::GameObject* o = engine::GameObject::FindWithTag("stoneStatue"))
        stoneStatueObject = o->GetComponent<IncomeDropOff>();
}

void StoneIncomeRobot1::OnIdleStart() {
    // mRetunObject still describes the trip just finished: true means the worker is back at the
    // statue and gets paid. Otherwise a draw of 0 to 4 out of 0 to 999 leaves a reward box, a
    // chance of 0.5 %. A worker not yet shown gets neither.
    if (isStartInit) {
        if (mRetunObject) {
            GetMoeny();
        } else if (engine::Random::Range(0, 1000) <= 4) {
            const float side = mObjectDir == ObjectDir::Right ? 0.6f : -0.6f;
            const Vector3 at = transform()->position();
            Hub()->CreateEffect(kIncomeRewardBox, 0, Vector2(at.x + side, at.y), false, 1);
        }
    }
    StartViewObject(true);
    // Turns the trip round: after a delivery out to the field, after work back to the statue.
    mRetunObject = !mRetunObject;
}

Routine StoneIncomeRobot1::PlayIncomeMainMovenetCal() {
    co_await NextFrame();
    if (!InIncomeScene()) co_return;
    while (mState == CharacterState::Idle) {
        IncomeDropOff* statue = stoneStatueObject.get();
        // Without a statue no target can be chosen, so the search ends and the worker stays idle.
        if (!statue) co_return;
        const float z = transform()->position().z;
        Vector3 target;
        if (mRetunObject) {
            const Vector3 r = statue->GetRetunPos();
            target = Vector3(r.x, r.y, z) + statue->AddCalPos(r);
        } else {
            target = RandomFieldPoint(z);
            // never a work spot within reach of the statue
            if (statue->GetReturningAble(target)) {
                co_await NextFrame();
                continue;
            }
        }
        co_await NextFrame();
        if (InsideField(target) && mState == CharacterState::Idle) {
            mNewRandPos = target;
            SetState(CharacterState::Run);
            co_return;
        }
        co_await NextFrame();
    }
}

void StoneIncomeRobot1::MoveTarget(float _speed, Vector3 _pos) {
    if (!StepToward(_speed, _pos, 0.5f)) return;
    if (InsideField(mNewPos)) {
        SetState(mRetunObject ? CharacterState::Idle : CharacterState::Attack1);
        return;
    }
    // arrived outside the field: head back in, toward the statue, as an outbound trip
    mRetunObject = false;
    // The target shifts by 1.5 units per frame until it lies more than 0.5 away, and then the
    // worker walks again.
    if (IncomeDropOff* statue = stoneStatueObject.get())
        mNewRandPos = mNewRandPos + Normalized(statue->GetRetunPos() - transform()->position()) * 1.5f;
}

Routine StoneIncomeRobot1::Attack1() {
    co_await NextFrame();
    mChangeAniAble = true;
    ChangeAni("work", LoopMode::Loop);
    Invoke("InitObjectState", engine::Random::Range(minTimeWork, maxTimeWork));
    while (mState == CharacterState::Attack1)
        co_await NextFrame();
}

Routine StoneIncomeRobot1::New() { return WalkIn("new", false, true); }

void StoneIncomeRobot1::GetMoeny() {
    Hub()->CalDiaIncomeStone(1);
    // The stone is added first so that the statue's texts can show the new amount; false skips
    // recomputing the thresholds.
    if (IncomeDropOff* statue = stoneStatueObject.get()) statue->UpdateGuage(false);
}

// --- Middle ---------------------------------------------------------------------------------------------

void MiddleIncomeRobot1::SetUpUnit() {
    ObjectControllor::SetUpUnit();
    if (auto* c = ctrl.get()) {
        // A repeated set-up would otherwise leave two listeners on the player. The lambda keeps a
        // plain this, so CleanUpUnit has to remove it before the worker goes away.
        if (mStopListener) c->RemoveStoppedListener(mStopListener);
        mStopListener = c->AddStoppedListener([this] { OnClipStopped(); });
    }
}

void MiddleIncomeRobot1::CleanUpUnit() {
    if (auto* c = ctrl.get(); c && mStopListener) c->RemoveStoppedListener(mStopListener);
    mStopListener = 0;
    ObjectControllor::CleanUpUnit();
}

void MiddleIncomeRobot1::OnClipStopped() {
    // The two flags tell which one-shot clip ended: after catch the worker moves on, after
    // fishing_1 it loops fishing_2 until the catch.
    if (mCatching) {
        mCatching = false;
        InitObjectState();
        return;
    }
    if (mFishStart) {
        mFishStart = false;
        mChangeAniAble = true;
        ChangeAni("fishing_2", LoopMode::Loop);
    }
}

Routine MiddleIncomeRobot1::PlayIncomeMainMovenetCal() {
    co_await NextFrame();
    if (!InIncomeScene()) co_return;
    while (mState == CharacterState::Idle) {
        const Vector2 scale = Hub()->screenScale;
        const Vector3 target = transform()->position() + Vector3(engine::Random::Range(-5.0f, 5.0f) * scale.x,
                                                                 engine::Random::Range(-5.0f, 5.0f) * scale.y, 1);
        co_await NextFrame();
        if (InsideField(target) && mState == CharacterState::Idle) {
            mNewRandPos = target;
            SetState(CharacterState::Run);
            co_return;
        }
    }
}

void MiddleIncomeRobot1::MoveTarget(float _speed, Vector3 _pos) {
    if (!StepToward(_speed, _pos, 0.25f)) return;
    if (InsideField(mNewPos)) {
        SetState(CharacterState::Attack1);
        return;
    }
    // The shift goes toward the middle of the field, since this worker has no statue to head for.
    const Vector2 c = Hub()->centerPos;
    mNewRandPos = mNewRandPos + Normalized(Vector3(c.x, c.y, 0) - transform()->position()) * 1.5f;
}

Routine MiddleIncomeRobot1::Attack1() {
    co_await NextFrame();
    mFishStart = true;
    mChangeAniAble = true;
    ChangeAni("fishing_1", LoopMode::Once);
    co_await Seconds(engine::Random::Range(minTimeWork, maxTimeWork));
    // Set before the clip starts so that its end is read as the end of the catch. The payment
    // follows 0.5 s after the clip is asked for.
    mCatching = true;
    mChangeAniAble = true;
    ChangeAni("catch", LoopMode::Once);
    co_await Seconds(0.5f);
    GetMoeny();
    // the end of the catch sends the worker off; until then it does not fish again
    while (mState == CharacterState::Attack1)
        co_await NextFrame();
}

Routine MiddleIncomeRobot1::New() { return WalkIn("new", false, false); }

void MiddleIncomeRobot1::GetMoeny() {
    DataManager* hub = Hub();
    const Vector3 at = transform()->position();
    const Vector2 a(at.x + (mObjectDir == ObjectDir::Right ? 1.6f : -1.6f), at.y);
    const ItemKind kind = DrawIncomeKind(hub->GetIncomeMiddleDiaPercent(0), hub->GetIncomeMiddleStonePercent(0));
    // The hub is credited first, so the payment does not depend on whether billBoardManager is
    // there to show the item.
    hub->CalDiaIncomeMiddle(kind, 1);
    if (BillBoardManager* f = hub->billBoardManager.get())
        f->CreateItem(kind, engine::BigInt(1), 0, a, DataManager::EffectOrder(a, true), true, false, 0, 1, 1);
    // Draws of 0, 1 and 2 out of 0 to 99 give a box, a chance of 3 %.
    if (engine::Random::Range(0, 100) <= 2) hub->CreateEffect(kIncomeRewardBox, 0, a, false, 1);
}

// --- Modern ---------------------------------------------------------------------------------------------

void ModernIncomeRobot1::SetUpUnit() {
    ObjectControllor::SetUpUnit();
    mCountTime = mGetMoneyTime;
}

Routine ModernIncomeRobot1::New() { return WalkIn("run", true, true); }

Routine ModernIncomeRobot1::Idle() {
    co_await NextFrame();
    StartViewObject(true);
    mChangeAniAble = true;
    ChangeAni("work", LoopMode::Loop);
    mCountTime = mGetMoneyTime;
    if (auto* t = countText.get()) t->SetEnabled(true);
    while (mState == CharacterState::Idle) {
        // With mGetMoneyTime at 10 the text shows 9 down to 0, one second each; the item is then
        // shown for 3 s and one more second follows the payment, so a round takes 14 s.
        if (mCountTime > 0) {
            mCountTime -= 1;
            if (auto* t = countText.get()) t->text = std::to_string(mCountTime);
            co_await Seconds(1.0f);
            continue;
        }
        DataManager* hub = Hub();
        const ItemKind kind = DrawIncomeKind(hub->GetIncomeModernDiaPercent(0), hub->GetIncomeModernStonePercent(0));
        if (auto* img = viewGetItemImg.get()) {
            img->sprite = kind == ItemKind::Coin ? coin : kind == ItemKind::Dia ? dia : stone;
            img->SetEnabled(true);
        }
        if (auto* t = countText.get()) t->SetEnabled(false);
        co_await Seconds(3.0f);
        // A worker that left Idle while the item was shown ends here unpaid. The kind was drawn
        // before the wait, so the payment matches the picture.
        if (mState != CharacterState::Idle) co_return;
        if (auto* img = viewGetItemImg.get()) img->SetEnabled(false);
        mCountTime = mGetMoneyTime;
        if (auto* t = countText.get()) {
            t->SetEnabled(true);
            t->text = std::to_string(mCountTime);
        }
        GetMoeny(kind);
        co_await Seconds(1.0f);
    }
}

void ModernIncomeRobot1::GetMoeny(ItemKind _select) { Hub()->CalDiaIncomeModern(_select, 1); }
