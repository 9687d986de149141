/*
 * Runs a legend hero from its arrival to its fade-out. Two kinds of routine work side by side: the
 * state bodies (Idle, Run, Attack1, Dead) move and pose the hero and leave their loops when mState
 * changes, while SelfUpdate ticks once per second and calls HeroStep for the aura or the skill.
 * InitValue has to come first, since it arms the leaving timer, starts SelfUpdate and adds the
 * clip listener. Aura heroes query the grids around them; skill heroes keep their counter in the
 * save record, not in the object.
 */
#include "units/HeroAlly.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/FieldEvents.h"
#include "objects/Guage.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectManager.h"
#include "save/LegendHeroInfoData.h"

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Vector3;

namespace {

constexpr int kHeroExitEffect = 37;
// How long a skill pose holds the hero before the next tick's wait begins.
constexpr float kPoseTime = 0.62f;
// A hero this far ahead of its side jumps back beside it.
constexpr float kCatchUpDistance = 6.0f;

DataManager* Hub() { return DataManager::Instance(); }

} // namespace

// --- set-up ------------------------------------------------------------------------------------------------

HeroAllyBase::HeroAllyBase() { RegisterHeroCalls(); }

// The copy takes over the particle list but not the listener id or the pose flags, which start at
// their defaults. With mStopListener at 0 its own InitValue adds a listener for it, and its
// destructor does not remove the one of the source.
HeroAllyBase::HeroAllyBase(const HeroAllyBase& _other) : ObjectControllor(_other), particleList(_other.particleList) {
    RegisterHeroCalls();
}

HeroAllyBase::~HeroAllyBase() {
    if (auto* c = ctrl.get(); c && mStopListener) c->RemoveStoppedListener(mStopListener);
}

void HeroAllyBase::RegisterHeroCalls() { RegisterInvoke("SetDead", &HeroAllyBase::SetDead); }

bool HeroAllyBase::InBattleOrTest() const { return IsBattleScene(); }

void HeroAllyBase::InitValue(Orvanta _orvanta) {
    ObjectControllor::InitValue(_orvanta);
    DataManager* hub = Hub();
    if (hub->stageCurrent == StageCurrent::PlayBattle) {
        float t = 0;
        if (mAI_Type != AI_Type::Enemy) {
            t = hub->GetLegnedHeroTimer(HeroName());
        } else {
            // A tier of 2 gives the bound 9, so the draw is 0 to 8 and the opponent's hero stays 0
            // to 40 s longer than heroCoolTime.
            const int tier = static_cast<int>(hub->GetPvpRating(0));
            t = EnemyLifeTime(hub->heroCoolTime, engine::Random::Range(0, EnemyLifeDrawBound(tier)));
        }
        SetDestroyTime(t);
    } else {
        for (const auto& p : particleList)
            if (engine::GameObject* g = p.get()) g->SetActive(false);
    }
    StartRoutine(SelfUpdate(), "SelfUpdate");
    SetSortCol(65);
    SetZSort();
    if (Guage* g = mHpGuage.get()) g->gameObject()->SetActive(false);
    // The id check keeps a second InitValue from adding a second listener. The lambda holds a Ref
    // rather than this, so a clip that stops after the hero is destroyed calls nothing.
    if (auto* c = ctrl.get(); c && !mStopListener) {
        engine::Ref<HeroAllyBase> self(this);
        mStopListener = c->AddStoppedListener([self] {
            if (self) self->OnClipStopped();
        });
    }
}

void HeroAllyBase::SetDestroyTime(float _time) {
    // A hero with no time left leaves at once.
    Invoke("SetDead", std::max(_time, 0.0f));
    const std::string who = mAI_Type != AI_Type::Enemy ? "번 영웅 서먼 남은시간: " : "번 적군영웅 서먼 남은시간: ";
    Hub()->WriteLog(std::to_string(mModelNum) + who + std::to_string(_time), 0);
}

