/*
 * Runs a unit's life as a state machine. FSMMain starts the routine named after mState and waits
 * for it; SetState only changes mState, and the running body notices this at its next check and
 * returns, which lets the loop start the next one. Idle schedules AttackWait, which searches for
 * an enemy and chooses between attacking, walking and idling. EndAllCal sets mDeadChactor, after
 * which SetState refuses further changes. Fades run beside the states and destroy the unit only if
 * mDestroyPossible is set.
 */
#include <cmath>
#include "objects/FieldEvents.h"
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector3;
using LoopMode = engine::AnimationClipPlayer::LoopMode;

namespace {
// StartRoutine finds the body by this text, so each name must match its routine exactly. A value
// outside the enum falls back to Idle.
const char* StateRoutineName(CharacterState _state) {
    switch (_state) {
    case CharacterState::Idle:
        return "Idle";
    case CharacterState::Magent:
        return "Magent";
    case CharacterState::New:
        return "New";
    case CharacterState::Run:
        return "Run";
    case CharacterState::Attack1:
        return "Attack1";
    case CharacterState::Dead:
        return "Dead";
    }
    return "Idle";
}
} // namespace

// Without a hub or a field, or outside the two battle scenes, the battle counts as not ended.
bool ObjectControllor::IsBattleEnded() {
    if (!DataManager::IsAble()) return false;
    DataManager* hub = DataManager::Instance();
    if (hub->stageCurrent != StageCurrent::PlayBattle && hub->stageCurrent != StageCurrent::PlayBattleTest)
        return false;
    FieldEvents* field = hub->Field();
    return field && field->IsGameEnd();
}

// --- the loop ----------------------------------------------------------------------------------------------

Routine ObjectControllor::FSMMain() {
    while (true) {
        long started = engine::Time::frameCount;
        engine::RoutineHandle body = StartRoutine(StateRoutineName(mState));
        // A body may already have finished inside StartRoutine, in which case there is nothing to
        // wait for.
        if (body.IsRunning()) co_await body;
        // A body that ended in the frame it began must not restart in that frame again.
        if (engine::Time::frameCount == started) co_await NextFrame();
    }
}

void ObjectControllor::SetState(CharacterState _newState) {
    SetAniSpeed(1);
    // The animation speed is reset even for a dead unit, but its state is frozen. The Dead body
    // calls EndAllCal itself, after mState has already changed.
    if (mDeadChactor) return;
    if (auto* c = ctrl.get()) c->SetLoopMode(LoopMode::Loop);
    mState = _newState;
    SetUpdatePos();
    StartRoutine(ChangeAni());
}

Routine ObjectControllor::ChangeAni() {
    co_await NextFrame();
    // The loop mode is whatever the state body chose by now (a single swing plays once).
    if (auto* c = ctrl.get()) c->Play(_idleSequences[static_cast<int>(mState)], c->loopMode());
}

// Run and Magent refer to this method by name through Invoke and CancelInvoke, so renaming it
// means changing those strings too.
void ObjectControllor::InitObjectState() {
    if (mDeadChactor) return;
    SetTarget(nullptr);
    SetState(CharacterState::Idle);
}

// --- state bodies ------------------------------------------------------------------------------------------

Routine ObjectControllor::Idle() {
    co_await NextFrame();
    DataManager* hub = DataManager::Instance();
    if (IsMainOrIncomeScene()) {
        // Stopping the previous wander routine keeps a single one in charge of mNewRandPos.
        StopRoutine(mMovementCol);
        co_await NextFrame();
        if (!hub->sortingUnit) mMovementCol = StartRoutine(PlayMainMovenetCal());
    } else if (IsBattleScene()) {
        if (mState == CharacterState::Idle) {
            co_await NextFrame();
            while (true) {
                if (mDeadChactor) break;
                ObjectControllor* target = mEnemyObject.get();
                // A monster waits here frame by frame while its wall stands, then drops the target
                // and walks on.
                if (mAI_Type == AI_Type::Enemy && target && target->isWall) {
                    if (!target->IsDead()) {
                        co_await NextFrame();
                        continue;
                    }
                    SetTarget(nullptr);
                    SetState(CharacterState::Run);
                    break;
                }
                // Ice cancels the pending attack and stops the clip, then checks again each frame.
                // Once it ends, the clip plays again and the attack wait is scheduled afresh
                // below.
                if (IsMagicIce()) {
                    CancelInvoke("AttackWait");
                    if (auto* c = clip.get()) c->Stop();
                    co_await NextFrame();
                    if (mState != CharacterState::Idle) break;
                    continue;
                }
                if (magic)
                    if (auto* c = clip.get()) c->Play();
                break;
            }
        }
        // A faster attack shortens the wait in proportion: 1.5 seconds at an initial speed of 1
        // becomes 0.75 at a speed of 2.
        if (mFirstAttack && !mDeadChactor) Invoke("AttackWait", mAttackWaitTime * (mInitAttackSpeed / mAttackSpeed));
    }
    // Keeps the body alive until the state changes; returning early would make FSMMain start Idle
    // again and reschedule the attack.
    while (true) {
        if (mDeadChactor) co_return;
        if (IsBattleScene() && GameEndCheck()) co_return;
        if (mState != CharacterState::Idle) co_return;
        co_await NextFrame();
    }
}

