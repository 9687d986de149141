#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

// The stage banner of normal battles and the two stage arrows: presses are counted during a wave and applied
// at its end, in place of the wave's own progression.
class BattleStageNumView : public engine::Behaviour {
public:
    ~BattleStageNumView() override;

    // --- scene parts ---
    std::vector<engine::SpritePtr> numList; // digit sprites 0..9
    engine::Ref<engine::GameObject> onRootObject;
    engine::Ref<engine::GameObject> stageRootObject;
    engine::Ref<engine::GameObject> numCanvasRootObject;
    engine::Ref<engine::GameObject> sampleNumObject;
    engine::Ref<engine::Image> rootBackGroundImg;
    engine::Ref<engine::Image> stageImg;
    engine::Ref<engine::Button> stageLeftBtn;
    engine::Ref<engine::Button> stageRightBtn;

    int mStageMoveAmount = 0;
    int mLvUpCount = 0;
    int mLvDownCount = 0;
    bool mIsMoveStage = false;
    std::vector<int> mNumlist;

    void Start() override;
    void StageMoveButton(bool _isleft);
    [[nodiscard]] bool IsStageMoving() const { return mIsMoveStage; }
    void SetStageNum();
    void WaveLvUp(bool _able);
    void ViewWaveLv(bool _isWaitStart);
    engine::Routine ViewWaveLvCol(bool _isWaitStart);
    void AllKill(engine::Vector2 _initPos);
    // The digit objects of the showing under way.
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& DigitObjects() const { return mDigits; }

private:
    // True when the showing must stop here (and has been removed when the battle ended).
    bool StepStops(engine::Vector2 _initPos);
    std::vector<engine::Ref<engine::GameObject>> mDigits;
    engine::RoutineHandle mViewCol;
};
