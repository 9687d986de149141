/*
 * Gives a save record recognisable values and compares two such records, so that a test can write
 * one, read it back and see which field changed. The X-macro lists name the scalar fields once and
 * both halves expand them, so a name added to a list is filled and compared without further edits;
 * fields outside the lists, and the list elements, are written out by hand in each half. Filling
 * works in place and needs the record's lists populated beforehand, because it writes through the
 * existing element pointers and neither resizes nor allocates. Comparing changes nothing and
 * carries on after a mismatched field.
 */
#include "SaveTestSupport.h"

// Every scalar field, by kind. paymentSlotNum and version are left out of the fill: they always load
// as 2 and thisVersion.
#define SAVE_INT_FIELDS(X)                                                                                             \
    X(level)                                                                                                           \
    X(inAppBuyCount)                                                                                                   \
    X(bossBagicNum) X(bossTimerCount) X(pvpTimerCount) X(pvpTimerDoubleCount) X(dailyBonusCount) X(gameSpeed)          \
        X(inAppActiveListNum) X(accBossKill) X(accLegendHeroBuy) X(accWaveMonsterKill) X(accPvpWin) X(playTime)        \
            X(pvpRating) X(pvpWinningStreak) X(pvpChallengeNum) X(pvpWinNum) X(pvpLoseNum) X(pvpBagicNum)              \
                X(pvpDoubleNum) X(pvpLosingStreak) X(pvpSeasonMonth) X(pvpSeasonDay) X(getLegendItemNum) X(relic4Time) \
                    X(relic19Time) X(relic10Time) X(autoCharactorCombine) X(autoCharactorCreate) X(autoDia)            \
                        X(charactorAllHpUp) X(charactorAllPowerUp) X(charactorAllCriPerUp) X(charactorAllCirDmgUp)     \
                            X(charactorBattlPotionDistUp) X(charactorBattleSheildTimeUp)                               \
                                X(charactorBattlePowerUpTimeUp) X(charactorBattleDeathBallPowerUp)                     \
                                    X(charactorBattleDeathBallFluxPowerUp) X(charactorBattleFirePowerUp)               \
                                        X(charactorBattleIceTimeUp) X(charactorBattleStormPowerUp)                     \
                                            X(charactorBattleHypnosisTimeUp) X(tutorialFreeUpgradeCount)               \
                                                X(tutorialFreeMaxCharactorCount) X(tutorialFreeBarrackCount)           \
                                                    X(tutorialFreeSheildCount) X(tutorialFreeRuneCount)                \
                                                        X(tutorialFreeRelicCount) X(freeItemInAppDiaCount)             \
                                                            X(freeItemInAppStoneCount) X(freeItemInAppSkillCount)      \
                                                                X(freeItemSkill1Count) X(freeItemSkill2Count)          \
                                                                    X(randBoxLimitedPackageCount)

// Compared with exact equality, not a tolerance. That works because the fill uses whole numbers
// plus one half, which a float holds without rounding.
#define SAVE_FLOAT_FIELDS(X)                                                                                           \
    X(gameSpeedUpRewardTime)                                                                                           \
    X(gameSpeedUpRewardWaitTime)                                                                                       \
    X(createAutoGuageTime) X(diaAutoGuageTime) X(combineAutoGuageTime) X(barracksSpawnGugaeTime) X(playMonthAcc)

// These are flipped rather than set, so the filled value depends on what the record held before: a
// flag that was true becomes false.
#define SAVE_BOOL_FIELDS(X)                                                                                            \
    X(gameSpeedUpRewardOn)                                                                                             \
    X(dailyBonusAble)                                                                                                  \
    X(initPhoneLanguage) X(viewIllustratedBook) X(muteSound) X(pvpSeasonSitIn) X(pvpIDPopupWindow) X(isCreateAuto)     \
        X(isCombineAuto) X(isItemShopMaxSize) X(isAutoSortOn) X(tutorialMainStart) X(tutorialBattleStart)              \
            X(tutorialMainUpgrade) X(tutorialMainOrvatna) X(tutorialMainItem) X(tutorialBattleItem)                    \
                X(tutorialMainOrvatnaWindowOpen) X(tutorialMainAutoMenuStart) X(tutorialBattleBossStart)               \
                    X(tutorialMainBossStart) X(tutorialBattleMapQuestStart) X(tutorialMainMapQuestStart)               \
                        X(tutorialMainRelicsStart) X(tutorialMainHeroStart) X(tutorialMainLegendHeroStart)             \
                            X(tutorialMainPvpStart) X(tutorialMainRuneStoneStart) X(tutorialMainDpsStart)

