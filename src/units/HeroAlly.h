#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "objects/ObjectControllor.h"

class LegendHeroInfoData;

// A legend hero: it walks with its side, halts beside an opponent in reach, but never attacks and is never
// attacked (it stands outside the grids and the side containers). What it brings it does once per second:
// an aura (HeroAlly1, 2, 3, 6) or a skill on a ten-second counter (HeroAlly4, 5). In a battle it stays for
// its on-field time and leaves with the exit effect; on the main screen it wanders.
class HeroAllyBase : public ObjectControllor {
public:
    using LoopMode = engine::AnimationClipPlayer::LoopMode;

    HeroAllyBase();
    HeroAllyBase(const HeroAllyBase& _other);
    ~HeroAllyBase() override;

    bool mChangeAniAble = true;
    // A skill pose is playing: the hero does not walk.
    bool mAttackAni = false;
    // The death came from the end of the on-field time.
    bool mIsRealDead = false;
    bool mJumping = false;
    // The aura's particle objects (switched off outside battles).
    std::vector<engine::Ref<engine::GameObject>> particleList;

    void InitValue(Orvanta _orvanta) override;
    engine::Routine Idle() override;
    engine::Routine Run() override;
    engine::Routine Attack1() override;
    engine::Routine Dead() override;
    void SetState(CharacterState _newState) override;

    void SetDestroyTime(float _time);
    void SetDead();
    engine::Routine SelfUpdate();
    engine::Routine PlayMainMovenetHeroCal();
    void ChangeAni(const std::string& _name, LoopMode _loopMode);
    engine::Routine ChangeAniCal(std::string _name, LoopMode _loopMode);
    // The catch-up jump: a hero that ran far ahead of its side comes back beside a unit of it.
    void JumpNearAllyPos();
    engine::Routine JumpNearAllyPosCol(engine::Vector3 _pos);

    // The opponent's hero stays heroCoolTime + 5 x _draw s; _draw is drawn from 0 to 2 x tier + 4.
    [[nodiscard]] static float EnemyLifeTime(float _heroCoolTime, int _draw) { return _heroCoolTime + 5.0f * _draw; }
    [[nodiscard]] static int EnemyLifeDrawBound(int _tier) { return 2 * _tier + 5; }
    [[nodiscard]] ObjectAllyHeroName HeroName() const { return static_cast<ObjectAllyHeroName>(mModelNum); }
    [[nodiscard]] const std::string& LastAniName() const { return _aniName; }
    // Ticks run by the per-second loop (for the tools and the tests).
    [[nodiscard]] int TickCount() const { return mTicks; }

protected:
    // The skill heroes differ from the aura heroes in a few steps.
    [[nodiscard]] virtual bool IsSkillHero() const { return false; }
    // The hero's own step of a tick; true when a skill pose began (the loop then holds it 0.62 s).
    virtual bool HeroStep() = 0;
    // The end of a skill pose.
    virtual void EndPose() {}
    // A sequence played once reached its end.
    virtual void OnClipStopped();
    void ShowSequence(const std::string& _name, LoopMode _loopMode);

    std::string _aniName;

private:
    void RegisterHeroCalls();
    [[nodiscard]] bool InBattleOrTest() const;
    int mTicks = 0;
    int mWarmTicks = 0;
    int mCatchUpCount = 10;
    int mStopListener = 0;
};

// The four aura heroes: each tick they reach the units of one side around them and give each one effect.
class AuraHero : public HeroAllyBase {
public:
    enum class Effect { DamageUp, DefenceUp, Heal, Gravity };
    AuraHero(float _radiusFactor, bool _ownSide, Effect _effect)
        : mRadiusFactor(_radiusFactor), mOwnSide(_ownSide), mEffect(_effect) {}

    // No aura pass is in progress.
    bool mbufCalAble = true;
    engine::Routine SetHeroBuf();
    // The side parameter of the range query: the query reads the ally grid for Enemy, the enemy grid otherwise.
    [[nodiscard]] AI_Type ReachedSideParam() const;
    [[nodiscard]] float Reach() const;

protected:
    bool HeroStep() override;

private:
    void Apply(ObjectControllor* _unit) const;
    float mRadiusFactor;
    bool mOwnSide;
    Effect mEffect;
};

// The two skill heroes: each fires when the counter attackCoolTime of its record entry reaches 10.
class SkillHero : public HeroAllyBase {
public:
    // The counter's full value.
    int mAttackTimerMax = 10;
    // The hero's index into the record's legend-hero list.
    int mHeroIdx = 0;

protected:
    [[nodiscard]] bool IsSkillHero() const override { return true; }
    bool HeroStep() override;
    void EndPose() override;
    void OnClipStopped() override {}
    // Whether the skill may fire now (besides a live hero and a full counter).
    [[nodiscard]] virtual bool CanFire() const = 0;
    // Whether a full counter that cannot fire keeps rising.
    [[nodiscard]] virtual bool CountsWhileBlocked() const = 0;
    virtual void Fire(float _x) = 0;
    [[nodiscard]] LegendHeroInfoData* Counter() const;
};

template <class T, class Base> class HeroKind : public Base {
public:
    using Base::Base;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

// Raises the damage of its own side.
class HeroAlly1 : public HeroKind<HeroAlly1, AuraHero> {
public:
    HeroAlly1() : HeroKind(2.85f, true, Effect::DamageUp) {}
};
// Lowers the damage its own side takes.
class HeroAlly2 : public HeroKind<HeroAlly2, AuraHero> {
public:
    HeroAlly2() : HeroKind(2.95f, true, Effect::DefenceUp) {}
};
// Heals its own side.
class HeroAlly3 : public HeroKind<HeroAlly3, AuraHero> {
public:
    HeroAlly3() : HeroKind(2.78f, true, Effect::Heal) {}
};
// Slows the other side.
class HeroAlly6 : public HeroKind<HeroAlly6, AuraHero> {
public:
    HeroAlly6() : HeroKind(3.2f, false, Effect::Gravity) {}
};

// Brings fallen soldiers of the player back.
class HeroAlly4 : public HeroKind<HeroAlly4, SkillHero> {
protected:
    [[nodiscard]] bool CanFire() const override;
    [[nodiscard]] bool CountsWhileBlocked() const override { return false; }
    void Fire(float _x) override;
};
// Calls a legend-grade unit of its side next to itself.
class HeroAlly5 : public HeroKind<HeroAlly5, SkillHero> {
protected:
    [[nodiscard]] bool CanFire() const override;
    [[nodiscard]] bool CountsWhileBlocked() const override { return true; }
    void Fire(float _x) override;
};

// The behaviour of a hero index (0 to 5) added to a unit object; null for another index.
ObjectControllor* AddHeroBehaviour(engine::GameObject* _object, int _heroIdx);
