/*
 * Exercises the hub's quest rules: prices, coin bonus, timed dia and stone grants, clearing, hero
 * and income unlocks, and reward kinds. A test first puts quests and the era into a known state,
 * then calls the hub and reads its answer, the saved balances or the log. In the timed tests one
 * call of UpdateQuestDiaAndStone counts as one minute, so the loop lengths are minutes. Quest
 * indexes run from 0 to 33, and 34 and -1 probe both sides of that range.
 */
#include "EconomyFixture.h"

using namespace economytest;

namespace {

using QuestTest = EconomyTest;

TEST_F(QuestTest, PricesFollowTheTableAndOutsideIndexesTakeTheLast) {
    const struct {
        int idx;
        int price;
    } cases[] = {{0, 25}, {4, 125}, {9, 1000}, {21, 50000}, {33, 1250000}, {34, 1250000}, {-1, 1250000}};
    for (auto c : cases)
        EXPECT_EQ(hub->GetQuestPrice(c.idx), c.price) << c.idx;
}

// The drop adds this result to its base coins, so it must hold only the bonus.
TEST_F(QuestTest, CoinBonusIsPaidOnceNotTheBaseTwice) {
    // A cleared quest adds 10 % when it belongs to the current era, so quests 10 and 11 give
    // nothing in the Stone era. Fractions are dropped from the sum: 10 % of 7 gives 0, while two
    // quests on 55 give 11, where cutting each 5.5 first would give 10.
    const struct {
        Orvanta era;
        std::vector<int> cleared;
        int base;
        int bonus;
    } cases[] = {
        {Orvanta::Stone, {0, 3}, 100, 20},   {Orvanta::Stone, {7}, 7, 0},
        {Orvanta::Stone, {0, 3, 7}, 0, 0},   {Orvanta::Stone, {}, 100, 0},
        {Orvanta::Stone, {10, 11}, 100, 0},  {Orvanta::MiddleAges, {10, 11, 16, 17, 19}, 1000, 500},
        {Orvanta::Modern, {22, 33}, 55, 11},
    };
    for (const auto& c : cases) {
        // The cases share one hub, so quests cleared by the case before would otherwise raise this
        // bonus.
        for (int q = 0; q < DataManagerEconomy::kQuestNum; ++q)
            QuestAt(q).isClear = false;
        for (int q : c.cleared)
            Clear(q);
        SetEra(c.era);
        EXPECT_EQ(hub->QuestAddCoinAmount(c.base), c.bonus) << static_cast<int>(c.era) << " base " << c.base;
    }
    SetEra(Orvanta::Stone);
    Clear(0);
    for (int q : {3, 7})
        QuestAt(q).isClear = false;
    // One coin quest: 10 % more, not twice the base.
    EXPECT_EQ(100 + hub->QuestAddCoinAmount(100), 110);
}

TEST_F(QuestTest, DiaQuestPaysAtItsThirtiethMinuteAndStoneQuestAtItsSixtieth) {
    Clear(6);
    Clear(5);
    // Stops one minute short of the first payment, so a grant that comes too early shows as a
    // balance other than 0.
    for (int m = 1; m <= 29; ++m)
        hub->UpdateQuestDiaAndStone();
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(0));
    hub->UpdateQuestDiaAndStone();
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(25));
    EXPECT_EQ(log.Count("일반 - 퀘스트 보상 지급! (다이아: 25개)"), 1);
    // Paying resets the quest's counter, which is why the next dia grant falls on minute 60 and
    // not on minute 31.
    EXPECT_FLOAT_EQ(QuestAt(6).timeCount, 0);

    for (int m = 31; m <= 59; ++m)
        hub->UpdateQuestDiaAndStone();
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(0));
    // Minute 60 pays both quests: the first 3 stone, and the second 25 dia for a total of 50.
    hub->UpdateQuestDiaAndStone();
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(3));
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(50));
}

TEST_F(QuestTest, EveryThirdGrantIsOneAndAHalfTimes) {
    Clear(15);
    Clear(5);
    std::vector<int> dia;
    std::vector<int> stone;
    engine::BigInt lastDia(0), lastStone(0);
    // 360 minutes hold twelve dia grants and six stone grants. The two quests count their grants
    // separately, so dia gets its first larger one at minute 90 and stone at minute 180.
    for (int m = 1; m <= 360; ++m) {
        hub->UpdateQuestDiaAndStone();
        // A grant is noticed by the change in balance, which also gives its size.
        if (Balance(ItemKind::Dia) != lastDia) {
            dia.push_back(std::stoi((Balance(ItemKind::Dia) - lastDia).ToString()));
            lastDia = Balance(ItemKind::Dia);
        }
        if (Balance(ItemKind::Stone) != lastStone) {
            stone.push_back(std::stoi((Balance(ItemKind::Stone) - lastStone).ToString()));
            lastStone = Balance(ItemKind::Stone);
        }
    }
    EXPECT_EQ(dia, (std::vector<int>{100, 100, 150, 100, 100, 150, 100, 100, 150, 100, 100, 150}));
    // One and a half times 3 is 4.5, and the fraction is dropped, so the third stone grant is 4.
    EXPECT_EQ(stone, (std::vector<int>{3, 3, 4, 3, 3, 4}));
    EXPECT_EQ(log.Count("더블오토 - 퀘스트 보상 지급! (강화석: 4개)"), 2);
    EXPECT_EQ(log.Count("더블오토 - 퀘스트 보상 지급! (다이아: 150개)"), 4);
}

