/*
 * Holds what standing units share: clip changes behind a flag, the aim of shots that cross the
 * map, the shooting attack loop and the death sequence. ChangeAni uses up mChangeAniAble and
 * starts the clip a frame later, so callers set the flag first. ShotAttack keeps the timing and
 * leaves the shot itself to Fire. A dying unit is destroyed only after both its clip has stopped
 * and a fade has ended, in either order.
 */
#include "units/StandingUnit.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "hub/DataManagerRules.h"
#include "objects/FieldEvents.h"
#include "objects/Magic.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectManager.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;

// A map length of 60 over a mapNum of 3 gives 60 / 3 * 0.42 = 8.4. A mapNum below 1 counts as 1 to
// avoid dividing by zero, and without an object manager the result is 0.
float StandingUnit::CrossTravelTime() {
    DataManager* hub = DataManager::Instance();
    ObjectManager* om = hub->objectManager.get();
    const float length = om ? om->GetMapLengthX() : 0.0f;
    return length / static_cast<float>(std::max(hub->mapNum, 1)) * 0.42f;
}

// Aims one map width past the target so that the shot crosses the field: with a width of 20 and a
// target at x 5, an ally aims at 25 and an enemy at -15.
engine::Vector2 StandingUnit::CrossAim(const ObjectControllor* _target, float _y) const {
    MapSelecter* map = DataManager::Instance()->mapSelecter.get();
    const float across = map ? map->mapSize.x : 0.0f;
    const float x = _target ? _target->transform()->position().x : transform()->position().x;
    return {x + (mAI_Type == AI_Type::Ally ? across : -across), _y};
}

void StandingUnit::ChangeAni(const std::string& _name, LoopMode _mode) { ChangeAni(ctrl.get(), _name, _mode); }

void StandingUnit::ChangeAni(engine::AnimationClipPlayer* _player, const std::string& _name, LoopMode _mode) {
    // A refused request is dropped, not queued.
    if (!DataManager::Instance()->gamePlaying || !mChangeAniAble) return;
    mChangeAniAble = false;
    StartRoutine(ChangeAniCal(engine::Ref<engine::AnimationClipPlayer>(_player), _name, _mode));
}

// The name and the Ref are taken by value because the routine resumes after the caller has
// returned; the player may be gone by then.
Routine StandingUnit::ChangeAniCal(engine::Ref<engine::AnimationClipPlayer> _player, std::string _name,
                                   LoopMode _mode) {
    co_await NextFrame();
    if (auto* p = _player.get()) {
        p->Play(_name, _mode);
        p->SetLoopMode(_mode);
    }
}

void StandingUnit::LogBossWave(int _hits, double _hpLost) const {
    const std::string who = gameObject() ? gameObject()->name : std::string();
    if (_hits == 0) {
        engine::Log::Info("보스 파도 공격 빗나감: " + who);
        return;
    }
    char lost[32];
    std::snprintf(lost, sizeof lost, "%.0f", _hpLost);
    engine::Log::Info("보스 파도 공격 명중: " + who + " " + std::to_string(_hits) + "기, 잃은 HP " + lost);
}

void StandingUnit::ReportBoardHit(Orvanta _orvanta, bool _isHypnosis, int _attackModelNum, double _dmg) const {
    DataManager* hub = DataManager::Instance();
    // Only hits on an enemy unit count, and only when they carry a model number, come from the
    // hub's current side and are not made under hypnosis.
    if (_attackModelNum == -1 || mAI_Type != AI_Type::Enemy || _orvanta != hub->GetOrvanta() || _isHypnosis) return;
    // A huge hit saturates instead of wrapping.
    if (FieldEvents* field = hub->Field())
        field->OnEnemyDamaged(_attackModelNum, static_cast<long>(rules::SaturatingInt64(std::trunc(_dmg))));
}

void StandingUnit::DestroyWhenStopped(engine::AnimationClipPlayer* _player) {
    if (!_player) return;
    engine::Ref<StandingUnit> self(this);
    _player->AddStoppedListener([self]() {
        if (StandingUnit* u = self.get()) u->MarkDestroyable();
    });
}

void StandingUnit::MarkDestroyable() {
    mDestroyPossible = true;
    TryDestroy();
}

void StandingUnit::MarkFaded() {
    mFaded = true;
    TryDestroy();
}

// Safe to reach repeatedly, as with a unit that runs several fades: an object already being
// destroyed is left alone.
void StandingUnit::TryDestroy() {
    if (!mDestroyPossible || !mFaded) return;
    engine::GameObject* g = gameObject();
    if (g && !g->IsDestroying()) engine::GameObject::Destroy(g);
}