void HeroAllyBase::SetDead() {
    // Set before the state change because Dead reads it to tell the end of the on-field time from
    // a death set by SelfUpdate, which shows no exit effect.
    mIsRealDead = true;
    SetState(CharacterState::Dead);
}

void HeroAllyBase::SetState(CharacterState _newState) {
    // The speed goes back to 1 on every call; Run and Attack1 set their own a frame later. Once
    // mDeadChactor is set the state no longer changes through here, so a late timer cannot put a
    // dead hero back on its feet.
    SetAniSpeed(1);
    if (!mDeadChactor) mState = _newState;
}

// --- sequences ---------------------------------------------------------------------------------------------

void HeroAllyBase::ChangeAni(const std::string& _name, LoopMode _loopMode) {
    // One request passes per re-arming: mChangeAniAble goes false below, and further requests are
    // dropped until ShowSequence or HeroStep sets it again.
    if (!Hub()->gamePlaying || !mChangeAniAble) return;
    if (IsSkillHero()) {
        if (_name == _aniName) return;
    }
    _aniName = _name;
    mChangeAniAble = false;
    StartRoutine(ChangeAniCal(_name, _loopMode));
}

Routine HeroAllyBase::ChangeAniCal(std::string _name, LoopMode _loopMode) {
    co_await NextFrame();
    if (auto* c = ctrl.get()) {
        c->Play(_name, _loopMode);
        c->SetLoopMode(_loopMode);
    }
}

void HeroAllyBase::ShowSequence(const std::string& _name, LoopMode _loopMode) {
    mChangeAniAble = true;
    ChangeAni(_name, _loopMode);
}

void HeroAllyBase::OnClipStopped() {
    // Skill heroes override this with an empty body and end their pose in EndPose instead. Both
    // pending timers are cancelled so that neither fires after the InitObjectState call made here.
    if (mDeadChactor) return;
    mAttackAni = false;
    CancelInvoke("AttackWait");
    CancelInvoke("InitObjectState");
    InitObjectState();
}

// --- the per-second loop -----------------------------------------------------------------------------------

Routine HeroAllyBase::SelfUpdate() {
    co_await NextFrame();
    mWarmTicks = 0;
    mCatchUpCount = 10;
    // Counter looks the record entry up by this index, so it has to be set before the first
    // HeroStep.
    if (auto* skill = dynamic_cast<SkillHero*>(this)) skill->mHeroIdx = mModelNum;
    DataManager* hub = Hub();
    while (hub->gamePlaying) {
        co_await Seconds(1.0f);
        hub = Hub();
        if (hub->stageCurrent != StageCurrent::PlayBattle) co_return;
        if (IsSkillHero() && IsBattleEnded()) co_return;
        ++mTicks;
        // The first six ticks give the waves time to fill both sides.
        if (mWarmTicks < 6) {
            ++mWarmTicks;
        } else if (hub->IsOneTeamAllDead()) {
            SetState(CharacterState::Dead);
        }
        // The opponent's skill hero counts on the player's own record entry, as its counter does.
        if (IsSkillHero() || mAI_Type != AI_Type::Enemy) hub->MinusLegnedHeroTimer(HeroName(), 1);
        if (HeroStep()) {
            co_await Seconds(kPoseTime);
            EndPose();
        }
        // From 10 the count falls below 0 on the eleventh tick, so the distance is checked every
        // 11 ticks.
        if (--mCatchUpCount < 0) {
            JumpNearAllyPos();
            mCatchUpCount = 10;
        }
    }
}

// --- state bodies ------------------------------------------------------------------------------------------