TEST_F(QuestTest, UnclearedOrUnknownQuestsCountNothing) {
    for (int m = 0; m < 120; ++m)
        hub->UpdateQuestDiaAndStone();
    // Minutes before the clear are not saved up, so a quest cleared later starts from zero.
    EXPECT_FLOAT_EQ(QuestAt(6).timeCount, 0);
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(0));
    hub->UpdateQuestDiaAndStone(34);
    hub->UpdateQuestDiaAndStone(-1);
    // A cleared quest without a timed grant pays nothing however long it runs.
    Clear(0);
    for (int m = 0; m < 120; ++m)
        hub->UpdateQuestDiaAndStone(0);
    EXPECT_EQ(Balance(ItemKind::Dia), engine::BigInt(0));
    EXPECT_EQ(Balance(ItemKind::Stone), engine::BigInt(0));
}

TEST_F(QuestTest, QuestClearRaisesTheHighestAndRejectsOutsideIndexes) {
    hub->QuestClear(12);
    hub->QuestClear(4);
    EXPECT_TRUE(QuestAt(12).isClear);
    EXPECT_TRUE(QuestAt(4).isClear);
    // Clearing 4 after 12 leaves the maximum at 12: it holds the highest index cleared, not the
    // latest.
    EXPECT_EQ(Rec().questMaxIdx, 12);
    hub->QuestClear(34);
    hub->QuestClear(-1);
    EXPECT_EQ(Rec().questMaxIdx, 12);
    EXPECT_TRUE(log.AnyStartsWith("[Error] QuestClear"));
}

TEST_F(QuestTest, LegendHeroQuestsMapBothWays) {
    const int heroQuest[] = {3, 8, 12, 15, 24, 28};
    for (int h = 0; h < 6; ++h) {
        EXPECT_EQ(hub->QuestLegendHeroOpenClearNum(h), heroQuest[h]);
        EXPECT_EQ(hub->QuestLegendHeroOpenClearArrayNum(heroQuest[h]), h);
    }
    // Quests 13 and 14 lie between hero quests but open no hero, so the lookup needs an exact
    // match.
    for (int q : {13, 14, 0, 33, -1})
        EXPECT_EQ(hub->QuestLegendHeroOpenClearArrayNum(q), -1) << q;
    EXPECT_EQ(hub->QuestLegendHeroOpenClearNum(6), -1);
    EXPECT_EQ(hub->QuestLegendHeroOpenOrvanta(6), "null");
    Clear(8);
    Clear(28);
    Clear(13);
    // The result is a count, not a hero index: quest 8 opens hero 1, quest 28 opens hero 5 and
    // quest 13 opens none, which makes 2.
    EXPECT_EQ(hub->QuestLegendHeroOpenMax(), 2);
}

TEST_F(QuestTest, IncomeSceneOpensByTheQuestOfTheCurrentEra) {
    Clear(17);
    SetEra(Orvanta::Stone);
    EXPECT_FALSE(hub->QuestIncomeOpen());
    SetEra(Orvanta::MiddleAges);
    EXPECT_TRUE(hub->QuestIncomeOpen());
    SetEra(Orvanta::Modern);
    EXPECT_FALSE(hub->QuestIncomeOpen());
}

TEST_F(QuestTest, RewardTypesAreTheTwoPresentKinds) {
    hub->questRewardInfo = std::make_shared<QuestRewardInfo>();
    auto row = [](int _key) {
        QuestRewardInfo::Attribute r;
        r.key = _key;
        // -1 marks a reward as absent. Zero is a real value, as heroNum 0 in the first row shows.
        r.orvantaNum = r.pieceNum = r.heroNum = r.incomeOpen = r.coinAmount = -1;
        r.barrackInc = r.soldiersHaveInc = r.stone1hour = r.dia30minute = -1;
        return r;
    };
    auto two = row(0);
    two.heroNum = 0;
    two.dia30minute = 25;
    auto three = row(1);
    three.coinAmount = three.barrackInc = three.stone1hour = 1;
    auto one = row(2);
    one.orvantaNum = 1;
    one.pieceNum = 4;
    hub->questRewardInfo->list = {two, three, one};

    // The kinds are numbered in field order with orvantaNum and pieceNum sharing kind 0, so
    // heroNum is 1 and dia30minute is 7.
    EXPECT_EQ(hub->GetQuestRewardType(0).x, 1);
    EXPECT_EQ(hub->GetQuestRewardType(0).y, 7);
    // Three kinds do not fit into the two components, so the answer falls back to 0, 0 and the log
    // gets the error.
    const engine::Vector2 tooMany = hub->GetQuestRewardType(1);
    EXPECT_EQ(tooMany.x, 0);
    EXPECT_EQ(tooMany.y, 0);
    EXPECT_EQ(log.Count("퀘스트 보상 리워드 타입 에러!! 2개보다 많듬"), 1);
    EXPECT_EQ(hub->GetQuestRewardType(2).x, 0);
    // A row with a single kind leaves y at -1, and an unknown key gives -1 in x.
    EXPECT_EQ(hub->GetQuestRewardType(2).y, -1);
    EXPECT_EQ(hub->GetQuestRewardType(99).x, -1);

    EXPECT_EQ(hub->GetGiveOrvatnaPieceNum(2).x, 1);
    EXPECT_EQ(hub->GetGiveOrvatnaPieceNum(2).y, 4);
    EXPECT_EQ(hub->GetGiveOrvatnaPieceNum(0).x, 0);
}

} // namespace