// The fill gives these more than 25 digits, too many for a 64-bit integer, so an amount that
// passed through one would come back changed. playerName is listed for the comparison; its digits
// are replaced afterwards by a name with non-ASCII letters.
#define SAVE_TEXT_FIELDS(X)                                                                                            \
    X(playerName) X(exp) X(coin) X(dia) X(stone) X(incomeDiaNum) X(incomeStoneNum) X(dpsHeightScore)

namespace {

// _seed is the unit's running number. upgrade is 40 + _seed and so unique to each unit, while num
// wraps within 3..92 and highRuneStoneNum within 1..8 to stay small however many units there are.
void FillCharactor(CharactorInfoData& _c, int _seed) {
    _c.num = 3 + _seed % 90;
    _c.upgrade = 40 + _seed;
    _c.highRuneStoneNum = 1 + _seed % 8;
    // Steps of 2 and 3 give the two flags all four combinations in the first four seeds: 0 is
    // locked only, 1 made only, 2 both, 3 neither. Swapped flags would therefore show.
    _c.isMargeLock = _seed % 2 == 0;
    _c.isMade = _seed % 3 != 0;
    // Neighbouring slots are opposite and the pattern shifts with the seed: an even seed sets
    // slots 0, 2, 4 and an odd one 1, 3, 5. Slots read back one place off would not match.
    for (int j = 0; j < CharactorInfoData::runeStoneNum; ++j)
        _c.runeStone[j] = (j + _seed) % 2 == 0;
    // Multiples of a quarter or an eighth are exact in a float, so they can be compared with ==.
    // Seed 4 gives 1.5, 2.0 and -3.5; the last of the three is negative so that the sign is tested
    // too.
    _c.calAtkRad = 0.25f * _seed + 0.5f;
    _c.calDefRad = 0.125f * _seed + 1.5f;
    _c.calAtkLength = -0.75f * _seed - 0.5f;
}

// EXPECT rather than ASSERT, so one run reports every differing field of the unit. Google Test
// prints the compared expressions itself, and _where adds which list and index they belong to.
void ExpectSameCharactor(const CharactorInfoData& _a, const CharactorInfoData& _b, const std::string& _where) {
    EXPECT_EQ(_a.num, _b.num) << _where;
    EXPECT_EQ(_a.upgrade, _b.upgrade) << _where;
    EXPECT_EQ(_a.highRuneStoneNum, _b.highRuneStoneNum) << _where;
    EXPECT_EQ(_a.isMargeLock, _b.isMargeLock) << _where;
    EXPECT_EQ(_a.isMade, _b.isMade) << _where;
    EXPECT_EQ(_a.runeStone, _b.runeStone) << _where;
    EXPECT_EQ(_a.calAtkRad, _b.calAtkRad) << _where;
    EXPECT_EQ(_a.calDefRad, _b.calDefRad) << _where;
    EXPECT_EQ(_a.calAtkLength, _b.calAtkLength) << _where;
}

// The lists hold shared_ptr, so comparing the vectors directly would compare addresses and fail
// for two equal records. _same gets the pointed-to objects and a label such as "questList[3]"; the
// pointers must not be null.
template <class T, class F>
void ExpectSameList(const std::vector<std::shared_ptr<T>>& _a, const std::vector<std::shared_ptr<T>>& _b,
                    const char* _name, F _same) {
    // ASSERT leaves this function when the sizes differ, which keeps the loop from indexing past
    // the shorter list. The caller goes on with its next list.
    ASSERT_EQ(_a.size(), _b.size()) << _name;
    for (size_t i = 0; i < _a.size(); ++i)
        _same(*_a[i], *_b[i], std::string(_name) + "[" + std::to_string(i) + "]");
}

} // namespace