Routine HeroAllyBase::Idle() {
    co_await NextFrame();
    ShowSequence("idle", LoopMode::Loop);
    if (IsMainOrIncomeScene()) {
        co_await NextFrame();
        StartRoutine(PlayMainMovenetHeroCal(), "PlayMainMovenetHeroCal");
    } else if (InBattleOrTest() && mFirstAttack && !mDeadChactor) {
        if (IsSkillHero()) CancelInvoke("AttackWait");
        Invoke("AttackWait", mAttackWaitTime);
    }
    while (true) {
        if (mDeadChactor) co_return;
        if (InBattleOrTest() && GameEndCheck()) co_return;
        if (mState != CharacterState::Idle) co_return;
        co_await NextFrame();
    }
}

Routine HeroAllyBase::Run() {
    co_await NextFrame();
    SetAniSpeed(mSpeed);
    if (!IsSkillHero() || !mAttackAni) ShowSequence("run", LoopMode::Loop);
    // A walk on the main screen is limited by time: a speed of 2 turns the draw of 0.5 to 2 s into
    // 0.25 to 1 s.
    if (IsMainOrIncomeScene()) Invoke("InitObjectState", engine::Random::Range(0.5f, 2.0f) / mSpeed);
    while (mState == CharacterState::Run) {
        if (mDeadChactor) co_return;
        if (GameEndCheck()) co_return;
        if (!mAttackAni) {
            MoveObject(true);
            if (!gameObject() || gameObject()->IsDestroying()) co_return;
        }
        co_await NextFrame();
    }
}

Routine HeroAllyBase::Attack1() {
    co_await NextFrame();
    SetAniSpeed(mAttackSpeed);
    ShowSequence("idle", IsSkillHero() ? LoopMode::Once : LoopMode::Loop);
    mFirstAttack = true;
    while (mState == CharacterState::Attack1) {
        // A target that died is replaced or let go; one gone without dying (it walked off) is not: the hero
        // holds its stand until its time or the battle ends.
        ObjectControllor* target = mEnemyObject.get();
        if (target && target->IsDead()) {
            if (!SearchEnemy(GetAttackLength())) {
                // The pending call is dropped because InitObjectState runs right below and should
                // not run again later.
                if (attackAniEndTime != 0) CancelInvoke("InitObjectState");
                if (IsSkillHero()) mAttackAni = false;
                InitObjectState();
            }
        }
        if (GameEndCheck()) co_return;
        co_await NextFrame();
    }
}

Routine HeroAllyBase::Dead() {
    ShowSequence("idle", LoopMode::Loop);
    DataManager* hub = Hub();
    // Only a hero whose time ran out gets the exit effect, and one that leaves before the battle
    // has begun also sets BattleGameStart.
    if (mIsRealDead && !mDeadChactor) {
        if (hub->gamePlaying && !hub->BattleGameStart) hub->BattleGameStart = true;
        const Vector3 p = transform()->position();
        hub->CreateEffect(kHeroExitEffect, 0, {p.x, p.y}, true, 1);
    }
    EndAllCal();
    CancelInvoke("SetDead");
    co_await NextFrame();
    FadeOut(0.75f);
    co_await Seconds(0.75f);
    mDestroyPossible = true;
    // The fade destroys the object once it is clear; without a clip there is nothing to fade.
    while (gameObject() && !gameObject()->IsDestroying()) {
        if (!clip) engine::GameObject::Destroy(gameObject());
        co_await NextFrame();
    }
}

// --- the main screen's wandering ---------------------------------------------------------------------------

Routine HeroAllyBase::PlayMainMovenetHeroCal() {
    if (!IsMainOrIncomeScene() || mState != CharacterState::Idle) co_return;
    co_await NextFrame();
    DataManager* hub = Hub();
    while (mState == CharacterState::Idle) {
        const Vector3 pos = transform()->position();
        // Each draw lies up to 3 units, times screenScale, to either side of the hero's present
        // place. A point off the map is not corrected: the loop waits another 2 to 3 s and draws
        // again.
        mNewRandPos = pos + Vector3(engine::Random::Range(-3.0f, 3.0f) * hub->screenScale.x,
                                    engine::Random::Range(-3.0f, 3.0f) * hub->screenScale.y, 1);
        co_await Seconds(engine::Random::Range(2.0f, 3.0f));
        ObjectManager* om = hub->objectManager.get();
        if (om && om->MapRangeInPosCheck(mNewRandPos) && mState == CharacterState::Idle) {
            SetState(CharacterState::Run);
            co_return;
        }
    }
}

