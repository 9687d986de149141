#include "SaveTestSupport.h"
#include "save/SavePlayerDataFields.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <limits>
#include <map>
#include <sqlite3.h>

namespace {

// Kinds as the store file records them.
enum Kind { Int = 1, Float = 2, Bool = 3, Text = 4, Int64 = 5 };

// The stored form, written out independently of the loader's tables.
std::map<std::string, int> ExpectedKeys() {
    std::map<std::string, int> keys;
    const std::vector<std::pair<const char*, int>> scalars = {{"playerName", Text},
                                                              {"version", Int},
                                                              {"level", Int},
                                                              {"initPhoneLanguageType", Int},
                                                              {"gameSpeedUpRewardOn", Bool},
                                                              {"gameSpeedUpRewardTime", Float},
                                                              {"gameSpeedUpRewardWaitTime", Float},
                                                              {"inAppBuyCount", Int},
                                                              {"bossBagicNum", Int},
                                                              {"bossTimerCount", Int},
                                                              {"pvpTimerCount", Int},
                                                              {"pvpTimerDoubleCount", Int},
                                                              {"dailyBonusAble", Bool},
                                                              {"dailyBonusCount", Int},
                                                              {"orvanta", Int},
                                                              {"orvantaMax", Int},
                                                              {"useLegnedHeroNum", Int},
                                                              {"useLegnedHero2Num", Int},
                                                              {"gameSpeed", Int},
                                                              {"inAppActiveListNum", Int},
                                                              {"accBossKill", Int},
                                                              {"accLegendHeroBuy", Int},
                                                              {"accWaveMonsterKill", Int},
                                                              {"accPvpWin", Int},
                                                              {"dpsHeightScoreString", Text},
                                                              {"expString", Text},
                                                              {"coinString", Text},
                                                              {"diaString", Text},
                                                              {"stoneString", Text},
                                                              {"incomeDiaNumString", Text},
                                                              {"incomeStoneNumString", Text},
                                                              {"playTime", Int},
                                                              {"createAutoGuageTime", Float},
                                                              {"diaAutoGuageTime", Float},
                                                              {"combineAutoGuageTime", Float},
                                                              {"barracksSpawnGugaeTime", Float},
                                                              {"initPhoneLanguage", Bool},
                                                              {"viewIllustratedBook", Bool},
                                                              {"muteSound", Bool},
                                                              {"pvpRating", Int},
                                                              {"pvpWinningStreak", Int},
                                                              {"pvpChallengeNum", Int},
                                                              {"pvpWinNum", Int},
                                                              {"pvpLoseNum", Int},
                                                              {"pvpBagicNum", Int},
                                                              {"pvpDoubleNum", Int},
                                                              {"pvpLosingStreak", Int},
                                                              {"pvpSeasonSitIn", Bool},
                                                              {"pvpIDPopupWindow", Bool},
                                                              {"pvpSeasonMonth", Int},
                                                              {"pvpSeasonDay", Int},
                                                              {"paymentSlotNum", Int},
                                                              {"playMonthAcc", Float},
                                                              {"getLegendItemNum", Int},
                                                              {"relic4Time", Int},
                                                              {"relic19Time", Int},
                                                              {"relic10Time", Int},
                                                              {"isCreateAuto", Bool},
                                                              {"isCombineAuto", Bool},
                                                              {"isItemShopMaxSize", Bool},
                                                              {"autoCharactorCombine", Int},
                                                              {"autoCharactorCreate", Int},
                                                              {"autoDia", Int},
                                                              {"charactorAllHpUp", Int},
                                                              {"charactorAllPowerUp", Int},
                                                              {"charactorAllCriPerUp", Int},
                                                              {"charactorAllCirDmgUp", Int},
                                                              {"charactorBattlPotionDistUp", Int},
                                                              {"charactorBattleSheildTimeUp", Int},
                                                              {"charactorBattlePowerUpTimeUp", Int},
                                                              {"charactorBattleDeathBallPowerUp", Int},
                                                              {"charactorBattleDeathBallFluxPowerUp", Int},
                                                              {"charactorBattleFirePowerUp", Int},
                                                              {"charactorBattleIceTimeUp", Int},
                                                              {"charactorBattleStormPowerUp", Int},
                                                              {"charactorBattleHypnosisTimeUp", Int},
                                                              {"tutorialMainStart", Bool},
                                                              {"tutorialBattleStart", Bool},
                                                              {"tutorialMainUpgrade", Bool},
                                                              {"tutorialMainOrvatna", Bool},
                                                              {"tutorialMainItem", Bool},
                                                              {"tutorialBattleItem", Bool},
                                                              {"tutorialMainOrvatnaWindowOpen", Bool},
                                                              {"tutorialMainAutoMenuStart", Bool},
                                                              {"tutorialBattleBossStart", Bool},
                                                              {"tutorialMainBossStart", Bool},
                                                              {"tutorialBattleMapQuestStart", Bool},
                                                              {"tutorialMainMapQuestStart", Bool},
                                                              {"tutorialMainRelicsStart", Bool},
                                                              {"tutorialMainHeroStart", Bool},
                                                              {"tutorialMainLegendHeroStart", Bool},
                                                              {"tutorialMainPvpStart", Bool},
                                                              {"tutorialMainRuneStoneStart", Bool},
                                                              {"tutorialMainDpsStart", Bool},
                                                              {"tutorialFreeUpgradeCount", Int},
                                                              {"tutorialFreeMaxCharactorCount", Int},
                                                              {"tutorialFreeBarrackCount", Int},
                                                              {"tutorialFreeSheildCount", Int},
                                                              {"tutorialFreeRuneCount", Int},
                                                              {"tutorialFreeRelicCount", Int},
                                                              {"freeItemInAppDiaCount", Int},
                                                              {"freeItemInAppStoneCount", Int},
                                                              {"freeItemInAppSkillCount", Int},
                                                              {"freeItemSkill1Count", Int},
                                                              {"freeItemSkill2Count", Int},
                                                              {"randBoxLimitedPackageCount", Int},
                                                              {"isAutoSortOn", Bool},
                                                              {"questMaxIdx", Int}};
    for (auto& [k, kind] : scalars)
        keys[k] = kind;

    auto values = [&](const std::string& _prefix, int _n, int _kind) {
        for (int i = 0; i < _n; ++i)
            keys[_prefix + std::to_string(i)] = _kind;
    };
    values("inAppActiveListKey", 15, Bool);
    values("couponUseTypeKey", 120, Bool);
    values("itemHaveKey", 100, Int);
    values("giftBoxKey", 15, Int);
    values("achievementsKey", 20, Int);

    using FieldList = std::vector<std::pair<std::string, int>>;
    auto records = [&](const std::string& _prefix, int _n, const FieldList& _fields, const std::string& _inner,
                       int _innerN) {
        for (int i = 0; i < _n; ++i) {
            for (auto& [f, kind] : _fields)
                keys[_prefix + f + std::to_string(i)] = kind;
            for (int j = 0; j < _innerN; ++j)
                keys[_prefix + _inner + std::to_string(i) + std::to_string(j)] = Bool;
        }
    };
    const FieldList unit = {{"num", Int},         {"upgrade", Int},          {"isMargeLock", Bool},
                            {"isMade", Bool},     {"highRuneStoneNum", Int}, {"calAtkRad", Float},
                            {"calDefRad", Float}, {"calAtkLength", Float}};
    records("CharactorInfoDataStone", 24, unit, "runeStone", 8);
    records("CharactorInfoDataMiddle", 28, unit, "runeStone", 8);
    records("CharactorInfoDataModern", 32, unit, "runeStone", 8);
    records("CharactorEnemyInfoDataStone", 12, unit, "runeStone", 8);
    records("CharactorEnemyInfoDataMiddle", 16, unit, "runeStone", 8);
    records("CharactorEnemyInfoDataModern", 24, unit, "runeStone", 8);
    const FieldList era = {{"level", Int},
                           {"exp", Int},
                           {"num", Int},
                           {"isUpgrade", Bool},
                           {"stageFirstNum", Int},
                           {"stageLastNum", Int},
                           {"madeHeightChacrtor", Int},
                           {"heightStageClear", Int},
                           {"feverBallCount", Int},
                           {"feverBallMaxCount", Int},
                           {"incomeCoinLevel", Int},
                           {"incomeDiaLevel", Int},
                           {"incomeStoneLevel", Int},
                           {"incomeWorkmanLevel", Int},
                           {"accDps", Text},
                           {"accHeightChactorSummon", Int},
                           {"orvntaPieceMaking", Bool},
                           {"orvntaPieceWaitTime", Int},
                           {"orvntaPieceHeightNum", Int},
                           {"orvntaPieceMakeingNum", Int},
                           {"charactorSummonMaxUp", Int},
                           {"charactorSummonBarracksSummonAbleNum", Int},
                           {"charactorSummonBarracksMaxUp", Int},
                           {"goldGetAmountUp", Int64},
                           {"charactorSummonSpeedUp", Float},
                           {"charactorSummonHightLevel1", Float},
                           {"charactorSummonHightLevel2", Float},
                           {"charactorSummonHightLevel3", Float},
                           {"charactorSummonHightLevel4", Float},
                           {"diaGetAmountUpPer", Float},
                           {"stoneGetAmountUpPer", Float}};
    records("OrvantaInfoData", 3, era, "FeverList", 5);
    records("SKillItemInfo", 50, {{"num", Int}, {"upgrade", Int}, {"currentUsing", Bool}}, "", 0);
    records("SocketSKillItemInfoData", 6, {{"skillNum", Int}, {"isUseAble", Bool}}, "", 0);
    records("QuestInfoData", 34, {{"isClear", Bool}, {"timeCount", Float}, {"rewardCount", Int}}, "", 0);
    records("LegendHeroInfoData", 15,
            {{"isBuy", Bool},
             {"isUse", Bool},
             {"isAuto", Bool},
             {"level", Int},
             {"attackCoolTime", Float},
             {"timeCount", Float},
             {"reCoolTimeCount", Float}},
            "", 0);
    return keys;
}

// Every key and kind in the store file.
std::map<std::string, int> StoredKeys(const std::string& _path) {
    std::map<std::string, int> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type FROM kv", -1, &q, nullptr) == SQLITE_OK) {
            while (sqlite3_step(q) == SQLITE_ROW)
                keys[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = sqlite3_column_int(q, 1);
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return keys;
}

TEST_F(SaveTest, EmptyStoreLoadsTheNewPlayer) {
    SavePlayerData d;
    d.Load(*mStore);

    EXPECT_EQ(d.version, 1);
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.playerName, "UnKnown");
    for (const std::string* amount :
         {&d.exp, &d.coin, &d.dia, &d.stone, &d.incomeDiaNum, &d.incomeStoneNum, &d.dpsHeightScore})
        EXPECT_EQ(*amount, "0");
    EXPECT_EQ(d.orvanta, 0);
    EXPECT_EQ(d.orvantaMax, 0);
    EXPECT_EQ(d.pvpRating, 501);
    EXPECT_EQ(d.pvpBagicNum, 10);
    EXPECT_EQ(d.pvpDoubleNum, 5);
    EXPECT_EQ(d.bossBagicNum, 1);
    for (int32_t lv :
         {d.charactorAllHpUp, d.charactorAllPowerUp, d.charactorAllCriPerUp, d.charactorAllCirDmgUp,
          d.charactorBattlPotionDistUp, d.charactorBattleSheildTimeUp, d.charactorBattlePowerUpTimeUp,
          d.charactorBattleDeathBallPowerUp, d.charactorBattleDeathBallFluxPowerUp, d.charactorBattleFirePowerUp,
          d.charactorBattleIceTimeUp, d.charactorBattleStormPowerUp, d.charactorBattleHypnosisTimeUp})
        EXPECT_EQ(lv, 1);
    EXPECT_EQ(d.autoCharactorCombine, 0);
    EXPECT_EQ(d.autoCharactorCreate, 0);
    EXPECT_EQ(d.autoDia, 0);
    EXPECT_TRUE(d.isCreateAuto);
    EXPECT_TRUE(d.isCombineAuto);
    EXPECT_TRUE(d.dailyBonusAble);
    EXPECT_EQ(d.useLegnedHeroNum, -1);
    EXPECT_EQ(d.useLegnedHero2Num, -1);
    EXPECT_EQ(d.paymentSlotNum, 2);
    EXPECT_EQ(d.questMaxIdx, -1);
    EXPECT_EQ(d.randBoxLimitedPackageCount, 2);
    EXPECT_EQ(d.tutorialFreeUpgradeCount, 2);
    EXPECT_EQ(d.tutorialFreeMaxCharactorCount, 5);
    EXPECT_EQ(d.tutorialFreeBarrackCount, 5);
    EXPECT_EQ(d.tutorialFreeSheildCount, 1);
    EXPECT_EQ(d.tutorialFreeRuneCount, 1);
    EXPECT_EQ(d.tutorialFreeRelicCount, 1);
    EXPECT_EQ(d.freeItemInAppDiaCount, 10);
    EXPECT_EQ(d.freeItemInAppStoneCount, 10);
    EXPECT_EQ(d.freeItemInAppSkillCount, 10);
    EXPECT_EQ(d.freeItemSkill1Count, 5);
    EXPECT_EQ(d.freeItemSkill2Count, 5);
    EXPECT_FALSE(d.isAutoSortOn);
    EXPECT_FALSE(d.tutorialMainStart);

    ASSERT_TRUE(d.IsComplete());
    EXPECT_EQ(d.inAppActiveList, std::vector<bool>(15, true));
    EXPECT_EQ(d.couponUseType, std::vector<bool>(120, false));
    EXPECT_EQ(d.itemHaveList, std::vector<int32_t>(100, 0));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d.socketItemSkillList[i]->skillNum, -1) << i;
        EXPECT_EQ(d.socketItemSkillList[i]->isUseAble, i != 2 && i != 3) << i;
    }
    for (auto& o : d.orvantaList) {
        EXPECT_EQ(o->stageFirstNum, 1);
        EXPECT_EQ(o->stageLastNum, 1);
        EXPECT_EQ(o->accDps, "0");
        EXPECT_GE(o->feverBallMaxCount, 8);
        EXPECT_LE(o->feverBallMaxCount, 12);
    }
    for (auto* list : {&d.charactorStoneList, &d.charactorMiddleList, &d.charactorModernList}) {
        EXPECT_TRUE((*list)[0]->isMade);
        EXPECT_FALSE((*list)[1]->isMade);
    }
    EXPECT_FALSE(d.charactorEnemyStoneList[0]->isMade);
    for (auto& q : d.questList)
        EXPECT_FALSE(q->isClear);
    EXPECT_TRUE(mErrors.empty()) << mErrors.front();
    EXPECT_NE(std::find(mLines.begin(), mLines.end(), "플레이어 데이터 로드"), mLines.end());
}

