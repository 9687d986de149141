/*
 * Drives the main screen's tutorial pass by pass, from the opening chapters to the PvP and rune
 * ones. The hub carries a handshake shared with the store and the buttons: tutoriaCurIdx is the
 * step, and tutorialNext stays true while a step waits for the player. Handlers clear
 * tutorialNext, and the tutorial's next pass moves the step on, so a test needs a pass between an
 * action and its check. Finishing a chapter sets its flag in the save record and puts the step
 * back to 0.
 */
#include "TutorialFixture.h"
#include "engine/storage/KeyValueStore.h"
#include "hub/TutorialHandshake.h"
#include "store/StoreCommon.h"
#include "save/CharactorInfoData.h"
#include "save/SKillItemInfoData.h"

using namespace tutorialtest;

namespace {

class MainTutorialTest : public TutorialTest {
protected:
    TutorialMainState* Up() {
        BootAttach(StageCurrent::PlayMain);
        return MainTutorial();
    }
    // The text a count step shows: the number still missing, a space and local text 220. With 3 of
    // 5 soldiers owned it is built from 2.
    static std::string Shortfall(int _n) { return std::to_string(_n) + " " + H().GetLocalStringData(220).word; }
};

TEST_F(MainTutorialTest, CountStepShowsTheShortfallUntilTheGoal) {
    TutorialMainState* t = Up();
    OwnStone(3);
    Passes(1);
    EXPECT_TRUE(ShownAt(t->tutorialMainStart, 0));
    EXPECT_EQ(TextOf(t->tutorialMainStart, 0), Shortfall(2));
    EXPECT_EQ(t->mCurQuestIdx, 0);
    EXPECT_FALSE(H().tutorialNext) << "a count step does not wait for an action";
    OwnStone(4);
    Passes(1);
    EXPECT_EQ(TextOf(t->tutorialMainStart, 0), Shortfall(1));
    EXPECT_EQ(H().tutoriaCurIdx, 0);
    OwnStone(5);
    Passes(1);
    EXPECT_FALSE(ShownAt(t->tutorialMainStart, 0));
    // Not an exact number, because with an empty field the unit steps after the count can pass in
    // the same run.
    EXPECT_GE(H().tutoriaCurIdx, 1);
}

// Five owned soldiers satisfy both count steps, 0 and 3, and the empty field lets steps 1 and 2
// through, so the chapter stops at step 4.
TEST_F(MainTutorialTest, UnitStepsPassAtOnceWithoutSoldiersOnTheField) {
    TutorialMainState* t = Up();
    OwnStone(5);
    Passes(4);
    // steps 1 and 2 found no soldier to mark; the second count waits for five soldiers again
    EXPECT_EQ(H().tutoriaCurIdx, 4);
    EXPECT_FALSE(H().tutorialMergeLock);
    EXPECT_FALSE(ShownAt(t->tutorialMainStart, 1));
    EXPECT_FALSE(ShownAt(t->tutorialMainStart, 2));
    // step 4 is an action: its marker waits for the right-side button
    EXPECT_TRUE(ShownAt(t->tutorialMainStart, 4));
    EXPECT_TRUE(H().tutorialNext);
    // The press just clears the wait; the passes after it raise the step to 5, where a second
    // press ends the chapter.
    tutorialhandshake::RightButton();
    Passes(2);
    EXPECT_EQ(H().tutoriaCurIdx, 5);
    tutorialhandshake::RightButton();
    Passes(2);
    EXPECT_TRUE(Rec().tutorialMainStart) << "the last step finishes the chapter";
    EXPECT_EQ(H().tutoriaCurIdx, 0);
    EXPECT_FALSE(ShownAt(t->tutorialMainStart, 5));
}

TEST_F(MainTutorialTest, MergeStepsMarkASoldierAndLockMergingWhenOneIsLeftOver) {
    TutorialMainState* t = Up();
    OwnStone(5);
    // Two soldiers of kind 0 make a pair, so step 1 has something to mark and waits, unlike on an
    // empty field.
    ObjectControllor* a = Ally(3, 3, 0);
    ObjectControllor* b = Ally(4, 3, 0);
    ASSERT_TRUE(a && b);
    Passes(2);
    ASSERT_EQ(H().tutoriaCurIdx, 1);
    EXPECT_TRUE(H().tutorialNext);
    EXPECT_TRUE(t->mIsNextStage);
    // A Ref turns empty once its object is destroyed, which lets the test see below that the
    // marker went together with its soldier.
    engine::Ref<engine::GameObject> mark(
        a->transform()->Find("TutorialUnitTap") ? a->transform()->Find("TutorialUnitTap")->gameObject() : nullptr);
    EXPECT_TRUE(mark) << "the first soldier of the first kind carries the unit marker";

    // the merge: the marked kind is gone, two soldiers of the next kind are left
    H().tutorialNext = false;
    engine::GameObject::Destroy(a->gameObject());
    engine::GameObject::Destroy(b->gameObject());
    Ally(3, 3, 1);
    Ally(5, 3, 1);
    Passes(1);
    EXPECT_EQ(H().tutoriaCurIdx, 2);
    EXPECT_FALSE(mark);
    Passes(1);
    EXPECT_TRUE(H().tutorialNext) << "the second kind is marked";

    // a merge that leaves one soldier of that kind behind locks merging until the first battle chapter
    H().tutorialNext = false;
    Passes(1);
    EXPECT_EQ(H().tutoriaCurIdx, 3);
    EXPECT_TRUE(H().tutorialMergeLock);
    EXPECT_TRUE(H().tutorialDestoryMainTap);
    EXPECT_FALSE(om->MagentCharactorOfKind(1)) << "merging is refused while locked";
}

TEST_F(MainTutorialTest, AChapterStartsWithClearAndItsLastStepSetsItsFlag) {
    TutorialMainState* t = Up();
    OpeningDone(1);
    // a chapter left half done is finished by the next one's start
    t->mCurQuestIdx = 3;
    Passes(1);
    EXPECT_TRUE(Rec().tutorialMainItem) << "Clear finished the chapter last started";
    EXPECT_EQ(t->mCurQuestIdx, 1);
    EXPECT_TRUE(ShownAt(t->tutorialMainUpgrade, 0));
    EXPECT_TRUE(H().tutorialNext);

    store::ClearTutorialStep(0); // the upgrade tab opened
    Passes(1);
    EXPECT_EQ(H().tutoriaCurIdx, 1);
    EXPECT_FALSE(ShownAt(t->tutorialMainUpgrade, 0));
    // Step 1 waits for a state and not for a press: the first Stone soldier at upgrade 2 lets it
    // pass.
    Rec().charactorStoneList[0]->upgrade = 2;
    Passes(2);
    ASSERT_EQ(H().tutoriaCurIdx, 2);
    EXPECT_TRUE(H().tutorialNext);
    EXPECT_FALSE(Rec().tutorialMainUpgrade);
    store::ClearTutorialStep(2); // the store closed
    Passes(1);
    EXPECT_TRUE(Rec().tutorialMainUpgrade);
    EXPECT_EQ(H().tutoriaCurIdx, 0);
}

// Clear has two early exits, no chapter started and step -1, and both must leave the handshake as
// it was. tutorialNext and the step are set to odd values first so that a reset would show.
TEST_F(MainTutorialTest, ClearDoesNothingBeforeAChapterOrAtStepMinusOne) {
    TutorialMainState* t = Up();
    H().gamePlaying = false; // the routine stays out of it
    Passes(1);
    H().tutorialNext = true;
    H().tutoriaCurIdx = 3;
    t->Clear();
    EXPECT_TRUE(H().tutorialNext);
    EXPECT_EQ(H().tutoriaCurIdx, 3);
    // Chapter 2 owns the tutorialMainOrvatna flag. At step -1 it stays unset; at step 3 the same
    // call sets it.
    t->mCurQuestIdx = 2;
    H().tutoriaCurIdx = -1;
    t->Clear();
    EXPECT_FALSE(Rec().tutorialMainOrvatna);
    EXPECT_TRUE(H().tutorialNext);
    H().tutoriaCurIdx = 3;
    t->Clear();
    EXPECT_TRUE(Rec().tutorialMainOrvatna);
    EXPECT_FALSE(H().tutorialNext);
    EXPECT_EQ(H().tutoriaCurIdx, 0);
    // a number past the chapters still resets the handshake
    t->mCurQuestIdx = 40;
    H().tutorialNext = true;
    t->Clear();
    EXPECT_FALSE(H().tutorialNext);
}

TEST_F(MainTutorialTest, SkipFinishesTheFirstChaptersSavesAndLeadsIntoTheEraWindowChapter) {
    TutorialMainState* t = Up();
    // Two soldiers are short of the goal of five, so the first step is still showing when the skip
    // is pressed.
    OwnStone(2);
    H().tutorialMergeLock = true;
    Passes(1);
    ASSERT_TRUE(ShownAt(t->tutorialMainStart, 0));
    t->ButtonDownSkip();
    EXPECT_FALSE(H().tutorialMergeLock);
    EXPECT_FALSE(ShownAt(t->tutorialMainStart, 0));
    EXPECT_FALSE(t->SkipBtnOjbect->activeSelf());
    EXPECT_EQ(Rec().tutorialFreeSheildCount, 0);
    // Loading into a fresh record proves that the skip wrote the flags to storage and did not just
    // change them in memory.
    SavePlayerData saved;
    saved.Load(engine::KeyValueStore::Default());
    EXPECT_TRUE(saved.tutorialMainStart && saved.tutorialBattleStart && saved.tutorialMainUpgrade &&
                saved.tutorialMainOrvatna && saved.tutorialMainItem && saved.tutorialBattleItem);
    EXPECT_FALSE(saved.tutorialMainOrvatnaWindowOpen);
    Passes(1);
    EXPECT_TRUE(ShownAt(t->tutorialMainOrvatnaWindowOpen, 0));
    EXPECT_EQ(t->mCurQuestIdx, 4);
    EXPECT_TRUE(Rec().tutorialMainStart) << "chapter 0, last started, was finished by the start";
}

// The three steps are popup shown, an era piece in making, and popup hidden. The first and last
// are cleared by EraPopup with their own step number, the middle one by the record.
TEST_F(MainTutorialTest, EraWindowChapterFollowsThePopup) {
    TutorialMainState* t = Up();
    OpeningDone(4);
    Passes(1);
    ASSERT_EQ(t->mCurQuestIdx, 4);
    EXPECT_FALSE(t->SkipBtnOjbect->activeSelf()) << "the skip button goes once the item chapters are done";
    tutorialhandshake::EraPopup(1); // a press at the wrong step
    EXPECT_TRUE(H().tutorialNext);
    tutorialhandshake::EraPopup(0); // shown
    Passes(1);
    EXPECT_EQ(H().tutoriaCurIdx, 1);
    Passes(1);
    EXPECT_EQ(H().tutoriaCurIdx, 1) << "waits for an era piece in making";
    Rec().orvantaList[0]->orvntaPieceMaking = true;
    Passes(2);
    ASSERT_EQ(H().tutoriaCurIdx, 2);
    ASSERT_TRUE(H().tutorialNext);
    tutorialhandshake::EraPopup(2); // hidden
    Passes(1);
    EXPECT_TRUE(Rec().tutorialMainOrvatnaWindowOpen);
    EXPECT_EQ(H().tutoriaCurIdx, 0);
}

TEST_F(MainTutorialTest, BossChapterMayInterruptTheEraWindowChapter) {
    TutorialMainState* t = Up();
    OpeningDone(4);
    Passes(1);
    ASSERT_EQ(t->mCurQuestIdx, 4);
    // the boss chapter needs only its battle flag: it finishes the era-window chapter through Clear
    Rec().tutorialBattleBossStart = true;
    Passes(1);
    EXPECT_TRUE(Rec().tutorialMainOrvatnaWindowOpen);
    EXPECT_EQ(t->mCurQuestIdx, 5);
    EXPECT_TRUE(ShownAt(t->tutorialMainBossStart, 0));
    EXPECT_TRUE(ShownAt(t->tutorialMainOrvatnaWindowOpen, 0)) << "markers left shown stay until the screen goes";
    tutorialhandshake::RightButton();
    Passes(2);
    tutorialhandshake::RightButton();
    Passes(2);
    EXPECT_TRUE(Rec().tutorialMainBossStart);
}

TEST_F(MainTutorialTest, FeatureChaptersWaitForTheEraWindowChapterAndTheirCondition) {
    TutorialMainState* t = Up();
    OpeningDone(4);
    OwnStone(20);
    // Twenty soldiers already meet the PvP condition, so what holds the feature chapters back now
    // is the unfinished era-window chapter. Once OpeningDone(5) has run, chapter 11 starts with
    // the same soldiers.
    Rec().tutorialBattleItem = false; // the opening chain waits at chapter 4
    Passes(2);
    EXPECT_FALSE(H().tutorialPvpOnView);
    EXPECT_EQ(t->mCurQuestIdx, -1);
    OpeningDone(5);
    Passes(2);
    EXPECT_TRUE(H().tutorialPvpOnView) << "the PvP button is usable once the condition holds";
    EXPECT_EQ(t->mCurQuestIdx, 11);
    tutorialhandshake::RightButton();
    Passes(2);
    tutorialhandshake::RightButton();
    Passes(2);
    EXPECT_TRUE(Rec().tutorialMainPvpStart);
}

TEST_F(MainTutorialTest, RuneTabJumpsToItsSlotStep) {
    TutorialMainState* t = Up();
    OpeningDone(5);
    // Upgrade 100 is what makes the rune chapter, index 12, due.
    Rec().charactorStoneList[0]->upgrade = 100;
    Passes(2);
    ASSERT_EQ(t->mCurQuestIdx, 12);
    ASSERT_TRUE(H().tutorialNext);
    // the rune tab's own hook moves the chapter to step 2
    H().tutoriaCurIdx = 2;
    H().tutorialNext = false;
    Passes(2);
    EXPECT_TRUE(ShownAt(t->tutorialMainRuneStoneStart, 2));
    EXPECT_FALSE(ShownAt(t->tutorialMainRuneStoneStart, 0));
    Rec().charactorStoneList[0]->runeStone[0] = true;
    Passes(2);
    EXPECT_EQ(H().tutoriaCurIdx, 3);
    store::ClearTutorialStep(3);
    Passes(2);
    EXPECT_TRUE(Rec().tutorialMainRuneStoneStart);
}

TEST_F(MainTutorialTest, LeavingTheScreenFinishesTheChapterUnlessTheTutorialWasReset) {
    TutorialMainState* t = Up();
    OpeningDone(1);
    Passes(1);
    ASSERT_EQ(t->mCurQuestIdx, 1);
    // With tutorialInit set, switching the screen off leaves the chapter unfinished, so a reset is
    // not undone by the screen closing. With it cleared, destroying the screen finishes the same
    // chapter.
    H().tutorialInit = true;
    t->gameObject()->SetActive(false);
    EXPECT_FALSE(Rec().tutorialMainUpgrade);
    H().tutorialInit = false;
    t->gameObject()->SetActive(true);
    Frames(1);
    engine::GameObject::Destroy(t->gameObject());
    Frames(1);
    EXPECT_TRUE(Rec().tutorialMainUpgrade) << "half done, but finished";
    EXPECT_FALSE(H().tutorialNext);
}

TEST_F(MainTutorialTest, AHeldMarkerIsHiddenNotDestroyedWhenItsTimeRunsOut) {
    TutorialMainState* t = Up();
    OpeningDone(1);
    TutorialTap* first = tutorialchapter::Marker(t->tutorialMainUpgrade, 0);
    // Shortened before the marker is first shown; 0.2 seconds is about 12 frames, so the 40 frames
    // below run well past it.
    first->destoryTime = 0.2f;
    engine::Ref<engine::GameObject> obj = first->gameObject();
    Passes(1);
    ASSERT_TRUE(first->IsActive());
    ASSERT_TRUE(first->IsHeld());
    // past its time the step shows it again and keeps waiting: the chapter can still go on
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        // Checked on each frame because a destroyed marker would empty the Ref and leave the step
        // with nothing to show.
        ASSERT_TRUE(obj);
    }
    EXPECT_TRUE(H().tutorialNext);
    store::ClearTutorialStep(0);
    Passes(1);
    EXPECT_EQ(H().tutoriaCurIdx, 1);
}

