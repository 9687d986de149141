/*
 * Drives the tutorial of the battle screen frame by frame and checks which chapter shows, what it
 * waits for and when it is recorded in the save. A test sets the stage and the flags of earlier
 * chapters, runs frames, and answers a waiting step by clearing tutorialNext on the hub. Chapter
 * flags live in the record, so they outlast a destroyed tutorial object.
 */
#include "TutorialFixture.h"

using namespace tutorialtest;

namespace {

class BattleTutorialTest : public TutorialTest {
protected:
    // The stage and the finished main chapter are set before the tutorial object is fetched, so
    // its first frame already sees them.
    TutorialPlayBattle* Up(int _stage) {
        BootAttach(StageCurrent::PlayBattle);
        Stage(_stage);
        Rec().tutorialMainStart = true;
        return BattleTutorial();
    }
};

TEST_F(BattleTutorialTest, FirstChapterShowsFromStageThreeAndUnlocksMerging) {
    TutorialPlayBattle* t = Up(2);
    H().tutorialMergeLock = true;
    Frames(6);
    EXPECT_FALSE(ShownAt(t->tutorialBattleStart, 0));
    EXPECT_FALSE(Rec().tutorialBattleStart);
    Stage(3);
    Frames(2);
    EXPECT_TRUE(ShownAt(t->tutorialBattleStart, 0));
    EXPECT_TRUE(Rec().tutorialBattleStart) << "recorded in the pass that shows it";
    EXPECT_FALSE(H().tutorialMergeLock);
    EXPECT_EQ(t->mCurQuestIdx, 0);
}

TEST_F(BattleTutorialTest, ItemChapterWaitsForASocketPressThenMarksTheFirstSoldier) {
    TutorialPlayBattle* t = Up(3);
    // Both flags mark earlier chapters as done, which leaves the item chapter as the next one due.
    Rec().tutorialBattleStart = true;
    Rec().tutorialMainItem = true;
    ObjectControllor* u = Ally(3, 3);
    ASSERT_TRUE(u);
    Frames(3);
    EXPECT_TRUE(ShownAt(t->tutorialBattleItem, 0));
    EXPECT_TRUE(H().tutorialNext);
    Frames(5);
    EXPECT_FALSE(Rec().tutorialBattleItem) << "it waits";
    H().tutorialNext = false; // a socket pressed
    Frames(3);
    EXPECT_FALSE(ShownAt(t->tutorialBattleItem, 0));
    EXPECT_TRUE(ShownAt(t->tutorialBattleItem, 1));
    EXPECT_TRUE(Rec().tutorialBattleItem);
    EXPECT_EQ(H().tutoriaCurIdx, 0);
    EXPECT_NE(u->transform()->Find("TutorialUnitTap"), nullptr);
}

// Covers two ways round the normal path: destroying the screen during step 0, and reaching step 1
// with an empty field.
TEST_F(BattleTutorialTest, ItemChapterWithoutSoldiersAndLeavingTheBattleStillRecordIt) {
    TutorialPlayBattle* t = Up(3);
    Rec().tutorialBattleStart = true;
    Rec().tutorialMainItem = true;
    Frames(3);
    ASSERT_TRUE(H().tutorialNext);
    engine::GameObject::Destroy(t->gameObject());
    Frames(1);
    EXPECT_TRUE(Rec().tutorialBattleItem) << "a battle left while the item chapter waits records it";
    EXPECT_FALSE(H().tutorialNext);

    TutorialPlayBattle* again = BattleTutorial();
    Rec().tutorialBattleItem = false;
    // Starts the new screen at step 1 directly, as if the socket had been pressed.
    H().tutoriaCurIdx = 1;
    Frames(3);
    EXPECT_TRUE(ShownAt(again->tutorialBattleItem, 1));
    EXPECT_TRUE(Rec().tutorialBattleItem) << "no soldier to mark, still recorded";
}

// Stage 101 suits both chapters, so the stop flag alone keeps the second from following the first.
// A new tutorial object starts without that flag.
TEST_F(BattleTutorialTest, BossAndMapQuestChaptersRunOnePerBattleScene) {
    TutorialPlayBattle* t = Up(101);
    Rec().tutorialBattleStart = Rec().tutorialBattleItem = true;
    Frames(8);
    EXPECT_TRUE(Rec().tutorialBattleBossStart);
    EXPECT_TRUE(t->mIsStopQuest);
    EXPECT_FALSE(Rec().tutorialBattleMapQuestStart) << "the map-quest chapter waits for another battle";
    EXPECT_FALSE(ShownAt(t->tutorialBattleMapQuestStart, 0));
    engine::GameObject::Destroy(t->gameObject());
    Frames(1);
    TutorialPlayBattle* next = BattleTutorial();
    Stage(100);
    Frames(4);
    EXPECT_FALSE(Rec().tutorialBattleMapQuestStart) << "stage 100 is not above 100";
    Stage(101);
    Frames(2);
    EXPECT_TRUE(Rec().tutorialBattleMapQuestStart);
    EXPECT_TRUE(ShownAt(next->tutorialBattleMapQuestStart, 0));
}

} // namespace
