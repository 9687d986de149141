/*
 * Checks signing in and what the game then reports: leaderboard scores and achievements. The tests
 * set counts on the hub's save record, trigger a check or open a screen, and run a few frames so
 * that the service can answer. Results are read from the captured log, from the service's stored
 * scores and unlocks, and from the texts of the board window. The fixture has already signed in
 * before each test body starts, so a test of the first sign-in must undo that itself.
 */
#include "GameServiceFixture.h"
#include "save/OrvantaInfoData.h"
#include "services/GameServiceIds.h"

namespace {

TEST_F(GameServiceTest, SignInIsAskedOnceAndAnsweredOnce) {
    testsupport::LogCapture log;
    // The scene start asked already; every later start and report finds the answer there.
    for (int i = 0; i < 3; ++i) {
        service->Login();
        hub->GameServiceLogin();
    }
    engine::Application::RunFrames(10);
    EXPECT_EQ(service->signInRequests(), 1);
    // The capture began after the fixture's sign-in was answered, so any such line here would be a
    // second answer.
    EXPECT_EQ(log.Count("로그인 결과: True"), 0) << "no second answer";
    // The player's id must not appear in the log.
    for (auto& l : log.lines)
        EXPECT_EQ(l.find(engine::GameServices::localParticipant() + " "), std::string::npos) << l;
}

TEST_F(GameServiceTest, FailedFirstSignInIsNeverRetriedInTheRun) {
    engine::GameServices::Reset();
    // Together with the reset above, this brings back the state before the first sign-in.
    service->isLogin = false;
    engine::NetworkTime::SetOffline(true);
    testsupport::LogCapture log;
    // The request count still includes the fixture's sign-in, so the test compares against it and
    // not against zero.
    const int before = service->signInRequests();
    service->Login();
    service->Login();
    // The flag goes up although the sign-in fails: it means that an answer came, not that the
    // player is signed in.
    ASSERT_TRUE(RunUntil([this] { return service->isLogin; }));
    EXPECT_EQ(log.Count("로그인 결과: False"), 1);
    // Back online before the report, so a retry would have its chance; the request count shows
    // that none is made.
    engine::NetworkTime::SetOffline(false);
    service->PostArchievement(GameServiceIds::achievement_boss_wins_10000(), 100);
    engine::Application::RunFrames(5);
    EXPECT_EQ(service->signInRequests(), before + 1);
    EXPECT_EQ(log.Count("업적 등록 False"), 1) << "the report still goes out and fails signed out";
}

TEST_F(GameServiceTest, LeaderboardPostsFollowTheErasEarned) {
    auto& eras = hub->savePlayerData->orvantaList;
    hub->savePlayerData->accWaveMonsterKill = 321;
    hub->savePlayerData->accBossKill = 12;
    eras[1]->heightStageClear = 40;
    eras[2]->accHeightChactorSummon = 7;
    struct Case {
        bool stoneUpgrade, middleUpgrade;
        size_t posted;
    };
    // Five scores are posted in any case, and each of the two upgrade flags adds two by itself: 5,
    // 7, 9, and 7 again for the second flag alone.
    for (const Case& c : {Case{false, false, 5}, Case{true, false, 7}, Case{true, true, 9}, Case{false, true, 7}}) {
        eras[0]->isUpgrade = c.stoneUpgrade;
        eras[1]->isUpgrade = c.middleUpgrade;
        EXPECT_EQ(service->LeaderboardScores().size(), c.posted) << c.stoneUpgrade << c.middleUpgrade;
    }
    eras[0]->isUpgrade = true;
    eras[1]->isUpgrade = true;
    testsupport::LogCapture log;
    // Showing the board posts all the scores first, one log line for each.
    service->ShowLeaderboard();
    engine::Application::RunFrames(5);
    EXPECT_EQ(log.Count("점수 등록 True"), 9);
    // The counts set above all differ, so a score sent to the wrong board would show: 321 kills,
    // stage 40 and summon 7.
    EXPECT_EQ(engine::GameServices::BestScore(GameServiceIds::leaderboard_the_greatest_legendary_warrior()), 321);
    EXPECT_EQ(engine::GameServices::BestScore(GameServiceIds::leaderboard_dsp_rank__middle_ages()), 40);
    EXPECT_EQ(engine::GameServices::BestScore(GameServiceIds::leaderboard_the_highest_modern_orvanta()), 7);
    ASSERT_TRUE(service->boardWindow && service->boardWindow->isOpen());
    ASSERT_EQ(service->boardWindow->valueTexts.size(), 9u);
    // The window opens with its nine rows in place, and the stored scores get more frames to reach
    // the texts.
    engine::Application::RunFrames(20);
    EXPECT_EQ(service->boardWindow->valueTexts[0]->text, "321") << "the screen shows the posted best";
    service->boardWindow->Close();
    // The closed window needs a frame to go away before the pointer reads as empty.
    engine::Application::RunFrame();
    EXPECT_FALSE(service->boardWindow);
}

TEST_F(GameServiceTest, MinuteCheckReportsOnTheMainScreenOnly) {
    SavePlayerData* record = hub->savePlayerData.get();
    const std::string hidden = GameServiceIds::achievement_collect_the_hidden_legend_warriors();
    testsupport::LogCapture log;
    // The limit itself: the achievement needs more than 5 minutes, so 5 must report nothing.
    record->playTime = 5;
    hub->SetArchievement();
    engine::Application::RunFrames(3);
    EXPECT_EQ(log.Count("업적 등록 True"), 0) << "5 minutes are not above 5";
    // Each minute step adds one minute and checks: from 6 on, the same achievement is reported every minute.
    hub->OneMinuteStep();
    // Two steps take the time from 5 to 7, and the checks at 6 and at 7 each report once.
    hub->OneMinuteStep();
    engine::Application::RunFrames(3);
    EXPECT_EQ(record->playTime, 7);
    EXPECT_EQ(log.Count("업적 등록 True"), 2);
    EXPECT_TRUE(engine::GameServices::IsUnlocked(hidden));
    EXPECT_FALSE(engine::GameServices::IsUnlocked(GameServiceIds::achievement_play_time_24_hours()));

    // The current era's roster made to its last kind, the Modern roster too, and a day of play.
    log.lines.clear();
    // 24 hours of 60 minutes, the least that counts as a day of play.
    record->playTime = 1440;
    // Kinds count from 0, so the last one is the number of kinds minus one.
    record->orvantaList[0]->madeHeightChacrtor = SavePlayerData::charactorStoneNum - 1;
    record->orvantaList[2]->madeHeightChacrtor = SavePlayerData::charactorModernNum - 1;
    hub->SetArchievement();
    engine::Application::RunFrames(3);
    // The three achievements listed below, and the hidden one, which is reported again because the
    // time is still above 5.
    EXPECT_EQ(log.Count("업적 등록 True"), 4);
    for (const std::string& id :
         {GameServiceIds::achievement_collect_all_the_warriors_of_the_primitive_period(),
          GameServiceIds::achievement_play_time_24_hours(), GameServiceIds::achievement_84th_best_warrior()})
        EXPECT_TRUE(engine::GameServices::IsUnlocked(id)) << id;
    EXPECT_FALSE(
        engine::GameServices::IsUnlocked(GameServiceIds::achievement_collect_all_the_warriors_of_the_modern_age()))
        << "only the current era's collect-all";

    // In a battle the minute check reports nothing.
    log.lines.clear();
    hub->stageCurrent = StageCurrent::PlayBattle;
    hub->SetArchievement();
    engine::Application::RunFrames(3);
    // Matches the start of the line only, so neither a successful nor a failed report may appear.
    EXPECT_FALSE(log.AnyStartsWith("업적 등록"));
    hub->stageCurrent = StageCurrent::PlayMain;
}

TEST_F(GameServiceTest, BattleAchievementsNeedTheirCounts) {
    SavePlayerData* record = hub->savePlayerData.get();
    // Both counts are one short of their limits of 10000 and 100.
    record->accBossKill = 9999;
    record->orvantaList[0]->heightStageClear = 99;
    hub->SetBossWinArchievement();
    hub->SetStageClearArchievement();
    // Raised after the checks but before any frame runs: a check goes by the counts at the moment
    // it is called, so both achievements must stay locked until the checks are called again.
    record->accBossKill = 10000;
    record->orvantaList[0]->heightStageClear = 100;
    engine::Application::RunFrames(3);
    EXPECT_FALSE(engine::GameServices::IsUnlocked(GameServiceIds::achievement_boss_wins_10000()));
    EXPECT_FALSE(engine::GameServices::IsUnlocked(GameServiceIds::achievement_primitive_age_100_stage_clear()));
    hub->SetBossWinArchievement();
    hub->SetStageClearArchievement();
    engine::Application::RunFrames(3);
    EXPECT_TRUE(engine::GameServices::IsUnlocked(GameServiceIds::achievement_boss_wins_10000()));
    EXPECT_TRUE(engine::GameServices::IsUnlocked(GameServiceIds::achievement_primitive_age_100_stage_clear()));
    // Stage clears count per era, so 100 in the first era leaves the next era's achievement
    // locked.
    EXPECT_FALSE(engine::GameServices::IsUnlocked(GameServiceIds::achievement_100_stage_clear_in_the_middle_ages()));
}

TEST_F(GameServiceTest, AchievementScreenShowsEveryAchievement) {
    // One achievement is completed beforehand, so the screen has both a finished and an untouched
    // row to show.
    service->PostArchievement(GameServiceIds::achievement_84th_best_warrior(), 100);
    service->ShowArchievement();
    engine::Application::RunFrames(20);
    ASSERT_TRUE(service->boardWindow && service->boardWindow->isOpen());
    ASSERT_EQ(service->boardWindow->valueTexts.size(), 10u);
    // The finished achievement is in the last of the ten rows and shows a localized text, while an
    // untouched one shows its percentage.
    EXPECT_EQ(service->boardWindow->valueTexts[9]->text, hub->GetLocalStringData(123).word);
    EXPECT_EQ(service->boardWindow->valueTexts[0]->text, "0%");
}

} // namespace