TEST_F(SaveTest, FeverBallMaxCountDrawsAcrossTheWholeRange) {
    std::set<int32_t> seen;
    for (int run = 0; run < 60; ++run) {
        SavePlayerData d;
        d.Load(*mStore);
        for (auto& o : d.orvantaList)
            seen.insert(o->feverBallMaxCount);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{8, 9, 10, 11, 12}));
}

TEST_F(SaveTest, SaveThenLoadRestoresEveryField) {
    SavePlayerData a;
    a.Load(*mStore);
    FillDistinct(a);
    ASSERT_TRUE(a.Save(*mStore));
    EXPECT_NE(std::find(mLines.begin(), mLines.end(), "플레이어 데이터 저장"), mLines.end());

    SavePlayerData b;
    b.Load(Reopen());
    ExpectSameRecord(a, b);
    EXPECT_TRUE(mErrors.empty()) << mErrors.front();
}

TEST_F(SaveTest, FullSaveWritesExactlyTheStoredKeysWithTheirKinds) {
    SavePlayerData d;
    d.Load(*mStore);
    ASSERT_TRUE(d.Save(*mStore));
    std::map<std::string, int> stored = StoredKeys(mPath);
    std::map<std::string, int> expected = ExpectedKeys();
    EXPECT_EQ(stored.size(), 3031u);
    EXPECT_EQ(expected.size(), 3031u);
    for (auto& [k, kind] : expected) {
        auto it = stored.find(k);
        if (it == stored.end())
            ADD_FAILURE() << "missing key " << k;
        else
            EXPECT_EQ(it->second, kind) << k;
    }
    for (auto& [k, kind] : stored)
        if (!expected.count(k)) ADD_FAILURE() << "unexpected key " << k;
    // The stored version is thisVersion, whatever the field holds.
    d.version = 7;
    d.Save(*mStore);
    EXPECT_EQ(mStore->GetInt("version", -1), 1);
}

