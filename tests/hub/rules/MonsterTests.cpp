/*
 * Checks how monster health, damage and drops follow from the wave, the stage, the era and the
 * game mode. A rate picked by era and wave becomes a whole multiplier, the growth steps apply it
 * to a base, and a cap from the caller or the monster's row cuts the result. In a normal battle
 * the first lookup of a kind stores a wave status that later units share, while a test battle
 * draws anew for each unit. The random base, the stored status and the game mode are shared state,
 * so tests set them before they read a value.
 */
#include <limits>
#include "RulesFixture.h"

namespace rulestest {
namespace {

using engine::BigInt;
using Monster = RulesTest;

TEST_F(Monster, EveryTableRateTurnsIntoItsWholeMultiplier) {
    const int hp[10] = {1, 1, 1, 1, 1, 1, 1, 2, 3, 2};
    const int dmg[10] = {5, 5, 5, 5, 5, 5, 5, 10, 15, 10};
    // The rates do not rise all the way: Stone falls from 25 to 15 at wave 9. They have to be
    // looked up for each wave and cannot be computed from the neighbouring ones.
    const int bossHp[3][10] = {{15, 15, 15, 15, 15, 20, 20, 25, 15, 20},
                               {15, 15, 15, 20, 20, 20, 30, 30, 25, 25},
                               {35, 35, 45, 45, 45, 55, 55, 65, 65, 45}};
    const int bossDmg[3][10] = {{5, 5, 5, 5, 5, 10, 10, 15, 20, 10},
                                {10, 10, 10, 15, 15, 15, 20, 20, 15, 10},
                                {20, 20, 30, 30, 30, 40, 40, 50, 50, 20}};
    const int coin[10] = {35, 35, 35, 35, 45, 45, 45, 55, 55, 45};
    const int dia[10] = {15, 15, 15, 15, 25, 25, 25, 35, 35, 25};
    const int stageUp[3] = {35, 55, 75};
    const int coinRate[3] = {25, 15, 15};
    for (int e = 0; e < 3; ++e) {
        SetEra(static_cast<Orvanta>(e));
        // 0.35f is stored as slightly less than 0.35, so simply cutting 0.35f x 100 could give 34.
        // The conversion must land on the intended whole number, or each growth step would use a
        // rate that is too low.
        EXPECT_EQ(rules::RateMultiplier(hub->GetBossStageUpAmount(), 100), stageUp[e]);
        EXPECT_EQ(rules::RateMultiplier(hub->GetCoinIncAmount(), 1000), coinRate[e]);
        for (int w = 1; w <= 10; ++w) {
            EXPECT_EQ(rules::RateMultiplier(hub->GetWaveMonsterHpUp(w), 100), hp[w - 1]);
            // Normal damage is scaled by 1000 where health uses 100, so a 5 here means half a
            // percent. The divisor used in the growth step has to match the scale.
            EXPECT_EQ(rules::RateMultiplier(hub->GetWaveMonsterDmgUp(w), 1000), dmg[w - 1]);
            EXPECT_EQ(rules::RateMultiplier(hub->GetWaveBossMonsterHpUp(w), 100), bossHp[e][w - 1]) << e << w;
            EXPECT_EQ(rules::RateMultiplier(hub->GetWaveBossMonsterDmgUp(w), 100), bossDmg[e][w - 1]) << e << w;
            EXPECT_EQ(rules::RateMultiplier(hub->GetBossCoinIncAmount(w), 100), coin[w - 1]);
            EXPECT_EQ(rules::RateMultiplier(hub->GetBossDiaIncAmount(w), 100), dia[w - 1]);
        }
    }
    // Outside 1..10 the wave-1 rate; outside the eras no hp growth.
    EXPECT_EQ(hub->GetWaveBossMonsterHpUp(0), hub->GetWaveBossMonsterHpUp(1));
    EXPECT_EQ(hub->GetWaveMonsterDmgUp(11), hub->GetWaveMonsterDmgUp(1));
    // An era number outside the table does not zero everything: the wave and coin rates become 0,
    // but the boss stage rate keeps the Stone value of 0.35.
    hub->savePlayerData->orvanta = 5;
    EXPECT_EQ(hub->GetWaveMonsterHpUp(3), 0.0f);
    EXPECT_EQ(hub->GetWaveBossMonsterHpUp(3), 0.0f);
    EXPECT_EQ(hub->GetWaveBossMonsterDmgUp(3), 0.0f);
    EXPECT_EQ(hub->GetBossStageUpAmount(), 0.35f);
    EXPECT_EQ(hub->GetCoinIncAmount(), 0.0f);
}

TEST_F(Monster, HpAndDamageFollowTheWaveOfTheStage) {
    struct Case {
        int w;
        int hp, dmg, bossHpStone;
    };
    // hp 1 % (waves 8..10: 2, 3, 2 %), damage 5 per mille (10, 15, 10), at least 1 per step.
    const Case cases[] = {{1, 101, 1005, 115}, {7, 107, 1035, 0}, {8, 109, 0, 0}, {9, 112, 0, 0}, {10, 114, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(hub->GetCalMonsterHp(100, c.w, "0"), BigInt(c.hp)) << c.w;
        if (c.dmg) {
            EXPECT_EQ(hub->GetCalMonsterDmg(1000, c.w, "0"), BigInt(c.dmg)) << c.w;
        }
        if (c.bossHpStone) {
            EXPECT_EQ(hub->GetCalBossMonsterHp(100, c.w, "-1"), BigInt(c.bossHpStone));
        }
    }
    SetEra(Orvanta::Modern);
    EXPECT_EQ(hub->GetCalBossMonsterHp(100, 1, "0"), BigInt(135));
    EXPECT_EQ(hub->GetCalBossMonsterDmg(100, 1, "0"), BigInt(120));
    // Without the cap wave 10 gives 114, which is one over.
    EXPECT_EQ(hub->GetCalMonsterHp(100, 10, "113"), BigInt(113));
}

TEST_F(Monster, ProgressPastTwoThousandAddsNothing) {
    // Step 2000 still counts, as the smaller result at 1999 shows; larger step counts then give
    // the same number. This bounds the work for very high waves.
    const BigInt at2000 = hub->GetCalMonsterHp(100, 2000, "0");
    EXPECT_EQ(hub->GetCalMonsterHp(100, 2500, "0"), at2000);
    EXPECT_EQ(hub->GetCalMonsterDmg(100, 100000, "0"), hub->GetCalMonsterDmg(100, 2000, "0"));
    EXPECT_LT(hub->GetCalMonsterHp(100, 1999, "0"), at2000);
}

TEST_F(Monster, BossModeUsesTheEraRateAndItsOwnStepCounts) {
    // The same four functions change their step counts in this mode: normal monsters take a
    // whole-number quarter of the progress, bosses take twice the stage.
    hub->gameMode = GameMode::Boss;
    // 35 % per step from 100: 135, 182, 245, 330, 445, 600, 810.
    EXPECT_EQ(hub->GetCalMonsterHp(100, 30, "0"), BigInt(810));      // 30 / 4 = 7 steps
    EXPECT_EQ(hub->GetCalMonsterDmg(100, 28, "0"), BigInt(810));     // 7 steps
    EXPECT_EQ(hub->GetCalMonsterHp(100, 27, "0"), BigInt(600));      // 6 steps
    EXPECT_EQ(hub->GetCalBossMonsterHp(100, 3, "0"), BigInt(600));   // 2 x 3 = 6 steps
    EXPECT_EQ(hub->GetCalBossMonsterDmg(100, 4, "0"), BigInt(1093)); // 8 steps
    SetEra(Orvanta::Modern);
    EXPECT_EQ(hub->GetCalBossMonsterHp(100, 1, "0"), BigInt(306)); // 175, 306
}

TEST_F(Monster, RandomBaseStaysInsideTheKindsRange) {
    // Health is drawn from 100 to 110 and damage from 10 to 10, the equal ends leaving no choice.
    AddMonster(100, 110, 10, 10, 5, 1.0f);
    SetProgress(1);
    for (int i = 0; i < 200; ++i) {
        const double hp = hub->GetMonsterCalHp(0, 0.0);
        // One step adds 1 to any base in this range. A result of at most 110 therefore means that
        // the base stays at or below 109: the upper end is not drawn.
        EXPECT_GE(hp, 101);
        EXPECT_LE(hp, 110);
    }
    // Equal ends give the minimum.
    EXPECT_EQ(hub->GetMonsterCalDamage(0, 0.0), 11.0);
    // The type of the second argument picks the overload: a double is a cap, here cutting at least
    // 101 down to 50, while a bool asks for a boss or normal unit.
    EXPECT_EQ(hub->GetMonsterCalHp(0, 50.0), 50.0);
}

TEST_F(Monster, WaveStatusIsCutToTheKindsLimit) {
    struct Case {
        int64_t limit;
        double expected;
    };
    for (Case c : {Case{3000, 3000}, Case{0, 5000}, Case{-1, 5000}, Case{9000, 5000}}) {
        // Both tables are emptied so that the row added next is kind 0 again, with the limit of
        // this case.
        hub->monsterData->list.clear();
        hub->monsterAddData->list.clear();
        AddMonster(1, 1, 1, 1, 1, 1.0f, c.limit, c.limit);
        WaveMonsterStatus s;
        s.hp = 5000;
        s.dmg = 5000;
        hub->ClearWaveEnemyStatus();
        hub->SetWaveEnemyStatus(0, s);
        // The row's base of 1 plays no part because a wave status exists. The 5000 from it is cut
        // only by a positive limit below it; 0 and -1 mean no limit.
        EXPECT_EQ(hub->GetMonsterCalHp(0, false), c.expected) << c.limit;
        EXPECT_EQ(hub->GetMonsterCalDamage(0, false), c.expected) << c.limit;
    }
}

TEST_F(Monster, KindMissingFromTheWaveGetsAStatusOnce) {
    AddMonster(100, 200, 10, 20, 5, 1.0f);
    SetProgress(15);
    const double first = hub->GetMonsterCalHp(0, false);
    EXPECT_GT(first, 100);
    EXPECT_EQ(log.Count("[Dangerous] 웨이브 상태가 없는 몬스터: 0"), 1);
    // The loop below dereferences this pointer, so the test has to stop here if nothing was
    // stored.
    ASSERT_NE(hub->FindWaveEnemyStatus(0), nullptr);
    // Every later monster of the kind in this wave matches the first.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hub->GetMonsterCalHp(0, false), first);
        EXPECT_EQ(hub->GetMonsterCalDamage(0, false), hub->FindWaveEnemyStatus(0)->dmg);
    }
    EXPECT_EQ(log.Count("[Dangerous] 웨이브 상태가 없는 몬스터: 0"), 1);
}

TEST_F(Monster, TestBattleDrawsAFreshBasePerUnit) {
    AddMonster(100, 100000, 10, 10, 5, 1.0f);
    hub->gameMode = GameMode::Test;
    const double a = hub->GetMonsterCalHp(0, false);
    bool differs = false;
    // A single draw could repeat the first one by chance, so up to twenty are made from a range of
    // almost a hundred thousand values.
    for (int i = 0; i < 20 && !differs; ++i)
        differs = hub->GetMonsterCalHp(0, false) != a;
    EXPECT_TRUE(differs);
    // Nothing may be stored in this mode, or the next unit would reuse the value.
    EXPECT_EQ(hub->FindWaveEnemyStatus(0), nullptr);
}

TEST_F(Monster, BossUnitGrowsWithTheStageNumber) {
    AddSpecials(12, 1000, 100);
    SetProgress(25);                                     // stage 3, wave 5: S10 = 2
    EXPECT_EQ(hub->GetMonsterCalHp(8, true), 1322.0);    // 1150, 1322
    EXPECT_EQ(hub->GetMonsterCalDamage(8, true), 110.0); // 105, 110
    hub->monsterSpeicalAddData->list[8].hpMaxLimit = 1200;
    // The limit of the special row applies to the grown value: 1150 passes, 1322 is cut to 1200.
    EXPECT_EQ(hub->GetMonsterCalHp(8, true), 1200.0);
    // The pattern damage grows with the wave number instead: 25 steps.
    EXPECT_EQ(hub->GetBossMonsterCalDamage(8, 1, 1, "0"), hub->GetCalBossMonsterDmg(100, 25, "0").ToDouble());
    // These two use the normal wave rates instead of the boss ones. Seven steps of 1 % add 10 each
    // to 1000, and damage 100 gains the minimum of 1 per step.
    EXPECT_EQ(hub->GetSpeicalMonsterCalHp(3, 7, 0), 1070.0);
    EXPECT_EQ(hub->GetSpeicalMonsterCalDmg(3, 7, 0), 107.0);
    EXPECT_EQ(hub->GetSpeicalMonsterCalDmg(3, 7, 103), 103.0);
}

TEST_F(Monster, BossPatternBases) {
    struct Case {
        Orvanta era;
        int boss, base, pattern, expected;
    };
    constexpr int max = std::numeric_limits<int>::max();
    // Only some pairs of boss and pattern change the base: 60 % for the first MiddleAges boss, 275
    // % and 175 % for the second Modern boss. The last case overflows 32 bits and must stop at the
    // maximum.
    const Case cases[] = {
        {Orvanta::Stone, 1, 100, 1, 100},      {Orvanta::Stone, 2, 100, 2, 100},
        {Orvanta::MiddleAges, 1, 100, 1, 60},  {Orvanta::MiddleAges, 1, 100, 2, 100},
        {Orvanta::MiddleAges, 2, 100, 1, 100}, {Orvanta::Modern, 2, 100, 1, 275},
        {Orvanta::Modern, 2, 100, 2, 175},     {Orvanta::Modern, 2, 100, 3, 100},
        {Orvanta::Modern, 1, 100, 1, 100},     {Orvanta::Modern, 2, max, 1, max},
    };
    for (const Case& c : cases) {
        SetEra(c.era);
        EXPECT_EQ(hub->GetCalBossPatternBagicDmg(c.boss, c.base, c.pattern), c.expected)
            << static_cast<int>(c.era) << " " << c.boss << " " << c.pattern;
    }
}

TEST_F(Monster, DropsWithTheTripleRewardAndTheirCaps) {
    struct Case {
        bool triple;
        int64_t diaCap;
        int64_t dia;
        int64_t coinCap;
        int64_t coin;
        int64_t stoneCap;
        int64_t bossStone;
    };
    // Dia base 4; coin base 100 over 50 steps; boss stone base 2 at stage 5.
    const Case cases[] = {
        {false, 10, 4, 120, 120, 0, 7}, {true, 10, 10, 120, 360, 0, 21}, {true, 0, 12, 0, -1, 20, 20},
        {true, -1, 12, 0, -1, -1, 21},  {false, 3, 3, 0, -1, 5, 5},
    };
    for (const Case& c : cases) {
        hub->isTripleReward = c.triple;
        // Tripling comes before the cap here: 4 x 3 = 12 is cut to 10. A cap of 0 or -1 leaves 12.
        EXPECT_EQ(hub->GetCalMonsterDropDia(4, c.diaCap), c.dia);
        EXPECT_EQ(hub->GetCalMonsterDropStone(4, c.diaCap), c.dia);
        if (c.coin >= 0) {
            // Coins work the other way round: growth is cut to 120 first and then tripled, so 360
            // exceeds the cap. Swapping the two steps would pay out only 120.
            EXPECT_EQ(hub->GetCalMonsterDropCoin(100, 50, BigInt(c.coinCap)), BigInt(c.coin));
        }
        // Five steps of at least 1 lift 2 to 7, or 21 when tripled. A cap of 20 cuts that 21, so
        // boss stones are capped after tripling, unlike coins.
        EXPECT_EQ(hub->GetCalBossMonsterDropStone(2, 5, c.stoneCap), c.bossStone);
    }
    hub->isTripleReward = false;
    // 25 per mille in Stone: 102, 104; 15 per mille in MiddleAges: 101, 102.
    EXPECT_EQ(hub->GetCalMonsterDropCoin(100, 2, BigInt(0)), BigInt(104));
    SetEra(Orvanta::MiddleAges);
    EXPECT_EQ(hub->GetCalMonsterDropCoin(100, 2, BigInt(0)), BigInt(102));
    // Boss coin 35 %, dia 15 % at wave 1; the triple applies after the cap.
    EXPECT_EQ(hub->GetCalBossMonsterDropCoin(100, 1, 0), BigInt(135));
    EXPECT_EQ(hub->GetCalBossMonsterDropDia(100, 1, -1), BigInt(115));
    hub->isTripleReward = true;
    EXPECT_EQ(hub->GetCalBossMonsterDropCoin(100, 1, 120), BigInt(360));
    // The 32-bit product saturates.
    EXPECT_EQ(hub->GetCalMonsterDropDia(std::numeric_limits<int>::max(), 0), std::numeric_limits<int32_t>::max());
}

TEST_F(Monster, MissingRowsAreReportedWithZero) {
    // No table rows are added in this test, so the capped, boss and special lookups all have to
    // return 0 instead of indexing an empty list.
    EXPECT_EQ(hub->GetMonsterCalHp(3, 0.0), 0.0);
    EXPECT_EQ(hub->GetMonsterCalHp(3, true), 0.0);
    EXPECT_EQ(hub->GetSpeicalMonsterCalDmg(3, 1, 0), 0.0);
    EXPECT_TRUE(log.AnyStartsWith("[Dangerous] "));
}

} // namespace
} // namespace rulestest
