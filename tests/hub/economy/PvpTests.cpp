#include <set>
#include "EconomyFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/NetworkTime.h"
#include "mainscreen/PlayStateManager.h"
#include "shell/SpriteManager.h"

using namespace economytest;

namespace {

using PvpTest = EconomyTest;

TEST_F(PvpTest, WinAddsStreakAndTierPointsAndReportsTheRealMove) {
    const struct {
        int rating, streak;
        int gained, ratingAfter, streakAfter;
    } cases[] = {
        {1000, 0, 17, 1017, 1},   // Bronze: 2 + 15
        {3000, 4, 25, 3025, 4},   // the fifth win in a row at Gold stays at 15 streak points
        {7500, 2, 10, 7510, 3},   // Diamond: 8 + 2
        {14990, 4, 10, 15000, 4}, // capped: only the 10 points that fit are gained
        {15000, 0, 0, 15000, 1},  // Challenger has no bonus and the cap takes the streak points
        {1499, 9, 30, 1529, 4},   // a damaged streak reads as the longest
    };
    for (auto c : cases) {
        Rec().pvpRating = c.rating;
        Rec().pvpWinningStreak = c.streak;
        Rec().pvpLosingStreak = 3;
        EXPECT_EQ(hub->WinPvp(), c.gained) << c.rating;
        EXPECT_EQ(Rec().pvpRating, c.ratingAfter) << c.rating;
        EXPECT_EQ(Rec().pvpWinningStreak, c.streakAfter) << c.rating;
        EXPECT_EQ(Rec().pvpLosingStreak, 0);
    }
    EXPECT_EQ(Rec().pvpWinNum, 6);
}

TEST_F(PvpTest, LossTakesStreakAndTierPointsDownToZero) {
    const struct {
        int rating, streak;
        int lost, ratingAfter, streakAfter;
    } cases[] = {
        {2600, 2, 10, 2590, 3},   // Gold: 8 + 2
        {5, 4, 5, 0, 4},          // Bronze: 15 + 0, but only 5 points were there
        {1500, 0, 3, 1497, 1},    // Silver: 2 + 1
        {20000, 4, 30, 19970, 4}, // Challenger: 15 + 15
    };
    for (auto c : cases) {
        Rec().pvpRating = c.rating;
        Rec().pvpLosingStreak = c.streak;
        Rec().pvpWinningStreak = 2;
        EXPECT_EQ(hub->LosePvp(), c.lost) << c.rating;
        EXPECT_EQ(Rec().pvpRating, c.ratingAfter) << c.rating;
        EXPECT_EQ(Rec().pvpLosingStreak, c.streakAfter) << c.rating;
        EXPECT_EQ(Rec().pvpWinningStreak, 0);
    }
    EXPECT_EQ(Rec().pvpLoseNum, 4);
}

TEST_F(PvpTest, ParticlesStartAtDiamond) {
    Rec().pvpRating = 7499;
    EXPECT_FALSE(hub->GetPvpParticleOn(0));
    EXPECT_TRUE(hub->GetPvpParticleOn(1));
    Rec().pvpRating = 7500;
    EXPECT_TRUE(hub->GetPvpParticleOn(0));
    EXPECT_FALSE(hub->GetPvpParticleOn(-1));
}

TEST_F(PvpTest, TierSymbolAndBackdropFollowTheRatingPlusTheDelta) {
    auto* wd = new engine::GameObject("sprites");
    auto* sprites = wd->AddComponent<SpriteManager>();
    hub->spriteManager = sprites;
    for (int t = 0; t < 7; ++t)
        sprites->pvpSymbolList.push_back(std::make_shared<engine::Sprite>());
    sprites->pvpSymbolBackGroundList = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};
    const struct {
        int rating, delta, tier, back;
    } cases[] = {{0, 0, 0, 0},     {1499, 1, 1, 0},  {4799, 0, 2, 0},  {7490, 10, 4, 1},
                 {7500, -1, 3, 0}, {10000, 0, 5, 1}, {20000, 0, 6, 1}, {-5, 0, 0, 0}};
    for (auto c : cases) {
        Rec().pvpRating = c.rating;
        EXPECT_EQ(hub->GetPvpRatingSprite(c.delta), sprites->pvpSymbolList[static_cast<size_t>(c.tier)]) << c.rating;
        EXPECT_EQ(hub->GetPvpRatingBackgroundSprite(c.delta),
                  sprites->pvpSymbolBackGroundList[static_cast<size_t>(c.back)])
            << c.rating;
    }
    // A scene without the pictures gives none, and says so.
    sprites->pvpSymbolList.resize(3);
    Rec().pvpRating = 9000;
    EXPECT_EQ(hub->GetPvpRatingSprite(0), nullptr);
    hub->spriteManager = nullptr;
    EXPECT_EQ(hub->GetPvpRatingBackgroundSprite(0), nullptr);
}

