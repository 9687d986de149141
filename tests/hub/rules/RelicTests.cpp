/*
 * Checks what owned relics do: their passive bonuses, the dia and stone some of them pay out over
 * time, the weighted draw of a new one, and the magic damage taken from the strongest soldier.
 * Bonuses are computed from the owned counts on each read, so tests change the counts and read
 * again. Payouts depend on counters in the save that advance by one per call, which makes the
 * number of calls part of the result. Magic damage combines soldier tables, made kinds, era
 * progress, a global upgrade and a rune stone.
 */
#include "RulesFixture.h"

namespace rulestest {
namespace {

using engine::BigInt;
using Relic = RulesTest;

// Holds one reading of the passive bonuses. The field order is also the column order of the
// expected table and of the braces in Read.
struct Bonuses {
    float dmg, hp, cri, criDmg;
    int coin;
    float dia, stone;
};

Bonuses Read(const DataManager& _hub) {
    // The values are matched to the fields by position. Most are floats, so two swapped calls
    // would still compile and only show up as wrong bonuses.
    return {_hub.GetRelicDamageUpPer(),
            _hub.GetRelicHpUpPer(),
            _hub.GetRelicCriPer(),
            _hub.GetRelicCriDmgUpPer(),
            _hub.GetRelicAddCoinUpAmountPer(),
            _hub.GetRelicAddDiaUpPer(),
            _hub.GetRelicAddStoneUpPer()};
}

TEST_F(Relic, EachRelicAddsItsOwnBonuses) {
    // One copy of each relic in turn: damage, hp, critical chance, critical damage, coin %, dia %, stone %.
    const Bonuses per[20] = {
        {0.5f, 0.2f, 0, 0, 0, 0, 0},  {0.2f, 0, 0.05f, 0, 0, 0, 0}, {0, 0, 0, 0, 5, 0, 0.05f},
        {0.2f, 0, 0, 0, 0, 0, 0.5f},  {0, 0, 0, 0, 0, 0, 0},        {0, 0, 0, 0.05f, 5, 0, 0},
        {0.5f, 0, 0, 0, 0, 5, 0},     {0, 0, 0, 0.05f, 15, 0, 0},   {0, 0, 0.05f, 0, 0, 0, 0.05f},
        {0, 0, 0.2f, 0, 10, 0, 0},    {0, 0, 0, 0, 0, 0, 0},        {0, 0.05f, 0, 0, 0, 0.5f, 0},
        {0.05f, 0, 0, 0, 0, 0, 0},    {0, 0, 0, 0.2f, 0, 0, 0},     {0, 0, 0, 0, 0, 1, 1},
        {0.05f, 0, 0, 0.2f, 0, 0, 0}, {0, 0.5f, 0.05f, 0, 0, 0, 0}, {0, 0.2f, 0.2f, 0, 0, 0, 0},
        {0, 0.05f, 0, 0, 10, 0, 0},   {0, 0, 0, 0, 0, 0, 0},
    };
    auto& have = hub->savePlayerData->itemHaveList;
    // Relic i sits at entry 20 + i of the owned list. Rows 4, 10 and 19 are all zero because those
    // relics pay out over time instead of giving a bonus.
    for (int i = 0; i < 20; ++i) {
        // Clearing the list leaves a single relic owned, so a bonus in the wrong column cannot be
        // blamed on another one.
        have.assign(SavePlayerData::itemHaveNum, 0);
        have[20 + i] = 1;
        const Bonuses b = Read(*hub);
        EXPECT_FLOAT_EQ(b.dmg, per[i].dmg) << "LegendItem_" << i;
        EXPECT_FLOAT_EQ(b.hp, per[i].hp) << "LegendItem_" << i;
        EXPECT_FLOAT_EQ(b.cri, per[i].cri) << "LegendItem_" << i;
        EXPECT_FLOAT_EQ(b.criDmg, per[i].criDmg) << "LegendItem_" << i;
        EXPECT_EQ(b.coin, per[i].coin) << "LegendItem_" << i;
        EXPECT_FLOAT_EQ(b.dia, per[i].dia) << "LegendItem_" << i;
        EXPECT_FLOAT_EQ(b.stone, per[i].stone) << "LegendItem_" << i;
    }
    have.assign(SavePlayerData::itemHaveNum, 0);
    have[26] = 3;
    // Bonuses scale with the number of copies: 3 x 0.5 = 1.5, and 3 x 5 = 15 for dia.
    EXPECT_FLOAT_EQ(hub->GetRelicDamageUpPer(), 1.5f);
    EXPECT_FLOAT_EQ(hub->GetRelicAddDiaUpPer(), 15.0f);
    have[24] = 4;
    have[39] = 3;
    have[30] = 5;
    // Each copy of this relic gives 10 dia, so four give 40.
    EXPECT_EQ(hub->GetRelicAddDiaGetNum(static_cast<HaveItemKind>(24)), 40);
    EXPECT_EQ(hub->GetRelicAddDiaGetNum(HaveItemKind::LegendItem_19), 3);
    // Any kind other than entry 24 tried here is answered with the amount for LegendItem_19, one
    // per copy. The argument is not checked against the relics that pay dia.
    EXPECT_EQ(hub->GetRelicAddDiaGetNum(HaveItemKind::LegendItem_0), 3);
    EXPECT_EQ(hub->GetRelicAddStoneGetNum(), 10);
}

TEST_F(Relic, NothingOwnedNothingMoves) {
    const Bonuses b = Read(*hub);
    EXPECT_EQ(b.dmg + b.hp + b.cri + b.criDmg + b.dia + b.stone, 0.0f);
    EXPECT_EQ(b.coin, 0);
    // 3000 calls are more than two of the longest payout periods. Counters still at 0 afterwards
    // show that time does not build up before a relic is owned.
    for (int i = 0; i < 3000; ++i) {
        hub->GetRelicAddDiaGetTime();
        hub->GetRelicAddStoneGetTime();
    }
    EXPECT_EQ(hub->savePlayerData->relic4Time, 0);
    EXPECT_EQ(hub->savePlayerData->relic19Time, 0);
    EXPECT_EQ(hub->savePlayerData->relic10Time, 0);
    EXPECT_EQ(hub->savePlayerData->dia, "0");
    EXPECT_EQ(hub->savePlayerData->stone, "0");
}

TEST_F(Relic, GrantCadence) {
    struct Case {
        int entry;
        int copies;
        int period; // minute steps per grant
        ItemKind kind;
        int amount;
        const char* line;
    };
    const Case cases[] = {{24, 2, 1442, ItemKind::Dia, 20, "LegendItem_4 지급"},
                          {39, 3, 62, ItemKind::Dia, 3, "LegendItem_19 지급"},
                          {30, 4, 182, ItemKind::Stone, 8, "LegendItem_10 지급"}};
    for (const Case& c : cases) {
        // A second set-up gives each case fresh counters, balances and log. Without it, relics
        // from earlier cases would go on paying and disturb the grants counted here.
        SetUp();
        hub->savePlayerData->itemHaveList[c.entry] = c.copies;
        int grants = 0;
        for (int step = 1; step <= 3 * c.period; ++step) {
            // The balance is compared before and after each call, so a payout on a wrong step is
            // seen even when the final total would be right.
            const BigInt before = hub->GetGoldDiaStone(c.kind);
            if (c.kind == ItemKind::Stone)
                hub->GetRelicAddStoneGetTime();
            else
                hub->GetRelicAddDiaGetTime();
            if (hub->GetGoldDiaStone(c.kind) != before) {
                ++grants;
                EXPECT_EQ(step % c.period, 0) << c.line << " at " << step;
                EXPECT_EQ(hub->GetGoldDiaStone(c.kind) - before, BigInt(c.amount));
            }
        }
        EXPECT_EQ(grants, 3) << c.line;
        EXPECT_EQ(log.Count(c.line), 3);
    }
}

TEST_F(Relic, NineteenthRelicPaysTheMinuteAfterSixtyOne) {
    hub->savePlayerData->itemHaveList[39] = 1;
    // The counter has to stand at 61 before a call pays, and that call puts it back to 0. From 0
    // this makes 61 counting calls and one paying call, hence a period of 62.
    hub->savePlayerData->relic19Time = 60;
    hub->GetRelicAddDiaGetTime();
    EXPECT_EQ(hub->savePlayerData->relic19Time, 61);
    EXPECT_EQ(hub->savePlayerData->dia, "0");
    hub->GetRelicAddDiaGetTime();
    EXPECT_EQ(hub->savePlayerData->relic19Time, 0);
    EXPECT_EQ(hub->savePlayerData->dia, "1");
}

TEST_F(Relic, DrawFollowsThePercentsAndFallsBackToTheLastRow) {
    hub->relicGetPercent = std::make_shared<RelicGetPercent>();
    // The percents of the first two rows sum to 0.5: every draw past it is the second row.
    for (int i = 0; i < 4; ++i)
        hub->relicGetPercent->list.push_back({i, "relic " + std::to_string(i), 0.25f});
    int counts[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const int k = hub->GetCalRelicNum(2);
        // The value is used as an index in the next step, so a wrong one has to end the test
        // first.
        ASSERT_TRUE(k == 0 || k == 1) << k;
        ++counts[k];
    }
    // Row 0 keeps its own 25 %, and the share not covered by the percents goes to row 1. The
    // tolerance of 0.03 is over four standard deviations for 4000 draws, so chance failures are
    // rare.
    EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.03);
    EXPECT_TRUE(log.AnyStartsWith("선택된 유물: relic "));
    // Asking past the table draws from the rows there are.
    for (int i = 0; i < 200; ++i) {
        const int k = hub->GetCalRelicNum(9);
        ASSERT_TRUE(k >= 0 && k <= 3);
    }
    // With no rows to choose from the answer is still 0, which is also a valid relic number. Only
    // the error line tells the two apart.
    EXPECT_EQ(hub->GetCalRelicNum(0), 0);
    EXPECT_TRUE(log.AnyStartsWith("[Error] "));
}

class Magic : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // The loop runs over the addresses of the hub's pointers, so assigning through table
        // replaces the table the hub itself uses.
        for (auto* table : {&hub->charactorStoneData, &hub->charactorMiddleData}) {
            *table = std::make_shared<CharactorData>();
            for (int k = 0; k < 5; ++k) {
                CharactorData::Attribute row;
                row.key = k;
                // Stone powers rise with the kind, 100 to 500, which makes the chosen kind
                // readable from the result. The later era is flat and far higher, so it is plain
                // when it counts.
                row.power = table == &hub->charactorStoneData ? 100 * (k + 1) : 10000;
                (*table)->list.push_back(row);
            }
        }
        for (auto* table : {&hub->charactorStoneUpgradeData, &hub->charactorMiddleUpgradeData}) {
            *table = std::make_shared<CharactorUpgradeData>();
            (*table)->list.assign(5, CharactorUpgradeData::Attribute{});
        }
        hub->itemUpgradeData = std::make_shared<ItemUpgradeData>();
        hub->itemUpgradeData->list.assign(16, ItemUpgradeData::Attribute{});
        auto& eras = hub->savePlayerData->orvantaList;
        // This is the highest kind made in the era, inclusive: 2 lets kinds 0 to 2 count and
        // leaves out the stronger Stone kinds 3 and 4.
        eras[0]->madeHeightChacrtor = 2;
        eras[1]->madeHeightChacrtor = 4;
    }
};