// Every handler of the pointed actions clears the waiting step it serves, and only that one.
TEST_F(MainTutorialTest, HandlersClearOnlyTheirStep) {
    Up();
    // Keeps the tutorial routine from starting chapters or moving the step while the cases write
    // the handshake themselves.
    H().gamePlaying = false;
    Passes(1);
    // `clears` is the step at which the handler must end the wait and `keeps` one at which it must
    // not; `shape` sets the finished chapters the handler looks at. The handlers are plain
    // function pointers, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* what;
        void (*handler)();
        void (*shape)(SavePlayerData&);
        int clears, keeps;
    };
    // The right button serves several chapters, and the finished flags decide which step it
    // answers: step 4 with no chapter done, step 5 in the item chapter, step 1 in the PvP chapter.
    const Case cases[] = {
        {"right button, first chapter", &tutorialhandshake::RightButton, [](SavePlayerData&) {}, 4, 3},
        {"right button, item chapter", &tutorialhandshake::RightButton,
         [](SavePlayerData& r) { r.tutorialMainStart = r.tutorialMainOrvatna = true; }, 5, 0},
        {"right button, PvP chapter", &tutorialhandshake::RightButton,
         [](SavePlayerData& r) { r.tutorialMainStart = r.tutorialMainItem = r.tutorialMainOrvatnaWindowOpen = true; },
         1, 4},
        {"left button", &tutorialhandshake::LeftButton, [](SavePlayerData&) {}, 0, 2},
        {"map-quest tab", &tutorialhandshake::MapQuestTabOpen, [](SavePlayerData&) {}, 0, 1},
        {"quest row", &tutorialhandshake::MapQuestRowPressed, [](SavePlayerData&) {}, 1, 0},
        {"relic tab", &tutorialhandshake::RelicTabOpen,
         [](SavePlayerData& r) { r.tutorialMainOrvatnaWindowOpen = true; }, 0, 1},
        {"relic drawn", &tutorialhandshake::RelicDrawn, [](SavePlayerData&) {}, 1, 0},
        {"era popup shown", [] { tutorialhandshake::EraPopup(0); }, [](SavePlayerData&) {}, 0, 2},
        {"era popup hidden", [] { tutorialhandshake::EraPopup(2); }, [](SavePlayerData&) {}, 2, 1},
    };
    for (const Case& c : cases) {
        SavePlayerData& r = Rec();
        // Wipes all chapter flags through their member pointers before `shape` runs, so a case
        // does not inherit those of the one before.
        for (int ch = 0; ch < TutorialMainState::kChapterCount; ++ch)
            r.*TutorialMainState::Flag(ch) = false;
        c.shape(r);
        for (int step : {c.keeps, c.clears}) {
            H().tutorialNext = true;
            H().tutoriaCurIdx = step;
            c.handler();
            EXPECT_EQ(H().tutorialNext, step == c.keeps) << c.what << " at step " << step;
        }
    }
    // a finished chapter is left alone, and a handler never advances the step
    Rec().tutorialMainMapQuestStart = true;
    H().tutorialNext = true;
    H().tutoriaCurIdx = 0;
    tutorialhandshake::MapQuestTabOpen();
    EXPECT_TRUE(H().tutorialNext);
    EXPECT_EQ(H().tutoriaCurIdx, 0);
}

} // namespace
