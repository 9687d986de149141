/*
 * Tests statues, worker payouts, upgrade prices and kind draws of the three eras by setting levels
 * in the record and calling the hub directly. The periodic methods take a counter by reference,
 * which the hub advances until a payout is due and then starts again; results are read from the
 * balances, the record's texts or the log. The expected numbers come from the fixture's small
 * tables, so a change to MakeIncome or its arguments moves them too.
 */
#include "EconomyFixture.h"

using namespace economytest;

namespace {

using IncomeTest = EconomyTest;

TEST_F(IncomeTest, StatueThresholdsFallFromTheFirstUpgrade) {
    // Stone rows: default 100, step 0.05; every level bought, the first too, lowers the threshold.
    const struct {
        int level, plus;
        int threshold;
    } cases[] = {{0, 0, 100}, {0, 1, 95}, {1, 0, 95}, {2, 0, 90}, {1, 1, 90}, {-5, 0, 100}, {10, 0, 50}};
    // Level and plus are added: 1 + 1 gives 100 - 2 x 5 = 90, the same as level 2 alone. A
    // negative level reads as 0.
    for (auto c : cases) {
        Era(Orvanta::Stone).incomeDiaLevel = c.level;
        Era(Orvanta::Stone).incomeStoneLevel = c.level;
        EXPECT_EQ(hub->GetIncomeDiaMaxOrvantaStone(c.plus), engine::BigInt(c.threshold)) << c.level << "+" << c.plus;
        EXPECT_EQ(hub->GetIncomeStoneMaxOrvantaStone(c.plus), engine::BigInt(c.threshold));
    }
    // Whatever the current era, the Stone statue reads the Stone record.
    SetEra(Orvanta::Modern);
    Era(Orvanta::Modern).incomeDiaLevel = 0;
    // The last case left the Stone record at level 10, hence 50. Modern's level 0 would give 100.
    EXPECT_EQ(hub->GetIncomeDiaMaxOrvantaStone(0), engine::BigInt(50));
}

// Calls of the periodic payout from one payout to the next, per era and scene.
TEST_F(IncomeTest, PeriodicPayoutsKeepTheirCadence) {
    const struct {
        Orvanta era;
        StageCurrent stage;
        int every;
    } cases[] = {
        {Orvanta::Stone, StageCurrent::PlayMain, 9},        {Orvanta::Stone, StageCurrent::PlayIncome, 17},
        {Orvanta::MiddleAges, StageCurrent::PlayBattle, 7}, {Orvanta::MiddleAges, StageCurrent::PlayIncome, 12},
        {Orvanta::Modern, StageCurrent::PlayMain, 17},      {Orvanta::Modern, StageCurrent::PlayIncome, 32},
    };
    // Income stays closed until the era's quest is cleared: 4 for Stone, 17 for the Middle Ages,
    // 29 for Modern.
    for (int q : {4, 17, 29})
        Clear(q);
    for (auto c : cases) {
        hub->stageCurrent = c.stage;
        // One worker is the least that pays; with none the counter is reset and no balance moves.
        Era(c.era).incomeWorkmanLevel = 1;
        int32_t counter = 0;
        std::vector<int> payoutCalls;
        // Running three periods shows that the counter restarts evenly after a payout, not just
        // that the first one is on time.
        for (int call = 1; call <= 3 * c.every; ++call) {
            // The three balances are summed because the later eras draw the kind at random, and a
            // payout of any kind has to be noticed.
            const engine::BigInt before = Balance(ItemKind::Coin) + Balance(ItemKind::Dia) + Balance(ItemKind::Stone);
            if (c.era == Orvanta::Stone) hub->StoneIncome(counter);
            if (c.era == Orvanta::MiddleAges) hub->MiddleIncome(counter);
            if (c.era == Orvanta::Modern) hub->ModernIncome(counter);
            if (Balance(ItemKind::Coin) + Balance(ItemKind::Dia) + Balance(ItemKind::Stone) != before)
                payoutCalls.push_back(call);
        }
        const std::vector<int> expected = {c.every, 2 * c.every, 3 * c.every};
        EXPECT_EQ(payoutCalls, expected) << static_cast<int>(c.era) << " stage " << static_cast<int>(c.stage);
        Era(c.era).incomeWorkmanLevel = 0;
    }
}

TEST_F(IncomeTest, ClosedIncomeDoesNothingAndNoWorkersResetSilently) {
    Era(Orvanta::Stone).incomeWorkmanLevel = 3;
    int32_t counter = 5;
    hub->StoneIncome(counter);
    // Closed income does not even count the call, so the counter keeps its 5.
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(Balance(ItemKind::Coin), engine::BigInt(0));

    Clear(4);
    Era(Orvanta::Stone).incomeWorkmanLevel = 0;
    // Eight calls are already counted, so the next is the ninth, on which Stone pays on this
    // stage. Without workers it only sets the counter to 0.
    counter = 8;
    hub->StoneIncome(counter);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(Balance(ItemKind::Coin), engine::BigInt(0));
    EXPECT_EQ(log.Count("석기 인컴 지급"), 0);

    Era(Orvanta::Stone).incomeWorkmanLevel = 2;
    counter = 8;
    hub->StoneIncome(counter);
    EXPECT_EQ(log.Count("석기 인컴 지급"), 1);
}

TEST_F(IncomeTest, StatueFillsWithDoubledWorkersUntilFullThenSignalsOnlyOnMainOrBattle) {
    Era(Orvanta::Stone).incomeCoinLevel = 2; // 100 + 2 x trunc(0.05) = 100 coin per delivery
    // Three workers doubled by the in-app upgrade make 6 deliveries: 6 for each statue and 6 x 100
    // = 600 coin.
    hub->CalDiaIncomeStone(3);
    EXPECT_EQ(Rec().incomeDiaNum, "6");
    EXPECT_EQ(Rec().incomeStoneNum, "6");
    EXPECT_EQ(Balance(ItemKind::Coin), engine::BigInt(600));

    // The last addition may pass the threshold (95).
    Rec().incomeDiaNum = "94";
    hub->stageCurrent = StageCurrent::PlayIncome;
    hub->CalDiaIncomeStone(3);
    EXPECT_EQ(Rec().incomeDiaNum, "100");
    // The statue was filled by 94 + 6 = 100, so this call adds nothing. On the income screen it
    // raises no signal either.
    hub->CalDiaIncomeStone(3);
    EXPECT_EQ(Rec().incomeDiaNum, "100");
    EXPECT_FALSE(hub->incomeStoneReadyDia);

    hub->stageCurrent = StageCurrent::PlayMain;
    hub->CalDiaIncomeStone(3);
    EXPECT_TRUE(hub->incomeStoneReadyDia);
    // The stone statue has had at most four deliveries of 6, 24 in all, so it is not full.
    EXPECT_FALSE(hub->incomeStoneReadyStone);

    // Without the worker upgrade a delivery counts once.
    Rec().inAppActiveList[static_cast<int>(InAppActiveType::incomeWorkManUpgrade)] = false;
    Rec().incomeStoneNum = "0";
    hub->CalDiaIncomeStone(3);
    EXPECT_EQ(Rec().incomeStoneNum, "3");
}

TEST_F(IncomeTest, LaterEraPayoutsPayTheirKindAndIgnoreOthers) {
    Era(Orvanta::MiddleAges).incomeCoinLevel = 3; // 10 + 3 x 1 = 13 coin per delivery
    hub->CalDiaIncomeMiddle(ItemKind::Coin, 2);
    // Two workers doubled make 4 deliveries of 13 coin, 52 in all. Dia and stone pay one unit per
    // delivery, hence the 4 and 2 below.
    EXPECT_EQ(Balance(ItemKind::Coin), engine::BigInt(52));
    hub->CalDiaIncomeModern(ItemKind::Dia, 2);
    hub->CalDiaIncomeMiddle(ItemKind::Stone, 1);
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(4));
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(2));
    hub->CalDiaIncomeMiddle(static_cast<ItemKind>(3), 5);
    hub->CalDiaIncomeModern(static_cast<ItemKind>(-1), 5);
    EXPECT_EQ(Balance(ItemKind::Coin), engine::BigInt(52));
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(4));
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(2));
}

