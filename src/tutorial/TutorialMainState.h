#pragma once
#include <array>
#include <cstdint>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "tutorial/TutorialChapter.h"

namespace engine {
class GameObject;
}
class SavePlayerData;

// The main screen's tutorial: fourteen chapters of pointer markers, each run once and remembered by its
// saved flag. A step shows its marker and waits for a count, a flag or an action; the handler of the pointed
// action clears the hub's `tutorialNext`, and the step moves on.
class TutorialMainState : public engine::Behaviour {
public:
    static constexpr int kChapterCount = 14;
    // The chapters that the skip button finishes at once (with the two battle chapters between them).
    static constexpr int kSkippedChapters = 4;

    TutorialMainState();

    tutorialchapter::MarkerList tutorialMainStart, tutorialMainUpgrade, tutorialMainOrvatna, tutorialMainItem,
        tutorialMainOrvatnaWindowOpen, tutorialMainAutoMenuStart, tutorialMainBossStart, tutorialMainMapQuestStart,
        tutorialMainRelicsStart, tutorialMainHeroStart, tutorialMainLegendHeroStart, tutorialMainPvpStart,
        tutorialMainRuneStoneStart, tutorialMainDpsStart;
    engine::Ref<engine::GameObject> SkipBtnOjbect;
    int32_t mCurQuestIdx = -1;
    bool mIsNextStage = false;

    void Start() override;
    void OnDisable() override;

    engine::Routine TutorialMainStartCol();
    // Finishes the chapter last started (sets its flag) and resets the step handshake.
    void Clear();
    void ButtonDownSkip();

    // The marker list of a chapter (by its number).
    tutorialchapter::MarkerList& Markers(int _chapter);
    // The saved flag of a chapter.
    static bool SavePlayerData::*Flag(int _chapter);
    [[nodiscard]] static int StepCount(int _chapter);

private:
    // Runs the current step of a chapter that has no unit markers.
    void RunStep(int _chapter);
    void EndStep(int _chapter, int _step);
    void Advance(int _chapter, int _step);
    void HideSkip();
};
