/*
 * Drives the main screen's tutorial from one routine that picks the chapters whose conditions hold
 * and moves them through a table of steps. Steps, Markers and Flag take the same chapter number,
 * while the hub's tutoriaCurIdx is the step within the running chapter. That index and
 * tutorialNext are shared with the battle tutorial, so starting a later chapter first closes the
 * one started before it. An action step raises tutorialNext when its marker appears and ends once
 * it is lowered; count and condition steps poll a value instead. A chapter's saved flag keeps it
 * from starting again.
 */
#include "tutorial/TutorialMainState.h"
#include <string>
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "save/SKillItemInfoData.h"
#include "save/SavePlayerData.h"

using namespace tutorialchapter;

namespace {

enum class Kind { Action, Count, Condition, UnitMarker };

using Value = int (*)(const DataManager&, const SavePlayerData&);

// Only Count and Condition steps use goal and value. The other kinds leave value null, so RunStep
// must not call it for them.
struct Step {
    Kind kind;
    int goal = 0;
    Value value = nullptr;
};

const OrvantaInfoData* StoneEra(const SavePlayerData& _r) {
    return _r.orvantaList.empty() ? nullptr : _r.orvantaList[0].get();
}
const CharactorInfoData* FirstStoneKind(const SavePlayerData& _r) {
    return _r.charactorStoneList.empty() ? nullptr : _r.charactorStoneList[0].get();
}

int StoneUnits(const DataManager& _hub, const SavePlayerData&) { return _hub.GetHaveCharactor(Orvanta::Stone); }
int FirstKindUpgrade(const DataManager&, const SavePlayerData& _r) {
    const CharactorInfoData* c = FirstStoneKind(_r);
    return c ? c->upgrade : 0;
}
int SummonCapUps(const DataManager&, const SavePlayerData& _r) {
    const OrvantaInfoData* e = StoneEra(_r);
    return e ? e->charactorSummonMaxUp : 0;
}
int BarracksUps(const DataManager&, const SavePlayerData& _r) {
    const OrvantaInfoData* e = StoneEra(_r);
    return e ? e->charactorSummonBarracksMaxUp : 0;
}
int Shields(const DataManager&, const SavePlayerData& _r) {
    // The item list is indexed by kind. A list too short for this slot, or a null entry in it,
    // reads as 0, and the step goes on waiting.
    constexpr size_t kSheild = static_cast<size_t>(UseItemKind::Sheild);
    return _r.itemUseList.size() > kSheild && _r.itemUseList[kSheild] ? _r.itemUseList[kSheild]->num : 0;
}
int PieceMaking(const DataManager&, const SavePlayerData& _r) {
    const OrvantaInfoData* e = StoneEra(_r);
    return e && e->orvntaPieceMaking ? 1 : 0;
}
int FirstRune(const DataManager&, const SavePlayerData& _r) {
    const CharactorInfoData* c = FirstStoneKind(_r);
    return c && c->runeStone[0] ? 1 : 0;
}

constexpr Step A{Kind::Action};
constexpr Step U{Kind::UnitMarker};
constexpr Step Count(int _goal, Value _v) { return {Kind::Count, _goal, _v}; }
constexpr Step Cond(Value _v) { return {Kind::Condition, 1, _v}; }

// The row is the chapter and the column the step; the column is also the index into that chapter's
// marker list, so adding or removing a step means changing the markers to match. The chapter is
// not range-checked here: callers must pass 0 to 13.
const std::vector<Step>& Steps(int _chapter) {
    static const std::vector<Step> kChapters[TutorialMainState::kChapterCount] = {
        {Count(5, StoneUnits), U, U, Count(5, StoneUnits), A, A},
        {A, Count(2, FirstKindUpgrade), A},
        {A, Count(5, SummonCapUps), Count(5, BarracksUps), A},
        {A, Count(1, Shields), A, A, A, A},
        {A, Cond(PieceMaking), A},
        {A, A},
        {A, A},
        {A},
        {A, A},
        {A, A},
        {A, A},
        {A, A},
        {A, A, Cond(FirstRune), A},
        {A, A},
    };
    return kChapters[_chapter];
}

// The start condition of chapters 0 to 6 (their place in the order is the routine's).
bool OpeningHolds(int _chapter, const SavePlayerData& _r) {
    switch (_chapter) {
    case 0:
        return true;
    case 1:
        return _r.tutorialMainStart && _r.tutorialBattleStart;
    case 2:
        return _r.tutorialMainStart && _r.tutorialMainUpgrade;
    case 3:
        return _r.tutorialMainStart && _r.tutorialMainUpgrade && _r.tutorialMainOrvatna;
    case 4:
        return _r.tutorialMainStart && _r.tutorialMainUpgrade && _r.tutorialMainOrvatna && _r.tutorialMainItem &&
               _r.tutorialBattleItem;
    // Chapters 5 and 6 would land here, but the routine gates them by the battle tutorial's flags
    // and asks this function about 0 to 4 only.
    default:
        return false;
    }
}

// The condition of the feature chapters 7 to 13, each once the era-window chapter is done.
bool FeatureHolds(int _chapter, const DataManager& _hub, const SavePlayerData& _r) {
    const OrvantaInfoData* stone = StoneEra(_r);
    const CharactorInfoData* first = FirstStoneKind(_r);
    switch (_chapter) {
    case 7:
        return _r.autoCharactorCreate >= 1 || _r.autoCharactorCombine >= 1 || _r.autoDia >= 1;
    case 8:
        return stone && stone->orvntaPieceHeightNum >= 2;
    case 9:
        return stone && stone->madeHeightChacrtor >= 9;
    case 10:
        // A quest list with fewer than four entries, or a null fourth one, leaves chapter 10
        // waiting instead of being read out of range.
        return _r.questList.size() > 3 && _r.questList[3] && _r.questList[3]->isClear;
    case 11:
        return _hub.GetHaveCharactor(Orvanta::Stone) >= 20;
    case 12:
        return first && first->upgrade >= 100;
    case 13:
        return _r.playTime >= 361;
    default:
        return false;
    }
}

constexpr int kLocalShortfall = 220, kLocalBasicsDone = 224, kLocalOk = 87;

} // namespace