TEST_F(IncomeTest, EveryWorkerIsPaidOnceWithTheDrawnKind) {
    // Modern: coin 0 per delivery keeps the kinds apart; dia 20 %, stone 20 % (+0.45 and +0.55).
    hub->incomeModernData = MakeIncome(20, 0);
    // One coin per delivery makes the coin balance count deliveries as the other two do, so the
    // three can be added up.
    hub->incomeModernData->list[0].defaultNum = 1;
    Clear(29);
    Era(Orvanta::Modern).incomeWorkmanLevel = 20;
    int32_t counter = 100;
    for (int p = 0; p < 50; ++p) {
        // Far past the 17 calls of a period, so each call pays. It is set again every time because
        // a payout resets it.
        counter = 100;
        hub->ModernIncome(counter);
    }
    const int coin = std::stoi(Balance(ItemKind::Coin).ToString());
    const int dia = std::stoi(Balance(ItemKind::Dia).ToString());
    const int stone = std::stoi(Balance(ItemKind::Stone).ToString());
    EXPECT_EQ(coin + dia + stone, 50 * 20 * 2);
    // About 59 % coin, 20.45 % dia, 20.55 % stone of 2000 units.
    EXPECT_NEAR(coin, 1180, 120);
    // The fixture seeds the generator, so the draws repeat from run to run; the margins allow for
    // chance in the 2000 units.
    EXPECT_NEAR(dia, 409, 90);
    EXPECT_NEAR(stone, 411, 90);
    EXPECT_EQ(log.Count("현대 인컴 지급"), 50);
}

