/*
 * Checks era levels and their bonuses, the levels bought in the global and era stores, and what
 * upgrades and soldiers cost. Saved levels are written straight into the hub's data, small tables
 * are hung on the hub, and the results are compared with hand-worked numbers or with the shared
 * growth function. Most prices turn a saved level plus the levels asked ahead into a step count,
 * then add a surcharge where one is due. Free tutorial upgrades lower that count once they are
 * used up.
 */
#include <limits>
#include "RulesFixture.h"

namespace rulestest {
namespace {

using engine::BigInt;
using Level = RulesTest;
using Price = RulesTest;

TEST_F(Level, NeedGrowsTenPercentPerLevel) {
    // The number of steps is the level minus one, so level 1 needs the table's first value. Level
    // 4 is 121 + 12 = 133, the increment of 12.1 being cut to 12.
    const std::pair<int, int> cases[] = {{1, 100}, {2, 110}, {3, 121}, {4, 133}};
    for (auto [level, need] : cases) {
        hub->mCurOrvantaInfoData->level = level;
        EXPECT_EQ(hub->GetOrvantaLvUpNeedExp(), BigInt(need)) << level;
    }
}

TEST_F(Level, LevelUpAtTheNeedAndOneLevelPerCall) {
    auto& era = *hub->mCurOrvantaInfoData;
    // One point short of the need of 100: the call changes neither level nor experience but still
    // logs the progress, naming the level being worked towards.
    era.exp = 99;
    EXPECT_FALSE(hub->IsOrvantaLvUp());
    hub->CalOrvantaLvUp();
    EXPECT_EQ(era.level, 1);
    EXPECT_EQ(era.exp, 99);
    EXPECT_EQ(log.Count("(Lv.2) Exp: 99/100"), 1);

    era.exp = 100;
    EXPECT_TRUE(hub->IsOrvantaLvUp());
    // Twice the need of several levels still gives one level; the rest is dropped.
    era.exp = 1000;
    hub->CalOrvantaLvUp();
    EXPECT_EQ(era.level, 2);
    EXPECT_EQ(era.exp, 0);
    // The line is written after the level has changed, so it shows the new need of 110 and the
    // emptied experience.
    EXPECT_EQ(log.Count("(Lv.3) Exp: 0/110"), 1);
}

TEST_F(Level, LevelUpCountsTheAchievementOfItsEra) {
    struct Case {
        Orvanta era;
        int entry;
    };
    for (Case c : {Case{Orvanta::Stone, 13}, Case{Orvanta::MiddleAges, 14}, Case{Orvanta::Modern, 15},
                   Case{static_cast<Orvanta>(6), -1}}) {
        SetEra(c.era);
        // The counters are cleared for each era, since one left over from the era before would
        // make two entries nonzero.
        hub->savePlayerData->achievementsList.assign(SavePlayerData::achievementsNum, 0);
        hub->OrvantaLvUpAndExpInit();
        // All entries are compared, so a count landing in a wrong slot is caught too. The era with
        // entry -1 matches no index and must leave every counter at 0.
        for (int i = 0; i < SavePlayerData::achievementsNum; ++i)
            EXPECT_EQ(hub->savePlayerData->achievementsList[i], i == c.entry ? 1 : 0) << c.entry << " " << i;
    }
}

TEST_F(Level, GaugeFill) {
    // Level 2 needs 110, so 55 fills half. The result is not cut at 1: 220 gives 2.0, and a caller
    // drawing a bar has to expect that.
    hub->mCurOrvantaInfoData->level = 2;
    hub->mCurOrvantaInfoData->exp = 55;
    EXPECT_FLOAT_EQ(hub->GetOrvatnaLvGuage(), 0.5f);
    hub->mCurOrvantaInfoData->exp = 220;
    EXPECT_FLOAT_EQ(hub->GetOrvatnaLvGuage(), 2.0f);
    // No need at all: full, never a division by zero.
    hub->orvantaData->list[0].bagicExp = 0;
    EXPECT_EQ(hub->GetOrvatnaLvGuage(), 1.0f);
}

TEST_F(Level, BonusesByLevel) {
    auto& era = *hub->mCurOrvantaInfoData;
    // Level 1 leaves every base as it is (extras: the cut fraction).
    EXPECT_EQ(hub->GetOrvantaLvCoinUp(100), BigInt(100));
    EXPECT_EQ(hub->GetOrvantaLvDiaUp(0.05f), 0.05f);
    // The monster and ally forms return only the extra over the base, while the coin, dia and
    // stone forms return the grown value itself. The hp base loses its fraction before it grows,
    // hence the -0.7 here.
    EXPECT_DOUBLE_EQ(hub->GetOrvantaLvMonsterHpUp(100.7), 100.0 - 100.7);
    EXPECT_EQ(hub->GetOrvantaLvAllyDmgUp(40.0), 0.0);
    era.level = 2;
    EXPECT_EQ(hub->GetOrvantaLvCoinUp(100), BigInt(110));
    // 10 % of 5 is cut to 0 and raised to 1, which gives 6.
    EXPECT_EQ(hub->GetOrvantaLvCoinUp(5), BigInt(6));
    // 100.7 is cut to 100 and grows by 25 % to 125, and then the uncut base is taken away.
    EXPECT_DOUBLE_EQ(hub->GetOrvantaLvMonsterHpUp(100.7), 125.0 - 100.7);
    // 0.5 is cut to 0, and a zero start does not grow, so the whole base is subtracted.
    EXPECT_DOUBLE_EQ(hub->GetOrvantaLvMonsterHpUp(0.5), -0.5);
    EXPECT_DOUBLE_EQ(hub->GetOrvantaLvBossMonsterDmgUp(40.0), 10.0);
    era.level = 3;
    // Level 3 means two steps of 10 %, the second taken from the already raised value. It is
    // written out in float so that the rounding is close to the hub's.
    const float dia = 0.05f + 0.1f * 0.05f;
    EXPECT_FLOAT_EQ(hub->GetOrvantaLvDiaUp(0.05f), dia + 0.1f * dia);
    EXPECT_FLOAT_EQ(hub->GetOrvantaLvStoneUp(10.0f), 12.1f);
    // A negative base grows away from zero: -10, -12.5, -15.625. Taking the base off leaves
    // -5.625.
    EXPECT_DOUBLE_EQ(hub->GetOrvantaLvMonsterDmgUp(-10.0), -15.625 + 10.0);
    for (int level : {1, 5, 100})
        EXPECT_EQ((era.level = level, hub->GetOrvantaLvDiaUp(0.0f)), 0.0f);
}

TEST_F(Price, GlobalLevelsRaiseUpToTheCap) {
    auto& r = *hub->savePlayerData;
    // The cast lets the test pass plain indices, including ones outside the table such as -1.
    const auto idx = [](int _i) { return static_cast<StoreBagicItemContentType>(_i); };
    r.charactorAllPowerUp = 998;
    // The second argument is an amount to add and the third a cap on the sum: 998 + 5 would be
    // 1003 and is held at 1000.
    hub->SetItemUpgradeAmount(idx(4), 5, 1000);
    EXPECT_EQ(r.charactorAllPowerUp, 1000);
    r.charactorAllPowerUp = 10;
    hub->SetItemUpgradeAmount(idx(4), 1, 1000);
    EXPECT_EQ(r.charactorAllPowerUp, 11);
    hub->SetItemUpgradeAmount(idx(4), 989, 1000);
    EXPECT_EQ(r.charactorAllPowerUp, 1000);
    r.charactorBattleHypnosisTimeUp = 7;
    EXPECT_EQ(hub->GetItemUpgradeAmount(idx(15)), 7);
    r.autoCharactorCombine = 3;
    EXPECT_EQ(hub->GetItemUpgradeAmount(idx(16)), 3);
    // Index -1 reads the same field as index 16, so this getter falls back to that field instead
    // of failing.
    EXPECT_EQ(hub->GetItemUpgradeAmount(idx(-1)), 3);
    hub->SetItemUpgradeAmount(idx(16), 2, 100);
    EXPECT_EQ(r.autoCharactorCombine, 5);
}

TEST_F(Price, EraStoreLevelsRaiseUpToTheCap) {
    auto& era = *hub->mCurOrvantaInfoData;
    const auto idx = [](int _i) { return static_cast<StoreOrvantaContentType>(_i); };
    era.charactorSummonMaxUp = 38;
    hub->SetOrvantaUpgradeAmount(idx(0), 5, 40);
    EXPECT_EQ(era.charactorSummonMaxUp, 40);
    // This level is stored as a float, so a raise keeps its fraction: 2.5 + 1 = 3.5. Code that
    // reads it as a step count has to cut it first.
    era.charactorSummonSpeedUp = 2.5f;
    hub->SetOrvantaUpgradeAmount(idx(2), 1, 40);
    EXPECT_EQ(era.charactorSummonSpeedUp, 3.5f);
    hub->SetOrvantaUpgradeAmount(idx(2), 100, 40);
    EXPECT_EQ(era.charactorSummonSpeedUp, 40.0f);
    era.goldGetAmountUp = 9;
    hub->SetOrvantaUpgradeAmount(idx(7), 1, 10);
    EXPECT_EQ(era.goldGetAmountUp, 10);
    // A copy is taken, not a reference, because the call under test could change the row it would
    // be compared with.
    const OrvantaInfoData before = era;
    hub->SetOrvantaUpgradeAmount(idx(10), 5, 100);
    EXPECT_EQ(era.charactorSummonMaxUp, before.charactorSummonMaxUp);
    EXPECT_EQ(era.charactorSummonSpeedUp, before.charactorSummonSpeedUp);
    EXPECT_EQ(era.goldGetAmountUp, before.goldGetAmountUp);
}

TEST_F(Price, GlobalValuesAndPrices) {
    hub->itemUpgradeData = std::make_shared<ItemUpgradeData>();
    ItemUpgradeData::Attribute row;
    row.defaultNum = 1.0f;
    row.upgradeIncraseAmount = 0.01f;
    row.jewelryFirstUpgradeNum = 100;
    row.jewelryUpgradeNum = 0.1f;
    row.stoneFirstUpgradeNum = 50;
    row.stoneUpgradeNum = 0.2f;
    // Sixteen equal rows make every index from 0 to 15 valid, so the lookup for index 4 finds its
    // row.
    hub->itemUpgradeData->list.assign(16, row);
    const auto power = static_cast<StoreBagicItemContentType>(4);
    hub->savePlayerData->charactorAllPowerUp = 2;
    // A level of -1 asks for the saved one: 1 + 2 x 0.01 = 1.02. Any other level is used directly,
    // so 10 gives 1.1.
    EXPECT_FLOAT_EQ(hub->GetLegnedItemUpgradeCalData(power, -1), 1.02f);
    EXPECT_FLOAT_EQ(hub->GetLegnedItemUpgradeCalData(power, 10), 1.1f);
    // Saved level 2 plus the asked-ahead levels as steps: dia 100, 110, 121; stone 50, 60, 72.
    EXPECT_EQ(hub->GetItemCalUpgradePrice(power, ItemKind::Dia, 0), BigInt(121));
    // Coin is priced from the dia columns: saved level 2 plus one ahead is three steps, 121 + 12 =
    // 133.
    EXPECT_EQ(hub->GetItemCalUpgradePrice(power, ItemKind::Coin, 1), BigInt(133));
    EXPECT_EQ(hub->GetItemCalUpgradePrice(power, ItemKind::Stone, 0), BigInt(72));
}

TEST_F(Price, EraStoreSecondTermFromLevelTen) {
    hub->orvantaUpgradeData = std::make_shared<OrvantaUpgradeData>();
    OrvantaUpgradeData::Attribute row;
    row.jewelryFirstUpgradeNum = 100;
    row.jewelryUpgradeNum = 0.1f;
    row.jewelryAddUpgradeNum = 0.5f;
    row.stoneFirstUpgradeNum = 40;
    row.stoneUpgradeNum = 0.2f;
    row.stoneAddUpgradeNum = 1.0f;
    hub->orvantaUpgradeData->list.assign(10, row);
    auto& era = *hub->mCurOrvantaInfoData;
    const auto speed = static_cast<StoreOrvantaContentType>(2);
    // The first price term comes from the shared growth function with whole rates, so the cases
    // below test only the step count and the second term.
    auto p1 = [&](int _steps, bool _stone = false) {
        return _stone ? hub->GetmultipleNumBigFloat(40, 20, 100, _steps)
                      : hub->GetmultipleNumBigFloat(100, 10, 100, _steps);
    };
    struct Case {
        float level;
        int ahead;
        int64_t second; // dia: 100 grown 50 % per (ahead + level / 10) steps
    };
    // The second term opens by the saved level alone: level 0 with ten ahead adds nothing, while
    // level 10 with ten ahead takes 10 + 1 = 11 steps, from 100 to 8614. Level 9.9 is cut to 9 and
    // stays below the threshold.
    const Case cases[] = {{9.0f, 0, 0},    {9.9f, 0, 0},      {10.0f, 0, 150}, {19.0f, 0, 150},
                          {20.0f, 0, 225}, {10.0f, 10, 8614}, {0.0f, 10, 0}};
    for (const Case& c : cases) {
        era.charactorSummonSpeedUp = c.level;
        const int m = static_cast<int>(c.level);
        EXPECT_EQ(hub->GetOrvantaCalUpgradePrice(speed, ItemKind::Dia, c.ahead), p1(m + c.ahead) + BigInt(c.second))
            << c.level << " " << c.ahead;
    }
    era.charactorSummonSpeedUp = 10;
    // The second stone term starts at 40 and grows by 100 %, so its single step at level 10 gives
    // 80.
    EXPECT_EQ(hub->GetOrvantaCalUpgradePrice(speed, ItemKind::Stone, 0), p1(10, true) + BigInt(80));

    // The tutorial's five free cap upgrades do not count once given.
    const auto maxUp = static_cast<StoreOrvantaContentType>(0);
    era.charactorSummonMaxUp = 7;
    EXPECT_EQ(hub->GetOrvantaCalUpgradePrice(maxUp, ItemKind::Dia, 0), p1(7));
    hub->savePlayerData->tutorialFreeMaxCharactorCount = 0;
    EXPECT_EQ(hub->GetOrvantaCalUpgradePrice(maxUp, ItemKind::Dia, 0), p1(2));
    const auto barracks = static_cast<StoreOrvantaContentType>(1);
    era.charactorSummonBarracksMaxUp = 7;
    hub->savePlayerData->tutorialFreeBarrackCount = 0;
    // Seven saved levels plus one ahead, less five free ones, are three steps.
    EXPECT_EQ(hub->GetOrvantaCalUpgradePrice(barracks, ItemKind::Dia, 1), p1(3));
}

class Soldier : public RulesTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the tables below are attached to the hub it
        // prepares.
        RulesTest::SetUp();
        hub->charactorStoneData = std::make_shared<CharactorData>();
        hub->charactorStoneUpgradeData = std::make_shared<CharactorUpgradeData>();
        // Rows are added in key order, so a kind's number is also its position in both lists; the
        // tests rely on that when they edit a row by index.
        for (int k = 0; k < 3; ++k) {
            CharactorData::Attribute row;
            row.key = k;
            row.hp = 1000;
            row.power = 100;
            row.reAttackTime = 2.0f;
            hub->charactorStoneData->list.push_back(row);
            CharactorUpgradeData::Attribute up;
            up.key = k;
            up.defaultCoinUpgradeNum = 30;
            up.coinUpgradeNumMul = 10;
            up.coinUpgradeNumDevide = 100;
            up.coinAddUpgradeNum = 1000;
            up.addUpgradeHp = 50;
            up.addUpgradeDamage = 5;
            up.coolTimeReduce = 0.1f;
            up.coolTimeMinReduce = 1.0f;
            hub->charactorStoneUpgradeData->list.push_back(up);
        }
    }
    // Gives write access to the saved Stone soldier of a kind. _k must be an index in that list,
    // and only 0 to 2 have table rows here.
    CharactorInfoData& Kind(int _k) { return *hub->savePlayerData->charactorStoneList[_k]; }
};