TutorialMainState::TutorialMainState() {
    RegisterRoutine("TutorialMainStartCol", &TutorialMainState::TutorialMainStartCol);
}

// Goes through a second table because the lists are laid out in declaration order. Chapter 5 maps
// to entry 6, the boss markers, and chapter 7 maps to entry 5, the auto-menu markers; a new
// chapter needs an entry in both tables.
MarkerList& TutorialMainState::Markers(int _chapter) {
    MarkerList* lists[kChapterCount] = {
        &tutorialMainStart,          &tutorialMainUpgrade,           &tutorialMainOrvatna,
        &tutorialMainItem,           &tutorialMainOrvatnaWindowOpen, &tutorialMainAutoMenuStart,
        &tutorialMainBossStart,      &tutorialMainMapQuestStart,     &tutorialMainRelicsStart,
        &tutorialMainHeroStart,      &tutorialMainLegendHeroStart,   &tutorialMainPvpStart,
        &tutorialMainRuneStoneStart, &tutorialMainDpsStart};
    // The chapter numbers run in the order of the table, which differs from the declaration order.
    static constexpr int kListOfChapter[kChapterCount] = {0, 1, 2, 3, 4, 6, 7, 5, 8, 9, 10, 11, 12, 13};
    return *lists[kListOfChapter[_chapter]];
}

// Returns a pointer to the member rather than its value, so one call serves both reading and
// setting: r->*Flag(5) is tutorialMainBossStart. This table is already in chapter order and must
// agree with what Markers returns for the same number.
bool SavePlayerData::*TutorialMainState::Flag(int _chapter) {
    static constexpr bool SavePlayerData::*kFlags[kChapterCount] = {&SavePlayerData::tutorialMainStart,
                                                                    &SavePlayerData::tutorialMainUpgrade,
                                                                    &SavePlayerData::tutorialMainOrvatna,
                                                                    &SavePlayerData::tutorialMainItem,
                                                                    &SavePlayerData::tutorialMainOrvatnaWindowOpen,
                                                                    &SavePlayerData::tutorialMainBossStart,
                                                                    &SavePlayerData::tutorialMainMapQuestStart,
                                                                    &SavePlayerData::tutorialMainAutoMenuStart,
                                                                    &SavePlayerData::tutorialMainRelicsStart,
                                                                    &SavePlayerData::tutorialMainHeroStart,
                                                                    &SavePlayerData::tutorialMainLegendHeroStart,
                                                                    &SavePlayerData::tutorialMainPvpStart,
                                                                    &SavePlayerData::tutorialMainRuneStoneStart,
                                                                    &SavePlayerData::tutorialMainDpsStart};
    return kFlags[_chapter];
}