// Hand-written stored values under the odd spellings reach the right fields.
TEST_F(SaveTest, OddKeySpellingsLoadIntoTheirFields) {
    mStore->SetInt("SKillItemInfonum3", 42);
    mStore->SetBool("OrvantaInfoDataFeverList14", true);
    mStore->SetBool("CharactorInfoDataModernruneStone317", true);
    mStore->SetFloat("CharactorInfoDataModerncalAtkLength31", 2.5f);
    mStore->SetFloat("CharactorEnemyInfoDataMiddlecalDefRad15", 1.25f);
    mStore->SetString("coinString", "123456789012345678901234567890");
    mStore->SetString("OrvantaInfoDataaccDps2", "77");
    mStore->SetBool("OrvantaInfoDataorvntaPieceMaking1", true);
    mStore->SetInt64("OrvantaInfoDatagoldGetAmountUp0", 7);
    mStore->SetBool("couponUseTypeKey119", true);
    mStore->SetInt("itemHaveKey39", 9999);
    mStore->SetFloat("LegendHeroInfoDatareCoolTimeCount14", 12.5f);
    mStore->SetFloat("QuestInfoDatatimeCount33", 3.5f);
    mStore->SetInt("giftBoxKey14", 3);
    mStore->SetInt("achievementsKey19", 8);
    mStore->SetString("playerName", "Tester");

    SavePlayerData d;
    d.Load(*mStore);
    EXPECT_EQ(d.itemUseList[3]->num, 42);
    EXPECT_TRUE(d.orvantaList[1]->FeverList[4]);
    EXPECT_FALSE(d.orvantaList[1]->FeverList[3]);
    EXPECT_TRUE(d.charactorModernList[31]->runeStone[7]);
    EXPECT_EQ(d.charactorModernList[31]->calAtkLength, 2.5f);
    EXPECT_EQ(d.charactorEnemyMiddleList[15]->calDefRad, 1.25f);
    EXPECT_EQ(d.coin, "123456789012345678901234567890");
    EXPECT_EQ(d.orvantaList[2]->accDps, "77");
    EXPECT_TRUE(d.orvantaList[1]->orvntaPieceMaking);
    EXPECT_EQ(d.orvantaList[0]->goldGetAmountUp, 7);
    EXPECT_TRUE(d.couponUseType[119]);
    EXPECT_EQ(d.itemHaveList[39], 9999);
    EXPECT_EQ(d.legendHeroList[14]->reCoolTimeCount, 12.5f);
    EXPECT_EQ(d.questList[33]->timeCount, 3.5f);
    EXPECT_EQ(d.giftBoxList[14], 3);
    EXPECT_EQ(d.achievementsList[19], 8);
    EXPECT_EQ(d.playerName, "Tester");
}