TEST_F(IncomeTest, UpgradePricesUseTheLevelOfThePricedEra) {
    Era(Orvanta::Stone).incomeCoinLevel = 0;
    Era(Orvanta::MiddleAges).incomeCoinLevel = 2;
    Era(Orvanta::MiddleAges).incomeDiaLevel = 1;
    Era(Orvanta::MiddleAges).incomeWorkmanLevel = 3;
    // The current era is set to one with other levels. Prices taken from it by mistake would show
    // 1000 for the first check instead of 1210.
    SetEra(Orvanta::Stone);
    EXPECT_EQ(hub->GetIncomeCoinUpPrice(Orvanta::MiddleAges), engine::BigInt(1210)); // 1000, +10 %, +10 %
    EXPECT_EQ(hub->GetIncomeCoinUpPrice(Orvanta::Stone), engine::BigInt(1000));
    EXPECT_EQ(hub->GetIncomeDiaUpPrice(Orvanta::MiddleAges), engine::BigInt(300));     // 200 +50 %
    EXPECT_EQ(hub->GetIncomeStoneUpPrice(Orvanta::MiddleAges), engine::BigInt(200));   // level 0
    EXPECT_EQ(hub->GetIncomeWorkManUpPrice(Orvanta::MiddleAges), engine::BigInt(400)); // 50 doubled 3 times
    EXPECT_EQ(hub->GetIncomeWorkManMax(), 20);
}

TEST_F(IncomeTest, ChancesAndDeliveryAmounts) {
    Era(Orvanta::MiddleAges).incomeDiaLevel = 4;
    Era(Orvanta::Modern).incomeStoneLevel = 2;
    // 10 + 4 x 1 = 14, and 15 with one level more. Modern steps by 2, so its stone chance is 20 +
    // 2 x 2 = 24.
    EXPECT_FLOAT_EQ(hub->GetIncomeMiddleDiaPercent(0), 14);
    EXPECT_FLOAT_EQ(hub->GetIncomeMiddleDiaPercent(1), 15);
    EXPECT_FLOAT_EQ(hub->GetIncomeModernStonePercent(0), 24);
    EXPECT_FLOAT_EQ(hub->GetIncomeModernDiaPercent(0), 20);
    // 10 + 5 x 1 = 15. The huge level below gives 2000000010, which a float cannot hold exactly,
    // so a sum made in float would miss it.
    EXPECT_EQ(hub->GetOnceIncomeAmount(Orvanta::MiddleAges, 5), engine::BigInt(15));
    // No wrap at a huge level.
    EXPECT_EQ(hub->GetOnceIncomeAmount(Orvanta::MiddleAges, 2000000000), Big("2000000010"));
    EXPECT_EQ(hub->GetOnceIncomeAmount(Orvanta::NULL_, 1), engine::BigInt(0));
}

TEST_F(IncomeTest, KindDrawFollowsThePercentBands) {
    // With both percentages at 0 the whole range is left to stone, and no draw may slip into an
    // empty band.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(hub->GetWhatItemCoinDiaStone(0, 0), ItemKind::Stone);
    int coin = 0, dia = 0;
    for (int i = 0; i < 2000; ++i) {
        // The arguments are the coin and dia percentages and stone takes the remaining 25, so 2000
        // draws should give about 1000 coin and 500 dia.
        const ItemKind k = hub->GetWhatItemCoinDiaStone(50, 25);
        coin += k == ItemKind::Coin;
        dia += k == ItemKind::Dia;
    }
    EXPECT_NEAR(coin, 1000, 100);
    EXPECT_NEAR(dia, 500, 80);
}

} // namespace