int TutorialMainState::StepCount(int _chapter) { return static_cast<int>(Steps(_chapter).size()); }

void TutorialMainState::Start() {
    DataManager* hub = tutorialchapter::Hub();
    if (!hub) return;
    if (const SavePlayerData* r = Record(); r && r->tutorialBattleItem) HideSkip();
    // While this stays false, OnDisable finishes the running chapter through Clear. If it has been
    // raised by then, the chapter is left as it stands.
    hub->tutorialInit = false;
    // a chapter short of markers waits at the step without one
    for (int ch = 0; ch < kChapterCount; ++ch)
        if (static_cast<int>(Markers(ch).size()) < StepCount(ch))
            engine::Log::Error("[Error] 튜토리얼 챕터 " + std::to_string(ch) + ": 마커가 단계 수보다 적습니다");
    StartRoutine(TutorialMainStartCol(), "TutorialMainStartCol");
}

void TutorialMainState::OnDisable() {
    StopRoutine("TutorialMainStartCol");
    DataManager* hub = tutorialchapter::Hub();
    if (hub && !hub->tutorialInit) Clear();
}

// Does nothing until a chapter has started, or while the shared step index is -1. mCurQuestIdx
// keeps its value afterwards, so a repeated call sets the same flag again and puts the step back
// to 0.
void TutorialMainState::Clear() {
    DataManager* hub = tutorialchapter::Hub();
    if (!hub || mCurQuestIdx == -1 || hub->tutoriaCurIdx == -1) return;
    SavePlayerData* r = hub->savePlayerData.get();
    if (r && mCurQuestIdx >= 0 && mCurQuestIdx < kChapterCount) r->*Flag(mCurQuestIdx) = true;
    hub->tutoriaCurIdx = 0;
    hub->tutorialNext = false;
}

void TutorialMainState::HideSkip() {
    if (engine::GameObject* skip = SkipBtnOjbect.get()) skip->SetActive(false);
}

// Sets the four opening flags and the two battle flags together. Those are exactly what
// OpeningHolds asks for chapter 4, so the routine goes on with that chapter next instead of ending
// the tutorial.
void TutorialMainState::ButtonDownSkip() {
    DataManager* hub = tutorialchapter::Hub();
    if (!hub) return;
    hub->tutoriaCurIdx = 0;
    hub->tutorialPvpOnView = false;
    hub->tutorialMergeLock = false;
    hub->tutorialDestoryMainTap = false;
    if (SavePlayerData* r = hub->savePlayerData.get()) {
        r->tutorialMainStart = r->tutorialBattleStart = r->tutorialMainUpgrade = true;
        r->tutorialMainOrvatna = r->tutorialMainItem = r->tutorialBattleItem = true;
        for (int ch = 0; ch < kSkippedChapters; ++ch)
            HideAll(Markers(ch));
        r->tutorialFreeSheildCount = 0;
        r->SimpleBattleSave(r->orvanta);
    }
    HideSkip();
}

// The caller must have checked the hub, which is used here without a test. The shared index is
// incremented, not set from _step, so _step has to be the current step or the wrong marker is
// hidden.
void TutorialMainState::Advance(int _chapter, int _step) {
    DataManager* hub = tutorialchapter::Hub();
    Hide(Marker(Markers(_chapter), _step));
    ++hub->tutoriaCurIdx;
    hub->tutorialNext = false;
}