TEST_F(SaveTest, SaveAndLoadReplacesEveryElementObject) {
    SavePlayerData d;
    d.Load(*mStore);
    FillDistinct(d);
    auto era = d.orvantaList[1];
    auto unit = d.charactorMiddleList[5];
    auto enemy = d.charactorEnemyModernList[23];
    auto item = d.itemUseList[0];
    auto socket = d.socketItemSkillList[4];
    auto quest = d.questList[10];
    auto hero = d.legendHeroList[2];
    SavePlayerData before = d; // shares the old element objects

    d.SaveAndLoad(*mStore);

    EXPECT_NE(d.orvantaList[1], era);
    EXPECT_NE(d.charactorMiddleList[5], unit);
    EXPECT_NE(d.charactorEnemyModernList[23], enemy);
    EXPECT_NE(d.itemUseList[0], item);
    EXPECT_NE(d.socketItemSkillList[4], socket);
    EXPECT_NE(d.questList[10], quest);
    EXPECT_NE(d.legendHeroList[2], hero);
    EXPECT_EQ(d.orvantaList.size(), 3u);
    EXPECT_EQ(d.charactorModernList.size(), 32u);
    ExpectSameRecord(before, d);
}

TEST_F(SaveTest, GaugeTimesOutsideTheirRangeLoadAsZero) {
    struct Case {
        float stored, loaded;
    } cases[] = {{-3.0f, 0.0f}, {2.0e8f, 0.0f}, {1.0e8f, 1.0e8f}, {0.0f, 0.0f}, {42.5f, 42.5f}};
    for (const Case& c : cases) {
        for (const char* key :
             {"createAutoGuageTime", "diaAutoGuageTime", "combineAutoGuageTime", "barracksSpawnGugaeTime"})
            mStore->SetFloat(key, c.stored);
        SavePlayerData d;
        d.Load(*mStore);
        EXPECT_EQ(d.createAutoGuageTime, c.loaded) << c.stored;
        EXPECT_EQ(d.diaAutoGuageTime, c.loaded) << c.stored;
        EXPECT_EQ(d.combineAutoGuageTime, c.loaded) << c.stored;
        EXPECT_EQ(d.barracksSpawnGugaeTime, c.loaded) << c.stored;
    }
}