// The bulk pass over the field lists must come first, since the assignments after it replace
// values that the pass made too large. A second call on the same record would flip the flags back.
void FillDistinct(SavePlayerData& _d) {
    // One counter runs on through the int, float and text lists, so no two fields of a kind get
    // the same bulk value: level gets 100, inAppBuyCount 101, and after 56 ints
    // gameSpeedUpRewardTime gets 56.5. Flags do not advance it.
    int n = 0;
#define FILL_INT(f) _d.f = 100 + n++;
#define FILL_FLOAT(f) _d.f = 0.5f + static_cast<float>(n++);
#define FILL_BOOL(f) _d.f = !_d.f;
#define FILL_TEXT(f) _d.f = "9876543210987654321098765" + std::to_string(n++);
    SAVE_INT_FIELDS(FILL_INT)
    SAVE_FLOAT_FIELDS(FILL_FLOAT)
    SAVE_BOOL_FIELDS(FILL_BOOL)
    SAVE_TEXT_FIELDS(FILL_TEXT)
    _d.playerName = "용사 Name";
    // Fields with a short range get a value inside it, other than the default.
    _d.gameSpeed = 1;
    // The bulk pass left 122 and 123 here, which are no month or day.
    _d.pvpSeasonMonth = 7;
    _d.pvpSeasonDay = 15;
    // Load cuts this count and tutorialFreeUpgradeCount to at most 2, so the bulk values of 155
    // and 144 would come back changed and fail the comparison.
    _d.randBoxLimitedPackageCount = 1;
    _d.tutorialFreeUpgradeCount = 1;
    _d.tutorialFreeMaxCharactorCount = _d.tutorialFreeBarrackCount = 4;
    _d.tutorialFreeSheildCount = _d.tutorialFreeRuneCount = _d.tutorialFreeRelicCount = 0;
    // The five freeItem counts all differ, so two of them stored under each other's key would
    // show.
    _d.freeItemInAppDiaCount = 9;
    _d.freeItemInAppStoneCount = 8;
    _d.freeItemInAppSkillCount = 7;
    _d.freeItemSkill1Count = 4;
    _d.freeItemSkill2Count = 3;
    // Fields that index lists get values inside their ranges.
    _d.orvanta = 2;
    _d.orvantaMax = 1;
    _d.initPhoneLanguageType = 5;
    // Two different numbers, so that an exchange of the two fields is noticed.
    _d.useLegnedHeroNum = 7;
    _d.useLegnedHero2Num = 3;
    _d.questMaxIdx = 20;

    // Sets 1, 4, 7 and so on; with a period of three, a shift by one or two places cannot match.
    for (size_t i = 0; i < _d.couponUseType.size(); ++i)
        _d.couponUseType[i] = i % 3 == 1;
    // Gives 1, 8, 15 and so on. Index 99 gets 694, well under the 9999 that Load allows for an
    // item count.
    for (size_t i = 0; i < _d.itemHaveList.size(); ++i)
        _d.itemHaveList[i] = static_cast<int32_t>(7 * i + 1);
    for (size_t i = 0; i < _d.giftBoxList.size(); ++i)
        _d.giftBoxList[i] = static_cast<int32_t>(i + 2);
    // Gives 5, 16, 27 and so on, never equal to itemHaveList's value at the same index, so the two
    // lists cannot be mistaken for each other.
    for (size_t i = 0; i < _d.achievementsList.size(); ++i)
        _d.achievementsList[i] = static_cast<int32_t>(11 * i + 5);

    // The seed is not reset between lists, so units at the same index in two lists differ, and a
    // list read under another list's key fails the comparison.
    int seed = 0;
    for (auto* list : {&_d.charactorStoneList, &_d.charactorMiddleList, &_d.charactorModernList,
                       &_d.charactorEnemyStoneList, &_d.charactorEnemyMiddleList, &_d.charactorEnemyModernList})
        for (auto& c : *list)
            FillCharactor(*c, seed++);
    // The first ally kind of every era is always made.
    _d.charactorStoneList[0]->isMade = _d.charactorMiddleList[0]->isMade = _d.charactorModernList[0]->isMade = true;

    // Adding i makes each era's record differ from the others in its numbers, so an era loaded
    // from its neighbour's keys is noticed.
    for (int i = 0; i < SavePlayerData::orvantaNum; ++i) {
        OrvantaInfoData& o = *_d.orvantaList[static_cast<size_t>(i)];
        o.level = 70 + i;
        o.exp = 900 + i;
        o.num = 4 + i;
        o.isUpgrade = i != 1;
        o.stageFirstNum = 500 + i;
        o.stageLastNum = 3 + i;
        o.madeHeightChacrtor = 5 + i;
        o.heightStageClear = 400 + i;
        o.incomeCoinLevel = 11 + i;
        o.incomeDiaLevel = 12 + i;
        o.incomeStoneLevel = 13 + i;
        // Load caps this at 6, 8 and 10 by era, so 3, 4 and 5 pass unchanged.
        o.incomeWorkmanLevel = 3 + i;
        o.accDps = "123456789012345678901234567890" + std::to_string(i);
        o.accHeightChactorSummon = 15 + i;
        o.orvntaPieceMaking = i != 0;
        o.orvntaPieceWaitTime = 3600 + i;
        o.orvntaPieceHeightNum = 2 + i;
        o.orvntaPieceMakeingNum = 3 + i;
        for (int j = 0; j < OrvantaInfoData::feverListNum; ++j)
            o.FeverList[j] = (i + j) % 2 == 1;
        // The maximum set next uses i % 2 and runs 13, 14, 13: Load cuts the first era's at 14,
        // and a plain 13 + i would end at 15.
        o.feverBallCount = 6 + i;
        // Outside the 8..12 draw, so a redraw would show.
        o.feverBallMaxCount = 13 + i % 2;
        o.charactorSummonMaxUp = 16 + i;
        o.charactorSummonBarracksSummonAbleNum = 17 + i;
        o.charactorSummonBarracksMaxUp = 18 + i;
        o.charactorSummonSpeedUp = 1.5f + i;
        o.charactorSummonHightLevel1 = 2.5f + i;
        o.charactorSummonHightLevel2 = 3.5f + i;
        o.charactorSummonHightLevel3 = 4.5f + i;
        o.charactorSummonHightLevel4 = 5.5f + i;
        o.goldGetAmountUp = 4 + i;
        o.diaGetAmountUpPer = 6.25f + i;
        o.stoneGetAmountUpPer = 7.75f + i;
    }
    for (size_t i = 0; i < _d.itemUseList.size(); ++i) {
        // Starts exactly at 9999, the largest count Load keeps, and goes down from there, so the
        // bound itself is shown to survive.
        _d.itemUseList[i]->num = static_cast<int32_t>(9999 - i);
        _d.itemUseList[i]->upgrade = static_cast<int32_t>(i + 1);
        _d.itemUseList[i]->currentUsing = i % 2 == 0;
    }
    for (size_t i = 0; i < _d.socketItemSkillList.size(); ++i) {
        _d.socketItemSkillList[i]->skillNum = static_cast<int32_t>(i * 3);
        _d.socketItemSkillList[i]->isUseAble = true;
    }
    for (size_t i = 0; i < _d.questList.size(); ++i) {
        _d.questList[i]->isClear = i % 2 == 1;
        _d.questList[i]->timeCount = 0.5f * static_cast<float>(i) + 0.25f;
        _d.questList[i]->rewardCount = static_cast<int32_t>(i + 1);
    }
    for (size_t i = 0; i < _d.legendHeroList.size(); ++i) {
        LegendHeroInfoData& h = *_d.legendHeroList[i];
        // Steps of 2, 3 and 4 vary the flags: index 0 has all three, 1 none, 2 isBuy only, 3
        // isAuto only. Multiples of 4 are even, so no hero is in use without being bought.
        h.isBuy = i % 2 == 0;
        h.isAuto = i % 3 == 0;
        h.isUse = i % 4 == 0;
        h.level = static_cast<int32_t>(i + 2);
        // The three timers have different fractions, .5, .25 and .75, so no two can be equal and a
        // swap always shows.
        h.attackCoolTime = 30.5f + static_cast<float>(i);
        h.timeCount = 10.25f + static_cast<float>(i);
        h.reCoolTimeCount = 300.75f + static_cast<float>(i);
    }
}