Routine ObjectControllor::Magent() {
    co_await NextFrame();
    // Run may have scheduled a return to Idle, which would otherwise interrupt the flight to the
    // centre.
    if (DataManager::Instance()->stageCurrent == StageCurrent::PlayMain) CancelInvoke("InitObjectState");
    co_await NextFrame();
    engine::Vector2 center = DataManager::Instance()->centerPos;
    SetLookDir(transform()->position().x > center.x ? ObjectDir::Left : ObjectDir::Right, false);
    co_await NextFrame();
    engine::DOMove(transform(), Vector3(center.x, center.y, 0), mMagentTime).SetEase(engine::Ease::InOutBack);
    // Waits exactly as long as the tween runs, so the unit is destroyed on arrival.
    co_await Seconds(mMagentTime);
    engine::GameObject::Destroy(gameObject());
}

Routine ObjectControllor::New() {
    if (auto* c = clip.get()) c->sortingOrder = -15000;
    // The new unit stays hidden for mMagentTime, the same span a Magent unit needs to reach the
    // centre.
    co_await Seconds(mMagentTime);
    SetZSort();
    DataManager* hub = DataManager::Instance();
    float x = engine::Random::Range(0.25f, 0.75f) * hub->rightTopPos.x;
    float y = engine::Random::Range(hub->leftBottomPos.y, hub->rightTopPos.y);
    engine::DOJump(transform(), Vector3(x, y, transform()->position().z), 1.5f, 2, mJumpTime)
        .SetEase(engine::Ease::Flash);
    // Idle may start only after the jump has ended, or walking and the tween would both set the
    // position.
    co_await Seconds(mJumpTime);
    SetState(CharacterState::Idle);
}

Routine ObjectControllor::Run() {
    co_await NextFrame();
    SetAniSpeed(mSpeed);
    DataManager* hub = DataManager::Instance();
    if (IsMainOrIncomeScene() && !hub->sortingUnit)
        Invoke("InitObjectState", engine::Random::Range(0.5f, 2.0f) / mSpeed);
    while (mState == CharacterState::Run) {
        if (mDeadChactor) co_return;
        // This check comes before the move and justifies passing true to MoveObject below.
        if (GameEndCheck()) co_return;
        // Fixed units and bosses do not walk, so they fall back to Idle.
        if (!isNotTower || isBoss) {
            SetState(CharacterState::Idle);
            co_return;
        }
        MoveObject(true);
        if (gameObject()->IsDestroying()) co_return;
        co_await NextFrame();
    }
}

Routine ObjectControllor::Dead() {
    // Runs first, so pending invokes cannot pull the unit out of Dead and attachments are cleared
    // before the first wait.
    EndAllCal();
    co_await NextFrame();
    if (auto* c = ctrl.get()) {
        c->SetLoopMode(LoopMode::Once);
        // The listener may fire after the unit is gone, so it holds a Ref and tests it instead of
        // capturing this.
        engine::Ref<ObjectControllor> self(this);
        int id = 0;
        id = c->AddStoppedListener([self]() {
            if (self) self->mDestroyPossible = true;
        });
        (void)id;
    }
    DataManager* hub = DataManager::Instance();
    if (hub->stageCurrent == StageCurrent::PlayBattle) {
        // DropItem sorts out for itself who pays, so it is called for both sides; only the
        // player's side reports a loss to the field.
        DropItem(true);
        if (mAI_Type != AI_Type::Enemy)
            if (FieldEvents* field = hub->Field()) field->OnAllyDead(mModelNum);
    }
    // The argument is alpha lost per second, so a full fade takes about 1.33 seconds, while the
    // loop below destroys the unit after one.
    FadeOut(0.75f);
    while (mState == CharacterState::Dead) {
        co_await Seconds(1.0f);
        if (gameObject() && !gameObject()->IsDestroying()) {
            engine::GameObject::Destroy(gameObject());
            co_return;
        }
    }
}