void StandingUnit::DeathFade(float _rate, engine::AnimationClipPlayer* _player) {
    StartRoutine(DeathFadeCol(engine::Ref<engine::AnimationClipPlayer>(_player ? _player : clip.get()), _rate));
}

// From full opacity a rate of 0.75 takes about 1.33 seconds. A missing player still counts as
// faded, so it does not hold up the destruction.
Routine StandingUnit::DeathFadeCol(engine::Ref<engine::AnimationClipPlayer> _player, float _rate) {
    while (_player && _player->tint.a > 0) {
        _player->tint = engine::Color::white().WithAlpha(_player->tint.a - _rate * engine::Time::deltaTime);
        co_await NextFrame();
    }
    if (_player) _player->tint = engine::Color::white().WithAlpha(0);
    MarkFaded();
}

void StandingUnit::RequestSummon(int _kind) {
    DataManager* hub = DataManager::Instance();
    hub->SummonMonster(_kind, hub->GetOrvanta(), 1);
}

Routine StandingUnit::SummonMonster() {
    DataManager* hub = DataManager::Instance();
    const int count = hub->GetCalSummonMonsterSummonNum(hub->GetCurBagicStageNum(1));
    co_await NextFrame();
    for (int i = 0; i < count && !IsDead(); ++i) {
        RequestSummon(DataManager::Instance()->GetCalSelectSummonMonsterNum());
        // Spreads a large batch over frames: 12 monsters come as 6, then 5, then 1. Death in
        // between ends the batch.
        if (i > 0 && i % 5 == 0) co_await NextFrame();
    }
}

bool StandingUnit::BattleSceneEndCheck() { return IsBattleScene() && GameEndCheck(); }

// --- the shooting kinds' attack ---------------------------------------------------------------------------------

void StandingUnit::OpenAttack(const char* _ani) {
    SetAniSpeed(mAttackSpeed);
    if (_ani) {
        mChangeAniAble = true;
        ChangeAni(_ani, LoopMode::Once);
        mAttackable = true;
    }
    // With an end time, the invoked InitObjectState closes the attack; without one, the clip plays
    // out once and ShotAttack ends when it stops.
    if (attackAniEndTime != 0)
        Invoke("InitObjectState", attackAniEndTime);
    else if (auto* c = ctrl.get())
        c->SetLoopMode(LoopMode::Once);
}

// _target must not be null. The timer is cancelled before the direct call so that InitObjectState
// does not run a second time for this attack.
void StandingUnit::RetargetOrRestart(ObjectControllor* _target) {
    if (!_target->IsDead() || SearchEnemy(GetAttackLength())) return;
    if (attackAniEndTime != 0) CancelInvoke("InitObjectState");
    InitObjectState();
}

Routine StandingUnit::ShotAttack() {
    co_await NextFrame();
    OpenShotAttack();
    while (true) {
        if (mState != CharacterState::Attack1) co_return;
        if (GameEndCheck()) co_return;
        auto* c = clip.get();
        if (!mAttackable && !(c && c->IsPlaying())) {
            if (!IsDead()) SetState(CharacterState::Idle);
            co_return;
        }
        if (mAttackable)
            co_await Seconds(attackDmgWaitTime);
        else
            co_await NextFrame();
        // Here Fire runs the whole round itself and ends the attack by setting mShotAttackOver,
        // which is why the flag is cleared first.
        if (!AimsBeforeFire()) {
            mShotAttackOver = false;
            co_await Fire();
            if (mShotAttackOver) co_return;
            continue;
        }
        if (AttackEndsBeforeAim()) co_return;
        ObjectControllor* t = mEnemyObject.get();
        if (!t) continue;
        if (mAI_Type == AI_Type::Ally)
            if (FieldEvents* field = DataManager::Instance()->Field()) field->OnAttackSound(false);
        RetargetOrRestart(t);
        co_await NextFrame();
        if (AttackEndsAfterAim()) co_return;
        // Checked again, since the target or the unit may have died or gone during the frame.
        if (!mEnemyObject.get() || IsDead() || !mAttackable) continue;
        co_await Fire();
    }
}

Routine StandingUnit::FallAndFade(const char* _ani, bool _stopLoop) {
    EndAllCal();
    co_await NextFrame();
    mChangeAniAble = true;
    ChangeAni(_ani, LoopMode::Once);
    // The new clip starts a frame later, so this acts on the one still playing and lets a looping
    // clip end.
    if (_stopLoop)
        if (auto* c = ctrl.get()) c->SetLoopMode(LoopMode::Once);
    DestroyWhenStopped(ctrl.get());
    DropItem(true);
    DeathFade(0.75f);
    if (Magic* m = magic.get()) m->AllBuffDelete();
    while (mState == CharacterState::Dead)
        co_await NextFrame();
}