void ExpectSameRecord(const SavePlayerData& _a, const SavePlayerData& _b) {
// Takes whole vectors as well as scalars, since == compares vectors by element. The macro brings
// its own semicolon, which is why its uses have none.
#define SAME(f) EXPECT_EQ(_a.f, _b.f) << #f;
    SAVE_INT_FIELDS(SAME)
    SAVE_FLOAT_FIELDS(SAME)
    SAVE_BOOL_FIELDS(SAME)
    SAVE_TEXT_FIELDS(SAME)
    SAME(version)
    SAME(orvanta)
    SAME(orvantaMax)
    SAME(paymentSlotNum)
    SAME(initPhoneLanguageType)
    SAME(useLegnedHeroNum)
    SAME(useLegnedHero2Num)
    SAME(questMaxIdx)
    SAME(couponUseType)
    SAME(inAppActiveList)
    SAME(itemHaveList)
    SAME(giftBoxList)
    SAME(achievementsList)
#undef SAME
    ExpectSameList(_a.charactorStoneList, _b.charactorStoneList, "charactorStoneList", ExpectSameCharactor);
    ExpectSameList(_a.charactorMiddleList, _b.charactorMiddleList, "charactorMiddleList", ExpectSameCharactor);
    ExpectSameList(_a.charactorModernList, _b.charactorModernList, "charactorModernList", ExpectSameCharactor);
    ExpectSameList(_a.charactorEnemyStoneList, _b.charactorEnemyStoneList, "charactorEnemyStoneList",
                   ExpectSameCharactor);
    ExpectSameList(_a.charactorEnemyMiddleList, _b.charactorEnemyMiddleList, "charactorEnemyMiddleList",
                   ExpectSameCharactor);
    ExpectSameList(_a.charactorEnemyModernList, _b.charactorEnemyModernList, "charactorEnemyModernList",
                   ExpectSameCharactor);
    ExpectSameList(_a.orvantaList, _b.orvantaList, "orvantaList",
                   [](const OrvantaInfoData& _x, const OrvantaInfoData& _y, const std::string& _w) {
// SAME is defined anew for elements and labels a failure like "orvantaList[1].level". The
// preprocessor ignores scope, so this definition also serves the lambdas further down, which must
// keep the parameter names _x, _y and _w.
#define SAME(f) EXPECT_EQ(_x.f, _y.f) << _w << "." #f;
                       SAME(level)
                       SAME(exp)
                       SAME(num) SAME(isUpgrade) SAME(stageFirstNum) SAME(stageLastNum) SAME(madeHeightChacrtor)
                           SAME(heightStageClear) SAME(incomeCoinLevel) SAME(incomeDiaLevel) SAME(incomeStoneLevel)
                               SAME(incomeWorkmanLevel) SAME(accDps) SAME(accHeightChactorSummon)
                                   SAME(orvntaPieceMaking) SAME(orvntaPieceWaitTime) SAME(orvntaPieceHeightNum)
                                       SAME(orvntaPieceMakeingNum) SAME(FeverList) SAME(feverBallCount)
                                           SAME(feverBallMaxCount) SAME(charactorSummonMaxUp)
                                               SAME(charactorSummonBarracksSummonAbleNum)
                                                   SAME(charactorSummonBarracksMaxUp) SAME(charactorSummonSpeedUp)
                                                       SAME(charactorSummonHightLevel1) SAME(charactorSummonHightLevel2)
                                                           SAME(charactorSummonHightLevel3)
                                                               SAME(charactorSummonHightLevel4) SAME(goldGetAmountUp)
                                                                   SAME(diaGetAmountUpPer) SAME(stoneGetAmountUpPer)
                   });
    ExpectSameList(_a.itemUseList, _b.itemUseList, "itemUseList",
                   [](const SKillItemInfoData& _x, const SKillItemInfoData& _y, const std::string& _w) {
                       SAME(num) SAME(upgrade) SAME(currentUsing)
                   });
    ExpectSameList(_a.socketItemSkillList, _b.socketItemSkillList, "socketItemSkillList",
                   [](const SocketSKillItemInfoData& _x, const SocketSKillItemInfoData& _y, const std::string& _w) {
                       SAME(skillNum) SAME(isUseAble)
                   });
    ExpectSameList(_a.questList, _b.questList, "questList",
                   [](const QuestInfoData& _x, const QuestInfoData& _y, const std::string& _w) {
                       SAME(isClear) SAME(timeCount) SAME(rewardCount)
                   });
    ExpectSameList(_a.legendHeroList, _b.legendHeroList, "legendHeroList",
                   [](const LegendHeroInfoData& _x, const LegendHeroInfoData& _y, const std::string& _w) {
                       SAME(isBuy)
                       SAME(isAuto) SAME(isUse) SAME(level) SAME(attackCoolTime) SAME(timeCount) SAME(reCoolTimeCount)
                   });
#undef SAME
}