TEST_F(SaveTest, LoadFixesWhatMustAlwaysHold) {
    mStore->SetBool("CharactorInfoDataStoneisMade0", false);
    mStore->SetBool("CharactorInfoDataMiddleisMade0", false);
    mStore->SetBool("CharactorEnemyInfoDataStoneisMade0", false);
    mStore->SetBool("CharactorEnemyInfoDataMiddleisMade0", true);
    mStore->SetBool("inAppActiveListKey3", false);
    mStore->SetBool("SocketSKillItemInfoDataisUseAble3", true);
    mStore->SetBool("SocketSKillItemInfoDataisUseAble5", false);
    mStore->SetBool("SocketSKillItemInfoDataisUseAble0", false);
    mStore->SetInt("paymentSlotNum", 0);

    SavePlayerData d;
    d.Load(*mStore);
    EXPECT_TRUE(d.charactorStoneList[0]->isMade);
    EXPECT_TRUE(d.charactorMiddleList[0]->isMade);
    EXPECT_FALSE(d.charactorEnemyStoneList[0]->isMade);
    EXPECT_TRUE(d.charactorEnemyMiddleList[0]->isMade);
    EXPECT_TRUE(d.inAppActiveList[3]);
    EXPECT_TRUE(d.socketItemSkillList[3]->isUseAble);
    EXPECT_FALSE(d.socketItemSkillList[2]->isUseAble);
    EXPECT_TRUE(d.socketItemSkillList[5]->isUseAble);
    EXPECT_FALSE(d.socketItemSkillList[0]->isUseAble);
    EXPECT_EQ(d.paymentSlotNum, 2);
}