TEST_F(PvpTest, AiNameComesFromTheTableOrADefault) {
    EXPECT_EQ(hub->GetPvpAiRandomName(), "UnKnown");
    hub->pvpAiplayerName = std::make_shared<LocalStringData>();
    EXPECT_EQ(hub->GetPvpAiRandomName(), "NULL");
    for (int k = 0; k < 3; ++k)
        hub->pvpAiplayerName->list.push_back({k, "name" + std::to_string(k)});
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(hub->GetPvpAiRandomName());
    EXPECT_EQ(seen, (std::set<std::string>{"name0", "name1", "name2"}));
}

TEST_F(PvpTest, SeasonRewardGrowsWithCompletedSeasons) {
    const struct {
        int rating;
        float seasons;
        ItemKind kind;
        const char* amount;
    } cases[] = {
        {4800, 2, ItemKind::Dia, "50000"},   {0, 0, ItemKind::Coin, "3000000"},   {2499, 1, ItemKind::Coin, "11250000"},
        {10000, 3, ItemKind::Stone, "6250"}, {15000, 0, ItemKind::Stone, "5500"}, {7500, 0, ItemKind::Dia, "50000"},
    };
    for (auto c : cases) {
        Rec().coin = Rec().dia = Rec().stone = "0";
        Rec().pvpRating = c.rating;
        Rec().playMonthAcc = c.seasons;
        hub->EndOfSeasonPvpReWard();
        EXPECT_EQ(Balance(c.kind), Big(c.amount)) << c.rating;
        EXPECT_EQ(hub->seasonRewardShown.amount, std::stoll(c.amount));
        EXPECT_TRUE(hub->seasonRewardShown.pending);
        EXPECT_FLOAT_EQ(Rec().playMonthAcc, c.seasons + 1);
    }
}

// The hub pays and resets in one step and one save; reading the store back shows both or neither.
TEST_F(PvpTest, SeasonRewardAndResetAreStoredTogetherAndNeverPaidTwice) {
    Rec().pvpSeasonMonth = 1;
    Rec().pvpSeasonDay = 31;
    Rec().pvpSeasonSitIn = true;
    Rec().pvpRating = 5000;
    Rec().pvpWinNum = 7;
    Rec().pvpLoseNum = 3;
    Rec().pvpWinningStreak = 2;
    Rec().pvpChallengeNum = 10;
    Rec().Save();

    hub->DailyAndMonthlyCheck(Date(2024, 2, 1));

    // A kill right after the check: the next run reads the store.
    SavePlayerData reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.dia, "25000");
    EXPECT_EQ(reloaded.pvpRating, 2000);
    EXPECT_EQ(reloaded.pvpWinNum, 0);
    EXPECT_EQ(reloaded.pvpLoseNum, 0);
    EXPECT_EQ(reloaded.pvpWinningStreak, 0);
    EXPECT_EQ(reloaded.pvpChallengeNum, 0);
    EXPECT_FALSE(reloaded.pvpSeasonSitIn);
    EXPECT_FLOAT_EQ(reloaded.playMonthAcc, 1);
    EXPECT_EQ(reloaded.pvpSeasonMonth, 2);
    EXPECT_EQ(reloaded.pvpSeasonDay, 1);

    // The same day checked again (the routine's next pass, or a restart) pays nothing more.
    hub->savePlayerData->Load();
    hub->DailyAndMonthlyCheck(Date(2024, 2, 1));
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(25000));
}

