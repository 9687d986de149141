/*
 * Runs the battle side of the tutorial: a routine calls Pass once a frame, and Pass works on the
 * first chapter whose saved flag is still unset. Chapters open by stage number and by flags the
 * main-screen tutorial sets, and the flags set here open chapters there in turn. Both sides share
 * the hub's step index and tutorialNext, so a chapter left in progress has to be closed before
 * another begins.
 */
#include "tutorial/TutorialPlayBattle.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

using namespace tutorialchapter;

namespace {

// Stage numbers (absolute waves) past which the boss and the map-quest chapters show.
constexpr int kFirstStage = 2, kBossStage = 50, kMapQuestStage = 100;

} // namespace

TutorialPlayBattle::TutorialPlayBattle() {
    RegisterRoutine("TutorialPlayBattleCol", &TutorialPlayBattle::TutorialPlayBattleCol);
}

MarkerList& TutorialPlayBattle::Markers(int _chapter) {
    MarkerList* lists[kChapterCount] = {&tutorialBattleStart, &tutorialBattleItem, &tutorialBattleBossStart,
                                        &tutorialBattleMapQuestStart};
    return *lists[_chapter];
}

bool SavePlayerData::*TutorialPlayBattle::Flag(int _chapter) {
    static constexpr bool SavePlayerData::*kFlags[kChapterCount] = {
        &SavePlayerData::tutorialBattleStart, &SavePlayerData::tutorialBattleItem,
        &SavePlayerData::tutorialBattleBossStart, &SavePlayerData::tutorialBattleMapQuestStart};
    return kFlags[_chapter];
}

void TutorialPlayBattle::Start() {
    if (!tutorialchapter::Hub()) return;
    StartRoutine(TutorialPlayBattleCol(), "TutorialPlayBattleCol");
}

void TutorialPlayBattle::OnDisable() {
    StopRoutine("TutorialPlayBattleCol");
    // a battle left while a chapter waits records that chapter as done
    Clear();
}

// Before a chapter has started this returns at once, so leaving a battle early changes neither the
// flags nor the shared step index.
void TutorialPlayBattle::Clear() {
    DataManager* hub = tutorialchapter::Hub();
    if (!hub || mCurQuestIdx == -1) return;
    SavePlayerData* r = hub->savePlayerData.get();
    if (r && mCurQuestIdx >= 0 && mCurQuestIdx < kChapterCount) r->*Flag(mCurQuestIdx) = true;
    hub->tutoriaCurIdx = 0;
    hub->tutorialNext = false;
}

engine::Routine TutorialPlayBattle::TutorialPlayBattleCol() {
    co_await engine::NextFrame();
    while (true) {
        DataManager* hub = tutorialchapter::Hub();
        if (!hub || !hub->gamePlaying) co_return;
        co_await engine::NextFrame();
        Pass();
    }
}

// Expects a live hub, which Pass has checked. Returns false when the step has no marker, so Pass
// tries again next frame, and true when the marker was already showing. Clear comes first because
// it closes the chapter in mCurQuestIdx and lowers tutorialNext; chapter 1 raises that again to
// wait for its press.
bool TutorialPlayBattle::StartChapter(int _chapter) {
    DataManager* hub = tutorialchapter::Hub();
    TutorialTap* marker = Marker(Markers(_chapter), hub->tutoriaCurIdx);
    if (!marker) return false;
    if (!Shown(marker)) {
        Clear();
        mCurQuestIdx = _chapter;
        Show(marker);
        if (_chapter == 1) hub->tutorialNext = true;
    }
    return true;
}

void TutorialPlayBattle::Pass() {
    DataManager* hub = tutorialchapter::Hub();
    SavePlayerData* r = Record();
    if (!hub || !r) return;
    const int stage = hub->GetCurBagicStageNum(1);
    if (!r->tutorialBattleStart) {
        // Stage 2 still waits; the chapter first shows at stage 3.
        if (!r->tutorialMainStart || stage <= kFirstStage) return;
        if (!StartChapter(0)) return;
        r->tutorialBattleStart = true;
        hub->tutorialNext = false;
        hub->tutorialMergeLock = false;
        hub->tutorialDestoryMainTap = false;
        return;
    }
    if (!r->tutorialBattleItem) {
        if (!r->tutorialMainItem) return;
        const int idx = hub->tutoriaCurIdx;
        if (idx == 0) {
            if (!StartChapter(1)) return;
            // The visit that shows the marker has just raised tutorialNext and leaves here; later
            // visits keep leaving until it is lowered.
            if (hub->tutorialNext) return;
            // the socket press cleared the step
            Hide(Marker(tutorialBattleItem, 0));
            hub->tutoriaCurIdx = 1;
            hub->tutorialNext = false;
        } else if (idx == 1) {
            Show(Marker(tutorialBattleItem, 1));
            if (ObjectControllor* unit = FirstAllyUnit()) {
                hub->tutorialDestoryMainTap = false;
                AttachUnitMarker(unit, true);
            }
            // This step completes in a single pass, even when no ally unit was there to mark.
            hub->tutoriaCurIdx = 0;
            r->tutorialBattleItem = true;
            hub->tutorialNext = false;
        }
        return;
    }
    // The boss chapter comes before the map-quest one: stage 50 shows nothing, 51 opens the boss
    // chapter, and 101 the map-quest chapter if the boss one is already recorded.
    const int chapter = !r->tutorialBattleBossStart ? 2 : !r->tutorialBattleMapQuestStart ? 3 : -1;
    if (chapter < 0 || mIsStopQuest) return;
    if (stage <= (chapter == 2 ? kBossStage : kMapQuestStage)) return;
    if (!StartChapter(chapter)) return;
    // Holds back the other milestone chapter too. At stage 120 with both undone, this pass shows
    // the boss chapter, and the next one stops at the mIsStopQuest test.
    mIsStopQuest = true;
    r->*Flag(chapter) = true;
    hub->tutorialNext = false;
}
