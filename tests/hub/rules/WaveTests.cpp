/*
 * Checks the hub's rules for waves, bosses and towers: how many units come, which kinds are
 * candidates, how strong they are and which one a draw picks. Most tests set an era and a
 * progress, let the hub rebuild its candidate list, and then read the list, the statuses or the
 * log. The expected numbers are worked out by hand from the small tables of the fixture. Log texts
 * are compared literally, so rewording a message in the hub breaks tests here.
 */
#include "RulesFixture.h"

namespace rulestest {
namespace {

using engine::BigInt;
using Wave = RulesTest;

TEST_F(Wave, WaveSizesPerEra) {
    struct Case {
        Orvanta era;
        int w;
        int expected; // 0: a random size of the era's range
    };
    const Case cases[] = {
        {Orvanta::Stone, 1, 5},      {Orvanta::Stone, 100, 9},      {Orvanta::Stone, 200, 14},
        {Orvanta::Stone, 500, 66},   {Orvanta::Stone, 720, 0},      {Orvanta::Stone, 5000, 0},
        {Orvanta::MiddleAges, 1, 4}, {Orvanta::MiddleAges, 100, 7}, {Orvanta::Modern, 100, 13},
        {Orvanta::Modern, 200, 36},  {Orvanta::Modern, 412, 0},     {static_cast<Orvanta>(9), 100, 0},
    };
    for (const Case& c : cases) {
        SetEra(c.era);
        // 0 marks the rows without a fixed size. They are drawn 50 times and compared with a
        // range, as one draw could land inside a wrong range by luck.
        if (c.expected) {
            EXPECT_EQ(hub->GetCalSummonMonsterSummonNum(c.w), c.expected) << c.w;
            continue;
        }
        for (int i = 0; i < 50; ++i) {
            const int n = hub->GetCalSummonMonsterSummonNum(c.w);
            if (c.era == Orvanta::Modern) {
                EXPECT_TRUE(n >= 251 && n <= 300) << n;
            } else if (c.era == Orvanta::Stone) {
                EXPECT_TRUE(n >= 210 && n <= 249) << n;
            } else {
                // The value 9 is none of the three eras, and the rule answers it with no monsters
                // at all.
                EXPECT_EQ(n, 0);
            }
        }
    }
    // The last case left the unknown era 9 selected, so Modern has to be chosen again.
    SetEra(Orvanta::Modern);
    EXPECT_EQ(hub->GetCalSummonMonsterSummonNum(411) < 300, true);
}

TEST_F(Wave, BandsFromTheEraThresholds) {
    // Each pair sits on the two sides of a threshold: 29 is still band 0 and 30 already band 1.
    // Past the last threshold the band stays at 9.
    const std::pair<int, int> cases[] = {{0, 0}, {29, 0}, {30, 1}, {99, 1}, {100, 2}, {7499, 8}, {7500, 9}, {99999, 9}};
    for (auto [s, band] : cases)
        EXPECT_EQ(hub->GetMonsterWaveIdx(s), band) << s;
    EXPECT_TRUE(log.lines.empty());
    // Negative progress fits no band, so the result is -1 with one error line. The log was empty
    // up to here, which ties that line to this call.
    EXPECT_EQ(hub->GetMonsterWaveIdx(-1), -1);
    EXPECT_EQ(log.Count("[Error] 스테이지 입력 오류!!"), 1);
}

TEST_F(Wave, ProgressBelowTheFirstBandUsesBandOneAndReportsPatternZero) {
    // With the first threshold raised to 5, progress 2 lies below every band. The candidates still
    // come from the band-1 chances, so kinds 0 and 2 are listed, while kind 1 with chance 0 gets
    // neither a list entry nor a status.
    hub->orvantaData->list[0].stageEnemyLv1 = 5;
    AddMonster(10, 10, 1, 1, 1, 0.5f);
    AddMonster(10, 10, 1, 1, 1, 0.0f);
    AddMonster(10, 10, 1, 1, 1, 0.5f);
    hub->CalSelectSummonMonsterWaveList(2);
    ASSERT_EQ(hub->summmonWaveMonsterList.size(), 2u);
    EXPECT_EQ(hub->summmonWaveMonsterList[0].idx, 0);
    EXPECT_EQ(hub->summmonWaveMonsterList[1].idx, 2);
    EXPECT_EQ(log.Count("[Error] 스테이지 입력 오류!!"), 1);
    EXPECT_EQ(log.Count("[현재 스테이지: 2, 몬스터 종류: 2개] 패턴(1~10): 0번 적용중"), 1);
    EXPECT_NE(hub->FindWaveEnemyStatus(0), nullptr);
    EXPECT_EQ(hub->FindWaveEnemyStatus(1), nullptr);
}

TEST_F(Wave, WaveStatusesAddEachBonusOnce) {
    // Kind 0: hp 200, damage 1000, coin 100; kind 1 stays out of the wave.
    AddMonster(200, 200, 1000, 1000, 100, 1.0f);
    AddMonster(1, 1, 1, 1, 1, 0.0f);
    SetProgress(1);
    struct Case {
        int relic2;    // LegendItem_2 copies: +5 % coin each
        int level;     // era level: +10 % coin per level above 1
        int bagicCoin; // the base grown once by the relic bonus
        int64_t drop;  // 25 per mille at W = 1, plus what the level adds
    };
    const Case cases[] = {
        {0, 1, 100, 102},                   // 100 + 2
        {1, 1, 105, 107},                   // 105 + 2: not 100 + 105
        {2, 1, 110, 112}, {0, 2, 100, 112}, // 102 + 10: not 102 + 110
        {1, 2, 105, 117},                   // 107 + 10
    };
    // The hub rebuilds the statuses on each call, so growth must not pile up from case to case.
    // Fractions are dropped: 25 per mille of 105 is 2.625 and adds 2. Hp and damage stay at 202
    // and 1005 throughout, since neither the relic nor the level touches them.
    for (const Case& c : cases) {
        hub->savePlayerData->itemHaveList[22] = c.relic2;
        hub->mCurOrvantaInfoData->level = c.level;
        hub->CalSelectSummonMonsterWaveList(1);
        const WaveMonsterStatus* s = hub->FindWaveEnemyStatus(0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bagicCoin, c.bagicCoin) << c.relic2 << " " << c.level;
        EXPECT_EQ(s->dropCoin, BigInt(c.drop)) << c.relic2 << " " << c.level;
        EXPECT_EQ(s->hp, 202.0);
        EXPECT_EQ(s->dmg, 1005.0);
        EXPECT_EQ(hub->FindWaveEnemyStatus(1), nullptr);
    }
}

TEST_F(Wave, ScaleGrowsPerWaveFromTheTemplate) {
    AddMonster(1, 1, 1, 1, 1, 1.0f);
    // Wave 2 applies the growth factor twice. Without a template hook the start value is 1, giving
    // about 1.003; with a template of 2 it is about 2.006.
    SetProgress(2);
    hub->CalSelectSummonMonsterWaveList(2);
    EXPECT_FLOAT_EQ(hub->FindWaveEnemyStatus(0)->scale, 1.0015f * 1.0015f);
    hub->enemyTemplateScale = [](int) { return 2.0f; };
    hub->CalSelectSummonMonsterWaveList(2);
    EXPECT_FLOAT_EQ(hub->FindWaveEnemyStatus(0)->scale, 2.0f * 1.0015f * 1.0015f);
    // A template scale of 0 has to stay 0 and must not be replaced by the default of 1.
    hub->enemyTemplateScale = [](int) { return 0.0f; };
    hub->CalSelectSummonMonsterWaveList(2);
    EXPECT_EQ(hub->FindWaveEnemyStatus(0)->scale, 0.0f);
}

TEST_F(Wave, WeightedDrawBands) {
    // The draw returns a position in the list, not the idx stored there: 0 stands for kind 2 and 1
    // for kind 5. A draw equal to a bound belongs to the next candidate, so 0.3 gives position 1.
    const std::vector<waveMonster> list = {{2, 0.3f}, {5, 0.3f}};
    struct Case {
        float r;
        int pos;
    };
    // Chances summing to 0.6: every draw at or past 0.6 is the last candidate.
    for (Case c : {Case{0.0f, 0}, Case{0.29f, 0}, Case{0.3f, 1}, Case{0.59f, 1}, Case{0.6f, 1}, Case{1.0f, 1}}) {
        float lower = -1, upper = -1;
        EXPECT_EQ(DataManagerRules::WeightedDraw(list, c.r, lower, upper), c.pos) << c.r;
    }
    // The two out parameters receive the cumulative bounds of the chosen candidate, here 0.5 and
    // 1.0 for the second one.
    float lower = 0, upper = 0;
    const std::vector<waveMonster> full = {{0, 0.5f}, {1, 0.5f}};
    EXPECT_EQ(DataManagerRules::WeightedDraw(full, 1.0f, lower, upper), 1);
    EXPECT_FLOAT_EQ(lower, 0.5f);
    EXPECT_FLOAT_EQ(upper, 1.0f);
}

TEST_F(Wave, DrawFollowsTheChances) {
    // Here the result is the idx of the entry, 3 or 7, and not its position.
    hub->summmonWaveMonsterList = {{3, 0.25f}, {7, 0.75f}};
    int three = 0;
    for (int i = 0; i < 4000; ++i) {
        const int k = hub->GetCalSelectSummonMonsterNum();
        ASSERT_TRUE(k == 3 || k == 7);
        three += k == 3;
    }
    // About 1000 of the 4000 draws should be kind 3. The tolerance of 0.03 allows 120 either way,
    // more than four standard deviations.
    EXPECT_NEAR(three / 4000.0, 0.25, 0.03);
}

TEST_F(Wave, EmptyDrawsHaveADefinedResult) {
    // 0 is also the number of a real kind, so the error line is what tells an empty list from a
    // normal draw. The tower draw uses -1 instead.
    EXPECT_EQ(hub->GetCalSelectSummonMonsterNum(), 0);
    EXPECT_TRUE(log.AnyStartsWith("[Error] "));
    EXPECT_EQ(hub->GetCalSelectSummonTowerNum(), -1);
}

TEST_F(Wave, TowerCandidatesByBand) {
    SetEra(Orvanta::MiddleAges);
    AddSpecials(8, 100, 10);
    auto& rows = hub->monsterSpeicalAddData->list;
    rows[3].summonPercentLv3 = 1.0f;
    rows[4].summonPercentLv10 = 0.4f;
    rows[5].summonPercentLv10 = 0.6f;
    rows[6].summonPercentLv10 = 1.0f; // a Modern tower: never a MiddleAges candidate
    const auto first = static_cast<ObjectEnemySpecialName>(3);

    // Kind 99 is a marker: progress 5 is too low to choose a pattern, so the call has to leave the
    // old list in place.
    hub->summmonWaveTowerList = {{99, 1.0f}};
    hub->CalSelectSummonTowerList(5, first);
    ASSERT_EQ(hub->summmonWaveTowerList.size(), 1u);
    EXPECT_EQ(hub->summmonWaveTowerList[0].idx, 99);

    hub->CalSelectSummonTowerList(35, first);
    ASSERT_EQ(hub->summmonWaveTowerList.size(), 1u);
    EXPECT_EQ(hub->summmonWaveTowerList[0].idx, 3);
    EXPECT_EQ(log.Count("[현재 타워 스테이지: 35, 타워 종류: 1개] 패턴(1~10): 3번 적용중"), 1);

    // Pattern 10 is the highest. Kinds 4 and 5 share its chances, and kind 6 stays out although
    // its chance is 1.
    hub->CalSelectSummonTowerList(250, first);
    ASSERT_EQ(hub->summmonWaveTowerList.size(), 2u);
    EXPECT_EQ(hub->summmonWaveTowerList[0].idx, 4);
    EXPECT_EQ(hub->summmonWaveTowerList[1].idx, 5);
    EXPECT_EQ(log.Count("[현재 타워 스테이지: 250, 타워 종류: 2개] 패턴(1~10): 10번 적용중"), 1);

    hub->summmonWaveTowerList = {{3, 1.0f}};
    // Clearing the lines lets the size check count the draw's own message alone. rfind with
    // position 0 tests a prefix, so the drawn number at the end of the line stays open.
    log.lines.clear();
    EXPECT_EQ(hub->GetCalSelectSummonTowerNum(), 3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("선택된 타워: 3 - 1% ( 0.0 < ", 0), 0u) << log.lines[0];
}

TEST_F(Wave, TowerCountsAndMinions) {
    struct Count {
        Orvanta era;
        int lv, n;
    };
    // The count rises exactly at the listed level: MiddleAges has 1 tower at 19 and 2 at 20.
    // Modern takes its steps at 10, 40 and 70, and Stone still has one tower at 500.
    const Count counts[] = {{Orvanta::MiddleAges, 19, 1}, {Orvanta::MiddleAges, 20, 2}, {Orvanta::MiddleAges, 49, 2},
                            {Orvanta::MiddleAges, 50, 3}, {Orvanta::MiddleAges, 70, 4}, {Orvanta::Modern, 9, 1},
                            {Orvanta::Modern, 10, 2},     {Orvanta::Modern, 40, 3},     {Orvanta::Modern, 70, 4},
                            {Orvanta::Stone, 500, 1}};
    for (const Count& c : counts) {
        SetEra(c.era);
        EXPECT_EQ(hub->GetSummonTowerNum(c.lv), c.n) << c.lv;
    }
    // Growth stops at 50, which is first reached at 93 and still holds at 5000.
    const std::pair<int, int> minions[] = {{0, 8}, {10, 9}, {50, 21}, {82, 40}, {92, 49}, {93, 50}, {5000, 50}};
    for (auto [n, expected] : minions)
        EXPECT_EQ(hub->GetModernTowerAddMonster(n), expected) << n;
}

TEST_F(Wave, BossSummonCount) {
    hub->gameMode = GameMode::Boss;
    const std::pair<int, int> cases[] = {{0, 3}, {10, 8}, {19, 19}};
    for (auto [challenge, expected] : cases) {
        hub->bossChallengeNum = challenge;
        EXPECT_EQ(hub->GetBossSummonMonsterNum(), expected) << challenge;
    }
    hub->gameMode = GameMode::Bagic;
    // Wave 191 is stage 20-1. bossChallengeNum is still 19, which gave 19 in Boss mode, so the 20
    // shows that this mode counts by the progress instead.
    SetProgress(191);
    EXPECT_EQ(hub->GetBossSummonMonsterNum(), 20);
}

TEST_F(Wave, ProgressOfAGivenEra) {
    auto& eras = hub->savePlayerData->orvantaList;
    // Stage 3-10 is wave (3 - 1) * 10 + 10 = 30, and 2-4 is wave 14. The played era remains Stone,
    // so the results for MiddleAges come from the argument.
    eras[1]->stageFirstNum = 3;
    eras[1]->stageLastNum = 10;
    eras[0]->stageFirstNum = 2;
    eras[0]->stageLastNum = 4;
    EXPECT_EQ(hub->GetCurBagicStageNum(Orvanta::MiddleAges, 1), 30);
    EXPECT_EQ(hub->GetCurBagicStageNum(Orvanta::MiddleAges, 10), 3);
    // 30 / 100 would be 0, but the result never drops below 1 here. An unknown era falls back to
    // the first one and gives 14, and a divisor of 0 gives 1.
    EXPECT_EQ(hub->GetCurBagicStageNum(Orvanta::MiddleAges, 100), 1);
    EXPECT_EQ(hub->GetCurBagicStageNum(static_cast<Orvanta>(8), 1), 14);
    EXPECT_EQ(hub->GetCurBagicStageNum(Orvanta::Stone, 0), 1);
    EXPECT_TRUE(log.AnyStartsWith("[Error] "));
}

} // namespace
} // namespace rulestest