// --- cool-down ---------------------------------------------------------------------------------------------

void ObjectControllor::AttackWait() {
    if (GameEndCheck()) return;
    AttackAbleCheck();
}

void ObjectControllor::AttackAbleCheck() {
    if (mDeadChactor) return;
    ObjectManager* om = DataManager::Instance()->objectManager.get();
    bool oneTeamGone = !om || om->IsOneTeamAllDead();
    if (oneTeamGone || !SearchEnemy(GetAttackLength())) {
        // With nobody in reach, a mobile unit walks on, while fixed units and bosses go to Idle.
        SetState((!isNotTower || isBoss) ? CharacterState::Idle : CharacterState::Run);
        return;
    }
    ObjectControllor* target = mEnemyObject.get();
    if (target && target->isWall && mAI_Type == AI_Type::Enemy)
        SetState(CharacterState::Idle);
    else
        SetState(CharacterState::Attack1);
}

// --- ends --------------------------------------------------------------------------------------------------

bool ObjectControllor::CheckAttackEnd() {
    if (!mDeadChactor) return false;
    CancelInvoke("InitObjectState");
    SetState(CharacterState::Dead);
    return true;
}

// Not a plain query: when the battle is over it also destroys the unit, so a caller must stop at
// once on true.
bool ObjectControllor::GameEndCheck() {
    if (!IsBattleEnded()) return false;
    if (mState == CharacterState::Idle) EndAllCal();
    engine::GameObject::Destroy(gameObject());
    return true;
}

void ObjectControllor::EndAllCal() {
    // Makes repeated calls harmless: the clean-up runs once, on the first call.
    if (mDeadChactor) return;
    mDeadChactor = true;
    StopRoutine("DotDamageCol");
    CancelInvoke("InitObjectState");
    CancelInvoke("AttackWait");
    if (IsBattleScene()) ClearBattleAttachments();
}

// Lets a PvP unit fade away without passing through Dead. mDestroyPossible must be set before the
// fade ends, because FadeOutCol reads it to decide whether to destroy the unit.
void ObjectControllor::EndPvpDestoryObject() {
    if (!DataManager::IsAble() || DataManager::Instance()->gameMode != GameMode::Pvp) return;
    mDestroyPossible = true;
    mDeadChactor = true;
    FadeOut(0.7f);
}

// --- fades -------------------------------------------------------------------------------------------------

void ObjectControllor::FadeIn(float _time) {
    // Restarting stops the earlier fade of the same kind, so two do not add up to double speed.
    StopRoutine(fadeInCol);
    fadeInCol = StartRoutine(FadeInCol(_time));
}

void ObjectControllor::FadeOut(float _time) {
    StopRoutine(fadeOutCol);
    fadeOutCol = StartRoutine(FadeOutCol(_time));
}

Routine ObjectControllor::FadeInCol(float _rate) {
    while (clip && clip->tint.a < 1) {
        clip->tint = engine::Color::white().WithAlpha(clip->tint.a + _rate * engine::Time::deltaTime);
        co_await NextFrame();
    }
    // The last step can overshoot 1, so the tint is set to exact white at the end.
    if (clip) clip->tint = engine::Color::white();
}

Routine ObjectControllor::FadeOutCol(float _rate) {
    while (clip && clip->tint.a > 0) {
        // _rate is alpha per second: 0.7 takes a full tint to nothing in about 1.43 seconds.
        clip->tint = engine::Color::white().WithAlpha(clip->tint.a - _rate * engine::Time::deltaTime);
        co_await NextFrame();
    }
    if (clip) clip->tint = engine::Color::white().WithAlpha(0);
    // Without the flag the unit stays in the scene, merely invisible.
    if (mDestroyPossible) engine::GameObject::Destroy(gameObject());
}