// --- the catch-up jump -------------------------------------------------------------------------------------

void HeroAllyBase::JumpNearAllyPos() {
    if (mJumping || mDeadChactor || !IsBattleScene()) return;
    DataManager* hub = Hub();
    const bool enemy = mAI_Type == AI_Type::Enemy;
    const engine::Vector2 p = enemy ? hub->GetEnemyHeroNewPos() : hub->GetHeroNewPos();
    if (p.x == 0 && p.y == 0) return;
    const float x = transform()->position().x;
    // Ahead means further along the hero's own direction of march.
    const bool farAhead = enemy ? p.x > x + kCatchUpDistance : p.x < x - kCatchUpDistance;
    // A player's hero at x 20 jumps to a spot at 13, since 13 is below 14, but stays for one at
    // 14. For the opponent's hero the test is mirrored: from 20 the spot must lie beyond 26.
    if (!farAhead) return;
    StartRoutine(JumpNearAllyPosCol(Vector3(p.x, p.y, 0)), "JumpNearAllyPosCol");
}

Routine HeroAllyBase::JumpNearAllyPosCol(Vector3 _pos) {
    // Held until the fade-in ends, so JumpNearAllyPos cannot start a second jump on top of this
    // one. The move itself waits for the fade-out, while the hero is out of sight.
    mJumping = true;
    FadeOut(0.25f);
    co_await Seconds(0.25f);
    SetPos(_pos);
    co_await NextFrame();
    SetUpdatePos();
    InitObjectState();
    FadeIn(0.25f);
    co_await Seconds(0.25f);
    SetState(CharacterState::Run);
    mJumping = false;
}

// --- aura heroes -------------------------------------------------------------------------------------------

AI_Type AuraHero::ReachedSideParam() const {
    const bool mine = mAI_Type != AI_Type::Enemy;
    // Enemy reads the ally grid: the player's hero that helps its own side passes Enemy.
    if (mOwnSide) return mine ? AI_Type::Enemy : AI_Type::Ally;
    return mine ? AI_Type::Ally : AI_Type::Enemy;
}

float AuraHero::Reach() const { return Hub()->screenselectScale * mRadiusFactor; }

bool AuraHero::HeroStep() {
    // A tick is skipped while the previous pass still runs, so overlapping passes do not give a
    // unit the effect twice. The false result means there is no pose to hold.
    if (mbufCalAble) StartRoutine(SetHeroBuf(), "SetHeroBuf");
    return false;
}

Routine AuraHero::SetHeroBuf() {
    DataManager* hub = Hub();
    const float r = Reach();
    MapSelecter* map = hub->mapSelecter.get();
    const float cell = map ? map->GetMapOneCellLength() : 0.0f;
    // The count grows with the radius in cells: a reach of 5.7 over cells of 2 gives 2 + 1 = 3.
    // Without a map, or with a zero cell length, it is 1.
    const int n = cell > 0 ? static_cast<int>(r / cell) + 1 : 1;
    const AI_Type s = ReachedSideParam();
    const Vector3 p = transform()->position();
    // Left of the map is no column at all (a plain cast would round -0.5 to column 0).
    const int c = hub->offsetMap > 0 ? static_cast<int>(std::floor(p.x / hub->offsetMap)) : -1;
    // Lowered before the wait and raised at the single way out below. A column off the map skips
    // the query but still passes there, so later ticks are not blocked.
    mbufCalAble = false;
    co_await NextFrame();
    ObjectManager* om = hub->objectManager.get();
    if (om && c >= 0 && c <= hub->widthMap - 1) {
        UnitList list = om->GetColliderObjectX(Vector3(p.x, p.y, 0), r, s, n, 0);
        for (ObjectControllor* u : list) {
            if (IsDead() || IsBattleEnded()) break;
            if (!u || !u->gameObject() || u->IsDead()) continue;
            Apply(u);
        }
    }
    mbufCalAble = true;
}

