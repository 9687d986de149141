#pragma once
#include <string>
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "units/ClipSwitchUnit.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class IncomeDropOff;

// What the three income workers share: a state change that plays nothing, the walk-in and the first
// showing. Workers are never attacked, never die and have no attack.
class IncomeWorker : public ClipSwitchUnit {
public:
    bool isStartInit = false;
    // The shadow under the worker (template); the fishing worker has none.
    engine::Ref<engine::GameObject> shadow;

    void InitValue(Orvanta _orvanta) override;
    void SetState(CharacterState _newState) override;
    // The first showing: the shadow when asked, opaque white.
    void StartViewObject(bool _isShadowView);

protected:
    // Drops in from above the spawn point, then jumps to a random point of the field or back onto the
    // spawn point; ends in Idle.
    engine::Routine WalkIn(const char* _clip, bool _landOnSpawn, bool _showShadow);
    // One step toward the target; true once within _arrive of it.
    bool StepToward(float _speed, engine::Vector3 _pos, float _arrive);
};

// The Stone and MiddleAges workers: they walk from spot to spot at mMoveSpeed (scaled with the screen) and
// work minTimeWork to maxTimeWork seconds at a spot.
class WalkingIncomeWorker : public IncomeWorker {
public:
    float mMoveSpeed = 1;
    float minTimeWork = 0;
    float maxTimeWork = 0;

    void InitValue(Orvanta _orvanta) override;
    // OnIdleStart a frame in, the walk planner the frame after, then waits while the state stays Idle.
    engine::Routine Idle() override;
    // The walk clip looped, then a step toward the target each frame while running.
    engine::Routine Run() override;
    // Picks the next target and sets the worker running there.
    virtual engine::Routine PlayIncomeMainMovenetCal() = 0;

protected:
    virtual void OnIdleStart() = 0;
    [[nodiscard]] virtual const char* RunClip() const = 0;
};

// The Stone-era worker: works at a random spot, carries one unit of income home to the statue.
class StoneIncomeRobot1 : public engine::Cloneable<StoneIncomeRobot1, WalkingIncomeWorker> {
public:
    engine::Ref<IncomeDropOff> stoneStatueObject;
    bool mRetunObject = true;

    StoneIncomeRobot1() {
        minTimeWork = 2;
        maxTimeWork = 7;
    }
    void SetUpUnit() override;
    engine::Routine New() override;
    engine::Routine Attack1() override;
    void MoveTarget(float _speed, engine::Vector3 _pos) override;
    void GetMoeny();
    engine::Routine PlayIncomeMainMovenetCal() override;

protected:
    // Once shown: home pays, a finished work shift may leave a reward box; then the trip turns round.
    void OnIdleStart() override;
    // Home to the statue, or out to a work spot.
    [[nodiscard]] const char* RunClip() const override { return mRetunObject ? "run_2" : "run_1"; }
};

// The MiddleAges worker: wanders to a nearby spot and fishes; every catch pays coin, dia or stone.
class MiddleIncomeRobot1 : public engine::Cloneable<MiddleIncomeRobot1, WalkingIncomeWorker> {
public:
    bool mFishStart = false;
    bool mCatching = false;

    MiddleIncomeRobot1() {
        minTimeWork = 4;
        maxTimeWork = 10;
    }
    void SetUpUnit() override;
    void CleanUpUnit() override;
    engine::Routine New() override;
    engine::Routine Attack1() override;
    void MoveTarget(float _speed, engine::Vector3 _pos) override;
    void GetMoeny();
    engine::Routine PlayIncomeMainMovenetCal() override;

protected:
    void OnIdleStart() override { StartViewObject(false); }
    [[nodiscard]] const char* RunClip() const override { return "run"; }

private:
    void OnClipStopped();
    int mStopListener = 0;
};

// The Modern worker: stays on its grid place, counts down 30 s, shows what it made and pays it.
class ModernIncomeRobot1 : public engine::Cloneable<ModernIncomeRobot1, IncomeWorker> {
public:
    int mGetMoneyTime = 30;
    int mCountTime = 30;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> viewGetItemImg;
    engine::SpritePtr coin, dia, stone;

    void SetUpUnit() override;
    engine::Routine Idle() override;
    engine::Routine New() override;
    void GetMoeny(ItemKind _select);
};