TEST_F(PvpTest, DailyCheckComparesWholeDates) {
    const struct {
        int month, day; // stored
        int y, m, d;    // network date
        bool newDay, pays;
    } cases[] = {
        {1, 31, 2024, 2, 1, true, true},    // month end
        {1, 15, 2024, 2, 15, true, true},   // same day number a month later
        {2, 29, 2024, 3, 1, true, true},    // leap-year month end
        {3, 10, 2024, 3, 10, false, false}, // same date
        {3, 10, 2024, 3, 11, true, false},  // next day of the same month
        {-1, -1, 2024, 5, 5, true, false},  // a new game: tickets, but no season was sat in
        {12, 31, 2025, 1, 1, true, true},   // year end
    };
    for (auto c : cases) {
        Rec().pvpSeasonMonth = c.month;
        Rec().pvpSeasonDay = c.day;
        Rec().pvpSeasonSitIn = c.month != -1;
        Rec().bossBagicNum = Rec().pvpBagicNum = Rec().pvpDoubleNum = 0;
        Rec().dia = Rec().coin = "0";
        hub->DailyAndMonthlyCheck(Date(c.y, c.m, c.d));
        EXPECT_EQ(Rec().pvpBagicNum, c.newDay ? 10 : 0) << c.month << "/" << c.day << " -> " << c.m << "/" << c.d;
        EXPECT_EQ(Rec().pvpDoubleNum, c.newDay ? 5 : 0);
        EXPECT_EQ(Rec().bossBagicNum, c.newDay ? 1 : 0);
        EXPECT_EQ(Balance(ItemKind::Coin) != engine::BigInt(0), c.pays) << c.month << "/" << c.day;
        EXPECT_EQ(Rec().pvpSeasonMonth, c.m);
        EXPECT_EQ(Rec().pvpSeasonDay, c.d);
        Rec().pvpRating = 0;
    }
}

TEST_F(PvpTest, SameDateOfALaterYearIsANewSeason) {
    Rec().pvpSeasonSitIn = false;
    hub->DailyAndMonthlyCheck(Date(2024, 3, 10));
    Rec().pvpSeasonSitIn = true;
    Rec().pvpBagicNum = 0;
    hub->DailyAndMonthlyCheck(Date(2025, 3, 10));
    EXPECT_EQ(Rec().pvpBagicNum, 10);
    EXPECT_EQ(Balance(ItemKind::Coin), engine::BigInt(3000000));
}

TEST_F(PvpTest, AnUnclaimedDailyBonusBreaksTheRun) {
    Rec().pvpSeasonMonth = 4;
    Rec().pvpSeasonDay = 1;
    Rec().dailyBonusAble = true;
    Rec().dailyBonusCount = 6;
    hub->DailyAndMonthlyCheck(Date(2024, 4, 2));
    EXPECT_EQ(Rec().dailyBonusCount, 0);
    EXPECT_TRUE(Rec().dailyBonusAble);

    Rec().dailyBonusAble = false; // claimed on the 2nd
    Rec().dailyBonusCount = 1;
    hub->DailyAndMonthlyCheck(Date(2024, 4, 3));
    EXPECT_EQ(Rec().dailyBonusCount, 1);
    EXPECT_TRUE(Rec().dailyBonusAble);
}