TEST_F(SaveTest, SavedFeverBallMaxCountIsKeptAndAMissingOneIsDrawnAgain) {
    SavePlayerData d;
    d.Load(*mStore);
    d.orvantaList[0]->feverBallMaxCount = 10;
    d.orvantaList[1]->feverBallMaxCount = 11;
    d.Save(*mStore);
    for (int run = 0; run < 20; ++run) {
        d.Load(*mStore);
        ASSERT_EQ(d.orvantaList[0]->feverBallMaxCount, 10);
        ASSERT_EQ(d.orvantaList[1]->feverBallMaxCount, 11);
    }
    mStore->DeleteKey("OrvantaInfoDatafeverBallMaxCount1");
    std::set<int32_t> seen;
    for (int run = 0; run < 40; ++run) {
        d.Load(*mStore);
        EXPECT_EQ(d.orvantaList[0]->feverBallMaxCount, 10);
        seen.insert(d.orvantaList[1]->feverBallMaxCount);
    }
    EXPECT_GT(seen.size(), 1u);
    EXPECT_GE(*seen.begin(), 8);
    EXPECT_LE(*seen.rbegin(), 12);
}

// Values that index lists or feed the currency arithmetic: out of range is mended and logged, in range
// loads untouched.
TEST_F(SaveTest, DamagedValuesLoadAsSafeDefaultsWithAnErrorLine) {
    using Read = std::function<int64_t(const SavePlayerData&)>;
    struct Case {
        const char* key;
        int32_t stored;
        int64_t loaded;
        Read read;
    };
    const Case cases[] = {
        {"orvanta", 7, 0, [](auto& d) { return d.orvanta; }},
        {"orvanta", -1, 0, [](auto& d) { return d.orvanta; }},
        {"orvanta", 2, 2, [](auto& d) { return d.orvanta; }},
        {"orvantaMax", 3, 0, [](auto& d) { return d.orvantaMax; }},
        {"orvantaMax", 1, 1, [](auto& d) { return d.orvantaMax; }},
        {"useLegnedHeroNum", 15, -1, [](auto& d) { return d.useLegnedHeroNum; }},
        {"useLegnedHero2Num", -2, -1, [](auto& d) { return d.useLegnedHero2Num; }},
        {"useLegnedHero2Num", 14, 14, [](auto& d) { return d.useLegnedHero2Num; }},
        {"initPhoneLanguageType", 9, 0, [](auto& d) { return d.initPhoneLanguageType; }},
        {"initPhoneLanguageType", 6, 6, [](auto& d) { return d.initPhoneLanguageType; }},
        {"questMaxIdx", 40, 33, [](auto& d) { return d.questMaxIdx; }},
        {"questMaxIdx", -7, -1, [](auto& d) { return d.questMaxIdx; }},
        {"questMaxIdx", 33, 33, [](auto& d) { return d.questMaxIdx; }},
        {"pvpBagicNum", -3, 0, [](auto& d) { return d.pvpBagicNum; }},
        {"bossBagicNum", -1, 0, [](auto& d) { return d.bossBagicNum; }},
        {"level", 0, 1, [](auto& d) { return d.level; }},
        {"charactorAllHpUp", -5, 1, [](auto& d) { return d.charactorAllHpUp; }},
        {"pvpRating", -40, -40, [](auto& d) { return d.pvpRating; }},
        {"OrvantaInfoDatastageFirstNum0", 0, 1, [](auto& d) { return d.orvantaList[0]->stageFirstNum; }},
        {"OrvantaInfoDatastageFirstNum1", 5000, 1000, [](auto& d) { return d.orvantaList[1]->stageFirstNum; }},
        {"OrvantaInfoDatastageFirstNum2", 1000, 1000, [](auto& d) { return d.orvantaList[2]->stageFirstNum; }},
        {"OrvantaInfoDatastageLastNum0", 11, 10, [](auto& d) { return d.orvantaList[0]->stageLastNum; }},
        {"OrvantaInfoDatastageLastNum1", 10, 10, [](auto& d) { return d.orvantaList[1]->stageLastNum; }},
        {"OrvantaInfoDatamadeHeightChacrtor0", 30, 23, [](auto& d) { return d.orvantaList[0]->madeHeightChacrtor; }},
        {"OrvantaInfoDatamadeHeightChacrtor2", 31, 31, [](auto& d) { return d.orvantaList[2]->madeHeightChacrtor; }},
        {"OrvantaInfoDatanum1", 12, 10, [](auto& d) { return d.orvantaList[1]->num; }},
        {"OrvantaInfoDatalevel2", -9, 0, [](auto& d) { return d.orvantaList[2]->level; }},
        {"CharactorInfoDataStonenum4", -4, 0, [](auto& d) { return d.charactorStoneList[4]->num; }},
        {"CharactorInfoDataMiddlehighRuneStoneNum2", 9, 8,
         [](auto& d) { return d.charactorMiddleList[2]->highRuneStoneNum; }},
        {"CharactorInfoDataMiddlehighRuneStoneNum3", 8, 8,
         [](auto& d) { return d.charactorMiddleList[3]->highRuneStoneNum; }},
        {"SocketSKillItemInfoDataskillNum1", 50, -1, [](auto& d) { return d.socketItemSkillList[1]->skillNum; }},
        {"SocketSKillItemInfoDataskillNum2", 49, 49, [](auto& d) { return d.socketItemSkillList[2]->skillNum; }},
        {"SKillItemInfonum0", -2, 0, [](auto& d) { return d.itemUseList[0]->num; }},
        {"itemHaveKey20", -1, 0, [](auto& d) { return d.itemHaveList[20]; }},
        {"achievementsKey3", -6, 0, [](auto& d) { return d.achievementsList[3]; }},
    };
    for (const Case& c : cases) {
        mStore->DeleteAll();
        mErrors.clear();
        mStore->SetInt(c.key, c.stored);
        SavePlayerData d;
        d.Load(*mStore);
        EXPECT_EQ(c.read(d), c.loaded) << c.key << " = " << c.stored;
        if (c.loaded == c.stored) {
            EXPECT_TRUE(mErrors.empty()) << c.key << ": " << mErrors.front();
        } else {
            ASSERT_EQ(mErrors.size(), 1u) << c.key;
            EXPECT_EQ(mErrors[0].rfind("[Error] ", 0), 0u) << mErrors[0];
            EXPECT_TRUE(ErrorMentions(std::string("\"") + c.key + "\"")) << mErrors[0];
        }
    }
}