// Needs a live hub, as Advance does. In chapter 1, which has three steps, step 0 gives 1 < 3 and
// advances; step 2 gives 3 < 3, which fails, so the chapter is closed, its flag set and the index
// put back to 0 for whichever chapter comes next.
void TutorialMainState::EndStep(int _chapter, int _step) {
    DataManager* hub = tutorialchapter::Hub();
    if (_step + 1 < StepCount(_chapter)) {
        Advance(_chapter, _step);
        return;
    }
    if (_chapter == 4)
        hub->SetNoticeWindow(hub->GetLocalStringData(kLocalBasicsDone).word, hub->GetLocalStringData(kLocalOk).word);
    Hide(Marker(Markers(_chapter), StepCount(_chapter) - 1));
    hub->tutoriaCurIdx = 0;
    if (SavePlayerData* r = hub->savePlayerData.get()) r->*Flag(_chapter) = true;
    hub->tutorialNext = false;
}

void TutorialMainState::RunStep(int _chapter) {
    DataManager* hub = tutorialchapter::Hub();
    const SavePlayerData* r = Record();
    if (!hub || !r) return;
    const int idx = hub->tutoriaCurIdx;
    const std::vector<Step>& steps = Steps(_chapter);
    if (idx < 0 || idx >= static_cast<int>(steps.size())) return;
    const Step& step = steps[static_cast<size_t>(idx)];
    TutorialTap* marker = Marker(Markers(_chapter), idx);
    if (!marker) return;
    if (!Shown(marker)) {
        if (idx == 0) {
            // the chapter starts: whatever was started last is finished first (the first chapter excepted)
            if (_chapter != 0) Clear();
            // Must follow Clear, which sets the flag of the chapter stored here; the other way
            // round, the new chapter would be marked done as it starts. Clear also zeroes the step
            // index, which is harmless because idx is 0 in this branch.
            mCurQuestIdx = _chapter;
        }
        if (_chapter == 12 && idx >= 1) {
            // the rune tab may have jumped over the earlier steps
            Hide(Marker(Markers(12), 0));
            if (idx == 2) Hide(Marker(Markers(12), 1));
        }
        Show(marker);
        // The handshake is raised once, when the marker first appears, and the step is judged from
        // the next visit on. Count and condition steps fall through instead, so one whose goal is
        // already met ends in the same visit.
        if (step.kind == Kind::Action) {
            hub->tutorialNext = true;
            return;
        }
    }
    switch (step.kind) {
    case Kind::Action:
        if (hub->tutorialNext) return;
        break;
    case Kind::Count:
    case Kind::Condition: {
        const int value = step.value(*hub, *r);
        // With a goal of 5 and 3 units owned, the marker shows the shortfall 2 before the
        // localized word; at 5 or more the step ends. The text is refreshed on each visit, so it
        // follows the count both ways. A condition step has goal 1 and changes no text.
        if (value < step.goal) {
            if (step.kind == Kind::Count)
                marker->SetText(std::to_string(step.goal - value) + " " +
                                hub->GetLocalStringData(kLocalShortfall).word);
            return;
        }
        break;
    }
    // Unit steps occur only in chapter 0 at steps 1 and 2, which the routine handles itself
    // because they need a unit on the field and may wait a frame.
    case Kind::UnitMarker:
        return;
    }
    EndStep(_chapter, idx);
}