TEST_F(PvpTest, TicketsComeBackAfterTheirCounterRunsDown) {
    Rec().bossBagicNum = 0;
    Rec().bossTimerCount = 3;
    Rec().pvpBagicNum = 0;
    Rec().pvpTimerCount = 2;
    Rec().pvpDoubleNum = 0;
    Rec().pvpTimerDoubleCount = 0;
    for (int s = 1; s <= 3; ++s) {
        hub->BossTimer();
        hub->PvpBagicTimer();
        hub->PvpDoubleTimer();
        // the boss ticket is back on the tick that brings its counter to 0
        EXPECT_EQ(Rec().bossBagicNum, s >= 3 ? 1 : 0) << s;
        EXPECT_EQ(Rec().pvpBagicNum, s >= 3 ? 1 : 0) << s;
        EXPECT_EQ(Rec().pvpDoubleNum, 1) << s;
    }
    EXPECT_EQ(Rec().bossTimerCount, 0);

    // a ticket spent at the launch (1800 s) returns on the 1800th tick, not one later
    Rec().bossBagicNum = 0;
    Rec().bossTimerCount = 1800;
    for (int s = 1; s < 1800; ++s)
        hub->BossTimer();
    EXPECT_EQ(Rec().bossBagicNum, 0);
    EXPECT_EQ(Rec().bossTimerCount, 1);
    hub->BossTimer();
    EXPECT_EQ(Rec().bossBagicNum, 1);
    EXPECT_EQ(Rec().bossTimerCount, 0);

    // A boss challenge in progress does not recharge its own ticket.
    Rec().bossBagicNum = 0;
    Rec().bossTimerCount = 0;
    hub->gameMode = GameMode::Boss;
    hub->BossTimer();
    EXPECT_EQ(Rec().bossBagicNum, 0);
}

TEST_F(PvpTest, BossTimerTextIsMinutesAndSeconds) {
    const struct {
        int count;
        const char* text;
    } cases[] = {{1800, "30:00"}, {65, "01:05"}, {9, "00:09"}, {0, "00:00"}, {6000, "100:00"}};
    for (auto c : cases) {
        Rec().bossTimerCount = c.count;
        EXPECT_EQ(hub->BossTimerText(), c.text);
    }
}

// The routine on the main screen: it waits for the network time, asks again when the device's UTC date
// has moved past it, and checks with the new date.
TEST_F(PvpTest, CheckRoutineRefreshesAStaleNetworkDateOnTheMainScreen) {
    engine::NetworkTime::SetOffline(false);
    engine::NetworkTime::SetDelayFrames(2);
    int64_t now = UnixOf(2024, 6, 2);
    engine::Clock::SetTestSource([&now] { return now; });
    auto* main = new engine::GameObject("PlayStateManager");
    hub->playStateManager = main->AddComponent<PlayStateManager>();
    hub->serverTimeInit = true;
    hub->curTime = Date(2024, 6, 1);
    hub->serverUpdateCount = 61;
    Rec().pvpSeasonMonth = 6;
    Rec().pvpSeasonDay = 1;
    Rec().pvpBagicNum = 0;

    hub->StartRoutine(hub->SeasonCheckRoutine());
    engine::Application::RunFrames(10);
    EXPECT_EQ(hub->curTime.day, 2);
    EXPECT_EQ(Rec().pvpSeasonDay, 2);
    EXPECT_EQ(Rec().pvpBagicNum, 10);
    EXPECT_EQ(hub->serverUpdateCount, 0);

    // Away from the main screen the counter charges once per 60 game seconds and nothing is checked.
    hub->stageCurrent = StageCurrent::PlayBattle;
    Rec().pvpBagicNum = 0;
    now = UnixOf(2024, 6, 3);
    engine::Application::RunFrames(60 * 60 + 5);
    EXPECT_EQ(hub->serverUpdateCount, 1);
    EXPECT_EQ(log.Count("0/60(분) - 서버 업데이트 시간 차징.."), 1);
    EXPECT_EQ(Rec().pvpBagicNum, 0);
}

} // namespace