TEST_F(Soldier, CoolTimeNeverDropsBelowItsFloor) {
    // Each level takes 0.1 off 2.0, so level 10 reaches the floor of 1.0 exactly. Level 20 would
    // otherwise give 0, and level 998 a negative time.
    const std::pair<int, float> cases[] = {{0, 2.0f}, {5, 1.5f}, {9, 1.1f}, {10, 1.0f}, {20, 1.0f}, {998, 1.0f}};
    for (auto [n, t] : cases)
        EXPECT_FLOAT_EQ(hub->GetCharactorCalReAttackCoolTime(1, Orvanta::Stone, n), t) << n;
    Kind(1).upgrade = 5;
    EXPECT_FLOAT_EQ(hub->GetCharactorCalReAttackCoolTime(1, Orvanta::Stone, -1), 1.5f);
}

TEST_F(Soldier, HpAndDamageByLevel) {
    Kind(2).upgrade = 4;
    // With -1 the saved level 4 is used: 1000 + 4 x 50 = 1200. An explicit 0 is a real level and
    // gives the bare table value.
    EXPECT_EQ(hub->GetCharactorCalHp(2, Orvanta::Stone, -1), 1200.0f);
    EXPECT_EQ(hub->GetCharactorCalDamage(2, Orvanta::Stone, -1), 120.0f);
    EXPECT_EQ(hub->GetCharactorCalHp(2, Orvanta::Stone, 0), 1000.0f);
    // The per-level product saturates at 32 bits instead of wrapping negative.
    hub->charactorStoneUpgradeData->list[2].addUpgradeHp = 2000000000;
    EXPECT_EQ(hub->GetCharactorCalHp(2, Orvanta::Stone, 998), 1000.0f + 2147483647.0f);
}