TEST_F(SaveTest, DamagedAmountTextLoadsAsZeroWithAnErrorLine) {
    // Texts are bounded as the cloud stream bounds them.
    const std::string longDigits(70000, '7'), longName(70000, 'n');
    struct Case {
        const char* key;
        const char* stored;
        const char* loaded;
    } cases[] = {
        // Past the longest stored text an amount is kept at the largest one.
        {"coinString", longDigits.c_str(), savefields::MaxAmountText().c_str()},
        {"playerName", longName.c_str(), "UnKnown"},
        {"playerName", "용사", "용사"},
        {"diaString", "-0", "-0"},
        {"coinString", "12a", "0"},
        {"diaString", "", "0"},
        {"stoneString", "1.5e3", "0"},
        {"expString", " 7", "0"},
        {"OrvantaInfoDataaccDps1", "NaN", "0"},
        {"coinString", "000123", "000123"},
        {"incomeStoneNumString", "-12", "0"},
    };
    for (const Case& c : cases) {
        mStore->DeleteAll();
        mErrors.clear();
        mStore->SetString(c.key, c.stored);
        SavePlayerData d;
        d.Load(*mStore);
        std::string got = std::string(c.key) == "OrvantaInfoDataaccDps1" ? d.orvantaList[1]->accDps
                          : std::string(c.key) == "coinString"           ? d.coin
                          : std::string(c.key) == "diaString"            ? d.dia
                          : std::string(c.key) == "stoneString"          ? d.stone
                          : std::string(c.key) == "expString"            ? d.exp
                          : std::string(c.key) == "playerName"           ? d.playerName
                                                                         : d.incomeStoneNum;
        EXPECT_EQ(got, c.loaded) << c.key << " = \"" << c.stored << "\"";
        EXPECT_EQ(ErrorMentions(std::string("\"") + c.key + "\""), std::string(c.loaded) != c.stored) << c.key;
    }
}

TEST_F(SaveTest, NonFiniteFloatsLoadAsZero) {
    mStore->SetFloat("playMonthAcc", std::numeric_limits<float>::quiet_NaN());
    mStore->SetFloat("createAutoGuageTime", std::numeric_limits<float>::infinity());
    mStore->SetFloat("LegendHeroInfoDatatimeCount3", -std::numeric_limits<float>::infinity());
    SavePlayerData d;
    d.Load(*mStore);
    EXPECT_EQ(d.playMonthAcc, 0.0f);
    EXPECT_EQ(d.createAutoGuageTime, 0.0f);
    EXPECT_EQ(d.legendHeroList[3]->timeCount, 0.0f);
    EXPECT_TRUE(ErrorMentions("\"playMonthAcc\""));
    EXPECT_TRUE(ErrorMentions("\"LegendHeroInfoDatatimeCount3\""));
}

