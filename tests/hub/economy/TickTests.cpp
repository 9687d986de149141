/*
 * Drives the hub's one-second tick in two ways. Some tests run OneSecondTick as a routine over
 * engine frames, to check its timing, end and restart. The others call OneSecondStep directly with
 * their own TickState, so that a minute costs 60 calls and no frames. The TickState carries the
 * seconds and the income counters from step to step, so one instance must be kept for as long as a
 * test follows the same minute.
 */
#include "EconomyFixture.h"

using namespace economytest;

namespace {

using TickTest = EconomyTest;

// The tick runs on real seconds: the battle speed neither hurries nor holds it.
TEST_F(TickTest, TickFollowsRealSecondsUnderTimeScaleThree) {
    hub->stageCurrent = StageCurrent::PlayBattle;
    hub->rewardWaitTime = 100;
    engine::Time::timeScale = 3;
    hub->mTimeCount = hub->StartRoutine(hub->OneSecondTick());
    // At 60 frames a second, 59 frames stay just short of the first tick. Scaled time at 3 would
    // have ticked after about 20.
    engine::Application::RunFrames(59); // the first frame only passes the routine's first wait
    EXPECT_EQ(hub->rewardWaitTime, 100);
    engine::Application::RunFrames(2);
    EXPECT_EQ(hub->rewardWaitTime, 99);
    EXPECT_FLOAT_EQ(Rec().barracksSpawnGugaeTime, 1);

    engine::Time::timeScale = 0;
    // Scaled time stands still at 0, yet 600 frames are ten real seconds and take the wait from 99
    // to 89.
    engine::Application::RunFrames(60 * 10);
    EXPECT_EQ(hub->rewardWaitTime, 89);
    EXPECT_TRUE(hub->mTimeCount.IsRunning());
}

TEST_F(TickTest, MinuteStepAfterSixtyTicks) {
    hub->stageCurrent = StageCurrent::PlayBattle;
    hub->gameMode = GameMode::Bagic;
    engine::Time::timeScale = 3;
    Rec().gameSpeed = 2;
    Rec().playTime = 40;
    Clear(6);
    Rec().charactorStoneList[0]->num = 4;
    Rec().charactorStoneList[1]->num = 3;
    Era(Orvanta::Stone).accHeightChactorSummon = 5;
    DataManagerEconomy::TickState tick;
    for (int s = 1; s <= 59; ++s)
        hub->OneSecondStep(tick);
    // After 59 steps the minute work has not run, so the play time and the speed are still as set
    // above.
    EXPECT_EQ(Rec().playTime, 40);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 3);
    hub->OneSecondStep(tick);
    EXPECT_EQ(Rec().playTime, 41);
    // The saved play time goes on from 40 while the hub's own counter starts at 0, so one minute
    // gives 41 and 1.
    EXPECT_EQ(hub->playTime, 1);
    EXPECT_EQ(Rec().gameSpeed, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    // The loop covers the whole list, so a minute step that raised an achievement outside 6 to 10
    // would fail here too.
    for (int a = 0; a < SavePlayerData::achievementsNum; ++a)
        EXPECT_EQ(Rec().achievementsList[a], (a >= 6 && a <= 10) ? 1 : 0) << a;
    // The stored 5 is below the 4 + 3 = 7 characters held, so the minute step raises it to 7.
    EXPECT_EQ(Era(Orvanta::Stone).accHeightChactorSummon, 7);
    EXPECT_FLOAT_EQ(QuestAt(6).timeCount, 1);
    EXPECT_FLOAT_EQ(tick.time, 60);

    // A speed of 2 is left alone.
    engine::Time::timeScale = 2;
    Rec().gameSpeed = 1;
    // The tick state goes on from 60, so these 60 steps hold exactly one more minute.
    for (int s = 0; s < 60; ++s)
        hub->OneSecondStep(tick);
    EXPECT_EQ(Rec().gameSpeed, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 2);
    EXPECT_EQ(Rec().playTime, 42);
}

TEST_F(TickTest, BarracksGaugeAndIncomesFollowTheScene) {
    // Quests 4, 17 and 29 are cleared first, so that a 0 in the table comes from the scene and not
    // from a locked income.
    for (int q : {4, 17, 29})
        Clear(q);
    // The gauge fills in both battle scenes and in the income scene, but not on the main screen.
    // An income counter stands still while the income scene of its own era is open, and in the
    // loading state nothing counts.
    const struct {
        StageCurrent stage;
        Orvanta era;
        float gauge;
        int stone, middle, modern;
    } cases[] = {
        {StageCurrent::PlayMain, Orvanta::Stone, 0, 1, 1, 1},
        {StageCurrent::PlayBattle, Orvanta::Stone, 1, 1, 1, 1},
        {StageCurrent::PlayBattleTest, Orvanta::Modern, 1, 1, 1, 1},
        {StageCurrent::PlayIncome, Orvanta::MiddleAges, 1, 1, 0, 1},
        {StageCurrent::PlayIncome, Orvanta::Stone, 1, 0, 1, 1},
        {StageCurrent::PlayIncome, Orvanta::Modern, 1, 1, 1, 0},
        {StageCurrent::Loading, Orvanta::Stone, 0, 0, 0, 0},
    };
    for (auto c : cases) {
        hub->stageCurrent = c.stage;
        SetEra(c.era);
        Rec().barracksSpawnGugaeTime = 0;
        // A fresh state and a zeroed gauge let one step show plainly as 0 or 1 in each case.
        DataManagerEconomy::TickState tick;
        hub->OneSecondStep(tick);
        EXPECT_FLOAT_EQ(Rec().barracksSpawnGugaeTime, c.gauge) << static_cast<int>(c.stage);
        EXPECT_EQ(tick.incomeStone, c.stone) << static_cast<int>(c.stage) << " era " << static_cast<int>(c.era);
        EXPECT_EQ(tick.incomeMiddle, c.middle) << static_cast<int>(c.stage) << " era " << static_cast<int>(c.era);
        EXPECT_EQ(tick.incomeModern, c.modern) << static_cast<int>(c.stage) << " era " << static_cast<int>(c.era);
    }
}

TEST_F(TickTest, RewardWaitAndTicketsCountDownOncePerTick) {
    hub->rewardWaitTime = 30;
    Rec().bossBagicNum = 0;
    Rec().bossTimerCount = 1800;
    Rec().pvpBagicNum = 0;
    Rec().pvpTimerCount = 900;
    DataManagerEconomy::TickState tick;
    for (int s = 0; s < 30; ++s)
        hub->OneSecondStep(tick);
    EXPECT_EQ(hub->rewardWaitTime, 0);
    // Step 31 would take the wait to -1 if it did not stop at zero. The boss and pvp timers go on
    // and lose 31 in total.
    hub->OneSecondStep(tick);
    EXPECT_EQ(hub->rewardWaitTime, 0);
    EXPECT_EQ(Rec().bossTimerCount, 1800 - 31);
    EXPECT_EQ(Rec().pvpTimerCount, 900 - 31);
}

// An ended tick must not block its restart at the next scene start.
TEST_F(TickTest, TickEndedOnTheTitleStartsAgainAtTheNextScene) {
    hub->stageCurrent = StageCurrent::Main;
    hub->mTimeCount = hub->StartRoutine(hub->OneSecondTick());
    // On the title the routine ends by itself within these frames, and its handle then tests
    // false.
    engine::Application::RunFrames(3);
    EXPECT_FALSE(hub->mTimeCount);

    hub->stageCurrent = StageCurrent::PlayMain;
    hub->StartTimedRoutines();
    EXPECT_TRUE(hub->mTimeCount.IsRunning());
    const engine::RoutineHandle first = hub->mTimeCount;
    // A second call while the tick runs must keep the same routine, since two of them would count
    // each second twice.
    hub->StartTimedRoutines();
    EXPECT_TRUE(hub->mTimeCount == first);

    // Stopped from outside (the hub hidden), it starts again too.
    hub->StopRoutine(hub->mTimeCount);
    hub->StartTimedRoutines();
    EXPECT_TRUE(hub->mTimeCount.IsRunning());
    // The restart yields a new routine, so its handle differs from the stopped one.
    EXPECT_FALSE(hub->mTimeCount == first);
}

} // namespace