// Ends when the hub is gone or the game is no longer playing. The hub and record are fetched again
// after a wait because either may have disappeared during that frame, so a pointer taken before a
// co_await must not be used after it.
engine::Routine TutorialMainState::TutorialMainStartCol() {
    co_await engine::NextFrame();
    while (true) {
        DataManager* hub = tutorialchapter::Hub();
        if (!hub || !hub->gamePlaying) co_return;
        co_await engine::NextFrame();
        hub = tutorialchapter::Hub();
        SavePlayerData* r = Record();
        if (!hub || !r) continue;

        // the opening chain: the first of chapters 0 to 4 not yet done
        int open = -1;
        for (int ch = 0; ch <= 4 && open < 0; ++ch)
            if (!(r->*Flag(ch))) open = ch;
        if (open >= 0) {
            // While the open chapter's condition fails, this goes back to the loop top, so the
            // milestone and feature chapters below are not looked at in that turn either.
            if (!OpeningHolds(open, *r)) continue;
            // By now the flags that the skip button would set are already set, so it has nothing
            // left to finish.
            if (open == 4) HideSkip();
            const int idx = hub->tutoriaCurIdx;
            if (open == 0 && idx == 1) {
                // merge a soldier of the first kind
                Show(Marker(tutorialMainStart, 1));
                ObjectControllor* unit = FirstAlly(0);
                // No unit of this model is left to merge, so the step ends without waiting for a
                // press.
                if (!unit) {
                    mIsNextStage = false;
                    Advance(0, 1);
                    continue;
                }
                // tutorialNext is false both before the marker is attached and after the press,
                // and mIsNextStage tells the two apart. The first visit attaches the marker and
                // raises both; visits with tutorialNext still true do nothing; once it is lowered,
                // the branch below resets mIsNextStage and advances. Without that reset, the next
                // unit step would begin as if already pressed.
                if (!hub->tutorialNext && !mIsNextStage) {
                    mIsNextStage = true;
                    hub->tutorialDestoryMainTap = false;
                    AttachUnitMarker(unit, false);
                    hub->tutorialNext = true;
                } else if (!hub->tutorialNext) {
                    mIsNextStage = false;
                    Advance(0, 1);
                    hub->tutorialDestoryMainTap = true;
                }
            } else if (open == 0 && idx == 2) {
                // merge a soldier of the second kind; one left over locks merging until the first battle
                Show(Marker(tutorialMainStart, 2));
                int place = 0;
                if (!FirstAlly(1, &place)) {
                    mIsNextStage = false;
                    co_await engine::NextFrame();
                    if (!tutorialchapter::Hub()) co_return;
                    Advance(0, 2);
                    continue;
                }
                if (!hub->tutorialNext && !mIsNextStage) {
                    mIsNextStage = true;
                    // The place is carried across this wait instead of the unit pointer, which
                    // might not outlive the frame. AllyAt checks the range and the unit again, and
                    // AttachUnitMarker ignores a null.
                    co_await engine::NextFrame();
                    hub = tutorialchapter::Hub();
                    if (!hub) co_return;
                    hub->tutorialDestoryMainTap = false;
                    AttachUnitMarker(AllyAt(place), false);
                    hub->tutorialNext = true;
                } else if (!hub->tutorialNext) {
                    mIsNextStage = false;
                    co_await engine::NextFrame();
                    hub = tutorialchapter::Hub();
                    if (!hub) co_return;
                    Advance(0, 2);
                    // Set only on this path, where a unit of the second kind was still found; the
                    // branch for no such unit leaves merging unlocked. The battle tutorial's first
                    // chapter lowers it again, as does the skip button.
                    hub->tutorialMergeLock = true;
                    hub->tutorialDestoryMainTap = true;
                }
            } else {
                RunStep(open);
            }
        }

        // the milestone pair, opened by the battle tutorial's boss and map-quest chapters
        hub = tutorialchapter::Hub();
        r = Record();
        if (hub && r) {
            // Chapter 5 opens once the battle tutorial has set its boss flag. Chapter 6 needs its
            // own battle flag and chapter 5 done, so the two cannot run in the same turn.
            if (!r->tutorialMainBossStart && r->tutorialBattleBossStart)
                RunStep(5);
            else if (r->tutorialMainBossStart && !r->tutorialMainMapQuestStart && r->tutorialBattleMapQuestStart)
                RunStep(6);
        }
        co_await engine::NextFrame();

        // the feature chapters, one a frame
        for (int ch = 7; ch < kChapterCount; ++ch) {
            hub = tutorialchapter::Hub();
            r = Record();
            if (hub && r && !(r->*Flag(ch)) && r->tutorialMainOrvatnaWindowOpen && FeatureHolds(ch, *hub, *r)) {
                // Raised before the step runs, and again on each turn until chapter 11 has its
                // flag.
                if (ch == 11) hub->tutorialPvpOnView = true;
                RunStep(ch);
            }
            // The last chapter skips the wait because the loop top has its own. A turn that gets
            // this far takes eight frames, one at the top, one before this loop and six in it,
            // plus any wait in the second merge step.
            if (ch < kChapterCount - 1) co_await engine::NextFrame();
        }
    }
}