// A record that was never loaded has no lists: saving it would overwrite the player's stored record.
TEST_F(SaveTest, SaveBeforeTheFirstLoadWritesNothing) {
    SavePlayerData a;
    a.Load(*mStore);
    a.coin = "5000";
    a.level = 12;
    ASSERT_TRUE(a.Save(*mStore));

    SavePlayerData unloaded;
    EXPECT_FALSE(unloaded.Save(*mStore));
    EXPECT_TRUE(ErrorMentions("[Dangerous] "));

    SavePlayerData broken;
    broken.Load(*mStore);
    broken.coin = "1";
    broken.questList[3].reset();
    EXPECT_FALSE(broken.Save(*mStore));

    SavePlayerData b;
    b.Load(Reopen());
    EXPECT_EQ(b.coin, "5000");
    EXPECT_EQ(b.level, 12);
}

TEST_F(SaveTest, DefaultStoreIsUsedWithoutArguments) {
    engine::KeyValueStore::SetDataFolder(mDir + "/default");
    engine::KeyValueStore::CloseDefault();
    SavePlayerData a;
    a.Load();
    a.dia = "777";
    a.SaveAndLoad();
    EXPECT_EQ(a.dia, "777");
    engine::KeyValueStore::CloseDefault();
    SavePlayerData b;
    b.Load();
    EXPECT_EQ(b.dia, "777");
    engine::KeyValueStore::CloseDefault();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(mDir) / "default" / "save.db"));
}

} // namespace

namespace {

// A key stored with another kind than its field cannot be read: the default loads and the loss is logged.
TEST_F(SaveTest, ValueOfAnotherKindLoadsTheDefaultWithAnErrorLine) {
    mStore->SetString("pvpRating", "900");
    mStore->SetInt("coinString", 5);
    mStore->SetFloat("isCreateAuto", 1.0f);
    mStore->SetBool("OrvantaInfoDatagoldGetAmountUp1", true);
    mStore->SetInt("QuestInfoDatatimeCount2", 3);
    mStore->SetInt("pvpBagicNum", 10); // the right kind holding the default value: no error
    SavePlayerData d;
    d.Load(*mStore);
    EXPECT_EQ(d.pvpRating, 501);
    EXPECT_EQ(d.coin, "0");
    EXPECT_TRUE(d.isCreateAuto);
    EXPECT_EQ(d.orvantaList[1]->goldGetAmountUp, 0);
    EXPECT_EQ(d.questList[2]->timeCount, 0.0f);
    for (const char* key : {"\"pvpRating\"", "\"coinString\"", "\"isCreateAuto\"",
                            "\"OrvantaInfoDatagoldGetAmountUp1\"", "\"QuestInfoDatatimeCount2\""})
        EXPECT_TRUE(ErrorMentions(key)) << key;
    EXPECT_FALSE(ErrorMentions("\"pvpBagicNum\""));
    EXPECT_EQ(mErrors.size(), 5u);
}

} // namespace

namespace {

// A store that cannot be opened: the new-player values load, and a save reports failure instead of
// claiming success.
TEST_F(SaveTest, UnopenableStoreIsReportedOnLoadAndSave) {
    // The folder of the store is a plain file, so the store can never be created.
    std::ofstream(mDir + "/notAFolder") << "x";
    engine::KeyValueStore store(mDir + "/notAFolder/save.db");
    ASSERT_FALSE(store.isOpen());
    SavePlayerData d;
    d.Load(store);
    EXPECT_TRUE(ErrorMentions("[Dangerous] SavePlayerData::Load"));
    EXPECT_EQ(d.level, 1);
    d.coin = "10";
    EXPECT_FALSE(d.Save(store));
    EXPECT_TRUE(ErrorMentions("[Dangerous] SavePlayerData::Save"));
}

} // namespace

namespace {

// A save writes only the keys whose values changed since the last one, still in one flush.
TEST_F(SaveTest, SecondSaveWritesOnlyWhatChanged) {
    SavePlayerData d;
    d.Load(*mStore);
    ASSERT_TRUE(d.Save(*mStore));
    EXPECT_EQ(mStore->lastFlushRows(), 3031u);
    ASSERT_TRUE(d.Save(*mStore));
    EXPECT_EQ(mStore->lastFlushRows(), 0u);
    d.coin = "12345";
    d.orvantaList[2]->level = 7;
    ASSERT_TRUE(d.Save(*mStore));
    EXPECT_EQ(mStore->lastFlushRows(), 2u);
    engine::KeyValueStore reopened(mPath);
    SavePlayerData e;
    e.Load(reopened);
    EXPECT_EQ(e.coin, "12345");
    EXPECT_EQ(e.orvantaList[2]->level, 7);
}

} // namespace