TEST_F(Magic, StrongestMadeKindOfTheReachedEras) {
    // Stone not upgraded: only Stone kinds 0..2 count, the strongest 300.
    EXPECT_EQ(hub->MagicDamage(), 300.0);
    // The upgraded flag on Stone is what brings the next era into the comparison. Its soldiers
    // were marked as made before, yet counted for nothing.
    hub->savePlayerData->orvantaList[0]->isUpgrade = true;
    EXPECT_EQ(hub->MagicDamage(), 10000.0);
    hub->savePlayerData->orvantaList[0]->isUpgrade = false;

    // The global damage upgrade adds trunc(d x value); rune stone 1 of the chosen kind adds half.
    hub->itemUpgradeData->list[4].defaultNum = 0.255f;
    // 300 x 0.255 = 76.5 is cut to 76 before it is added.
    EXPECT_EQ(hub->MagicDamage(), 300.0 + 76.0);
    hub->savePlayerData->charactorStoneList[2]->runeStone[1] = true;
    // The half is taken from the plain 300, not from 376, so the two bonuses do not multiply each
    // other.
    EXPECT_EQ(hub->MagicDamage(), 300.0 + 76.0 + 150.0);
    hub->savePlayerData->charactorStoneList[2]->runeStone[1] = false;
    hub->itemUpgradeData->list[4].defaultNum = 0;

    // Equal maxima: the first wins (its rune stone decides).
    hub->charactorStoneData->list[1].power = 300;
    hub->savePlayerData->charactorStoneList[2]->runeStone[1] = true;
    // Kinds 1 and 2 now both have 300. The rune stone belongs to kind 2, so it adds nothing while
    // kind 1 is the one chosen.
    EXPECT_EQ(hub->MagicDamage(), 300.0);
    hub->savePlayerData->charactorStoneList[1]->runeStone[1] = true;
    EXPECT_EQ(hub->MagicDamage(), 450.0);
}

TEST_F(Magic, AtLeastOne) {
    for (auto& row : hub->charactorStoneData->list)
        row.power = 0;
    // With every power at 0 the result is raised to 1, and a negative power cannot pull it lower.
    EXPECT_EQ(hub->MagicDamage(), 1.0);
    hub->charactorStoneData->list[0].power = -50;
    EXPECT_EQ(hub->MagicDamage(), 1.0);
}

} // namespace
} // namespace rulestest