void AuraHero::Apply(ObjectControllor* _unit) const {
    switch (mEffect) {
    case Effect::DamageUp:
        _unit->OnHeroDmgBuff();
        break;
    case Effect::DefenceUp:
        _unit->OnHeroDefBuff();
        break;
    case Effect::Heal:
        _unit->OnHeroDotHeal(true);
        break;
    case Effect::Gravity:
        _unit->OnHeroGravity();
        break;
    }
}

// --- skill heroes ------------------------------------------------------------------------------------------

LegendHeroInfoData* SkillHero::Counter() const { return Hub()->LegendHero(static_cast<ObjectAllyHeroName>(mHeroIdx)); }

bool SkillHero::HeroStep() {
    LegendHeroInfoData* counter = Counter();
    if (!counter) return false;
    // Starting from 0, ten ticks raise the counter to 10 and the eleventh fires and puts it back
    // to 0. A dead hero still counts but does not get past this test.
    const float v = counter->attackCoolTime;
    if (IsDead() || v < static_cast<float>(mAttackTimerMax)) {
        counter->attackCoolTime = v + 1;
        return false;
    }
    if (!CanFire()) {
        // While blocked, HeroAlly4 stays at 10 and HeroAlly5 climbs on to 11, 12 and so forth;
        // both fire on the first tick that allows it.
        if (CountsWhileBlocked()) counter->attackCoolTime = v + 1;
        return false;
    }
    // Both flags come before ChangeAni: without the first it drops the request, and the second
    // stops Run from walking or showing its own sequence during the pose.
    mChangeAniAble = true;
    mAttackAni = true;
    ChangeAni("attack_1", LoopMode::Once);
    Fire(transform()->position().x);
    counter->attackCoolTime = 0;
    return true;
}

void SkillHero::EndPose() {
    // Cleared even for a dead hero. The sequence then follows the present state, which may have
    // changed during the pose; Attack1 shares the idle sequence with Idle.
    mAttackAni = false;
    if (IsDead()) return;
    if (mState == CharacterState::Idle || mState == CharacterState::Attack1) {
        ShowSequence("idle", LoopMode::Loop);
    } else if (mState == CharacterState::Run) {
        ShowSequence("run", LoopMode::Loop);
    }
}

bool HeroAlly4::CanFire() const {
    DataManager* hub = Hub();
    FieldEvents* field = hub->playBattleStateManager ? hub->Field() : nullptr;
    const std::vector<int>* fallen = field ? field->FallenAllyKinds() : nullptr;
    return fallen && !fallen->empty() && !hub->IsOneTeamAllDead();
}

void HeroAlly4::Fire(float _x) { Hub()->HeroResurrectionSummon(_x); }

bool HeroAlly5::CanFire() const { return !Hub()->IsOneTeamAllDead(); }

void HeroAlly5::Fire(float _x) { Hub()->HeroAllyLegendSummon(_x, mAI_Type); }

ObjectControllor* AddHeroBehaviour(engine::GameObject* _object, int _heroIdx) {
    // The index counts from 0 and the class names from 1, so index 3 adds HeroAlly4.
    switch (_heroIdx) {
    case 0:
        return _object->AddComponent<HeroAlly1>();
    case 1:
        return _object->AddComponent<HeroAlly2>();
    case 2:
        return _object->AddComponent<HeroAlly3>();
    case 3:
        return _object->AddComponent<HeroAlly4>();
    case 4:
        return _object->AddComponent<HeroAlly5>();
    case 5:
        return _object->AddComponent<HeroAlly6>();
    default:
        return nullptr;
    }
}