TEST_F(Soldier, CoinPriceWithItsFlatSurcharge) {
    // The surcharge is 1000 times (saved level + ahead + 1) / 10 in whole numbers and is added to
    // this grown part, not grown with it.
    const auto grown = [&](int _steps) { return hub->GetmultipleNumBigFloat(30, 10, 100, _steps); };
    Kind(1).upgrade = 8;
    EXPECT_EQ(hub->GetCharactorCalUpgradePrice(1, Orvanta::Stone, 0), grown(8));                     // (8+1)/10 = 0
    EXPECT_EQ(hub->GetCharactorCalUpgradePrice(1, Orvanta::Stone, 1), grown(9) + BigInt(1000));      // 10/10 = 1
    EXPECT_EQ(hub->GetCharactorCalUpgradePrice(1, Orvanta::Stone, 100), grown(108) + BigInt(10000)); // 109/10
    Kind(1).upgrade = 0;
    EXPECT_EQ(hub->GetCharactorCalUpgradePrice(1, Orvanta::Stone, 0), BigInt(30));
    // Kind 0 after the tutorial's two free upgrades: level 1 is -1 steps, the first price.
    Kind(0).upgrade = 1;
    EXPECT_EQ(hub->GetCharactorCalUpgradePrice(0, Orvanta::Stone, 0), grown(1));
    hub->savePlayerData->tutorialFreeUpgradeCount = 0;
    EXPECT_EQ(hub->GetCharactorCalUpgradePrice(0, Orvanta::Stone, 0), BigInt(30));
    Kind(0).upgrade = 5;
    // Level 5 less the two free upgrades is three steps, while (5 + 1) / 10 = 0 adds no surcharge.
    EXPECT_EQ(hub->GetCharactorCalUpgradePrice(0, Orvanta::Stone, 0), grown(3));
    // A zero divisor in the table is reported and gives the unchanged first price.
    hub->charactorStoneUpgradeData->list[1].coinUpgradeNumDevide = 0;
    Kind(1).upgrade = 3;
    EXPECT_EQ(hub->GetCharactorCalUpgradePrice(1, Orvanta::Stone, 0), BigInt(30));
    EXPECT_TRUE(log.AnyStartsWith("[Error] "));
}

} // namespace
} // namespace rulestest
