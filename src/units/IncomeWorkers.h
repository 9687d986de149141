#pragma once
#include <string>
#include "engine/anim/AnimationClipPlayer.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "objects/ObjectControllor.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class IncomeDropOff;

// What the three income workers share: their own clip switch, a state change that plays nothing, the
// walk-in and the first showing. Workers are never attacked, never die and have no attack.
class IncomeWorker : public ObjectControllor {
public:
    using LoopMode = engine::AnimationClipPlayer::LoopMode;

    bool mChangeAniAble = true;
    bool isStartInit = false;
    // The shadow under the worker (template); the fishing worker has none.
    engine::Ref<engine::GameObject> shadow;

    void InitValue(Orvanta _orvanta) override;
    void SetState(CharacterState _newState) override;
    // Switches the clip one frame later, only while the game plays and the gate is open (it closes it).
    void ChangeAni(const std::string& _name, LoopMode _mode);
    // The first showing: the shadow when asked, opaque white.
    void StartViewObject(bool _isShadowView);

protected:
    engine::Routine ChangeAniCal(std::string _name, LoopMode _mode);
    // Drops in from above the spawn point, then jumps to a random point of the field or back onto the
    // spawn point; ends in Idle.
    engine::Routine WalkIn(const char* _clip, bool _landOnSpawn, bool _showShadow);
    // One step toward the target; true once within _arrive of it.
    bool StepToward(float _speed, engine::Vector3 _pos, float _arrive);
};

// The Stone-era worker: works at a random spot, carries one unit of income home to the statue.
class StoneIncomeRobot1 : public engine::Cloneable<StoneIncomeRobot1, IncomeWorker> {
public:
    engine::Ref<IncomeDropOff> stoneStatueObject;
    bool mRetunObject = true;
    float mMoveSpeed = 1;
    float minTimeWork = 2;
    float maxTimeWork = 7;

    void SetUpUnit() override;
    void InitValue(Orvanta _orvanta) override;
    engine::Routine Idle() override;
    engine::Routine New() override;
    engine::Routine Run() override;
    engine::Routine Attack1() override;
    void MoveTarget(float _speed, engine::Vector3 _pos) override;
    void GetMoeny();
    engine::Routine PlayIncomeMainMovenetCal();
};

// The MiddleAges worker: wanders to a nearby spot and fishes; every catch pays coin, dia or stone.
class MiddleIncomeRobot1 : public engine::Cloneable<MiddleIncomeRobot1, IncomeWorker> {
public:
    bool mFishStart = false;
    bool mCatching = false;
    float mMoveSpeed = 1;
    float minTimeWork = 4;
    float maxTimeWork = 10;

    void SetUpUnit() override;
    void CleanUpUnit() override;
    void InitValue(Orvanta _orvanta) override;
    engine::Routine Idle() override;
    engine::Routine New() override;
    engine::Routine Run() override;
    engine::Routine Attack1() override;
    void MoveTarget(float _speed, engine::Vector3 _pos) override;
    void GetMoeny();
    engine::Routine PlayIncomeMainMovenetCal();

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
