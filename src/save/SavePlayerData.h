#pragma once
#include "save/CharactorInfoData.h"
#include "save/LegendHeroInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "save/SKillItemInfoData.h"
#include "save/SocketSKillItemInfoData.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ByteReader;
class ByteWriter;
class KeyValueStore;
} // namespace engine

// What became of a cloud stream handed to BinaryDataLoad.
enum class BinaryLoadResult {
    Loaded,          // every streamed field now holds the stream's value
    Damaged,         // the stream failed a check; the record is unchanged
    RecordNotLoaded, // the record was never loaded, so there is nothing to read into; unchanged
};

// Everything the player owns and has reached. Every subsystem reads and writes the fields directly.
// The lists are empty until the first Load builds them at their fixed lengths; every later Load puts
// a new object in each record slot, so nobody may keep an element across a scene change (a kept
// shared_ptr stays valid but no longer belongs to the record).
class SavePlayerData {
public:
    int32_t version = 0;
    std::string playerName;
    int32_t orvanta = 0;
    int32_t orvantaMax = 0;
    int32_t level = 0;
    std::string exp;
    std::string coin;
    std::string dia;
    std::string stone;
    std::string incomeDiaNum;
    std::string incomeStoneNum;
    int32_t paymentSlotNum = 0;

    // The fixed sizes never change and are never read back from a stored form.
    static constexpr int32_t thisVersion = 1;
    static constexpr int32_t couponNum = 120;
    static constexpr int32_t charactorStoneNum = 24;
    static constexpr int32_t charactorMiddleNum = 28;
    static constexpr int32_t charactorModernNum = 32;
    static constexpr int32_t charactorEnemyStoneNum = 12;
    static constexpr int32_t charactorEnemyMiddleNum = 16;
    static constexpr int32_t charactorEnemyModernNum = 24;
    static constexpr int32_t orvantaNum = 3;
    static constexpr int32_t skillItemMaxNum = 6;
    static constexpr int32_t legnedHeroMaxNum = 15;
    static constexpr int32_t itemUseNum = 50;
    static constexpr int32_t itemHaveNum = 100;
    static constexpr int32_t giftBoxNum = 15;
    static constexpr int32_t achievementsNum = 20;
    static constexpr int32_t inAppActiveNum = 15;
    static constexpr int32_t inAppLimitedBuyNum = 15;
    static constexpr int32_t questTotalMaxNum = 34;

    int32_t questMaxIdx = 0;
    std::vector<std::shared_ptr<QuestInfoData>> questList;
    std::vector<std::shared_ptr<CharactorInfoData>> charactorStoneList;
    std::vector<std::shared_ptr<CharactorInfoData>> charactorMiddleList;
    std::vector<std::shared_ptr<CharactorInfoData>> charactorModernList;
    std::vector<std::shared_ptr<SKillItemInfoData>> itemUseList;
    std::vector<int32_t> itemHaveList;
    std::vector<std::shared_ptr<SocketSKillItemInfoData>> socketItemSkillList;
    std::vector<std::shared_ptr<LegendHeroInfoData>> legendHeroList;
    std::vector<std::shared_ptr<CharactorInfoData>> charactorEnemyStoneList;
    std::vector<std::shared_ptr<CharactorInfoData>> charactorEnemyMiddleList;
    std::vector<std::shared_ptr<CharactorInfoData>> charactorEnemyModernList;
    std::vector<int32_t> giftBoxList;
    std::vector<int32_t> achievementsList;
    std::vector<std::shared_ptr<OrvantaInfoData>> orvantaList;
    int32_t useLegnedHeroNum = 0;
    int32_t useLegnedHero2Num = 0;
    int32_t autoCharactorCreate = 0;
    int32_t autoCharactorCombine = 0;
    int32_t autoDia = 0;
    int32_t charactorAllHpUp = 0;
    int32_t charactorAllPowerUp = 0;
    int32_t charactorAllCriPerUp = 0;
    int32_t charactorAllCirDmgUp = 0;
    int32_t charactorBattlPotionDistUp = 0;
    int32_t charactorBattleSheildTimeUp = 0;
    int32_t charactorBattlePowerUpTimeUp = 0;
    int32_t charactorBattleDeathBallPowerUp = 0;
    int32_t charactorBattleDeathBallFluxPowerUp = 0;
    int32_t charactorBattleFirePowerUp = 0;
    int32_t charactorBattleIceTimeUp = 0;
    int32_t charactorBattleStormPowerUp = 0;
    int32_t charactorBattleHypnosisTimeUp = 0;
    int32_t gameSpeed = 0;
    int32_t playTime = 0;
    float createAutoGuageTime = 0;
    float diaAutoGuageTime = 0;
    float combineAutoGuageTime = 0;
    float barracksSpawnGugaeTime = 0;
    int32_t relic4Time = 0;
    int32_t relic19Time = 0;
    int32_t relic10Time = 0;
    bool isCreateAuto = false;
    bool isCombineAuto = false;
    bool isItemShopMaxSize = false;
    bool pvpIDPopupWindow = false;
    int32_t getLegendItemNum = 0;
    int32_t accBossKill = 0;
    int32_t accLegendHeroBuy = 0;
    int32_t accWaveMonsterKill = 0;
    int32_t accPvpWin = 0;
    std::string dpsHeightScore;
    bool muteSound = false;
    bool viewIllustratedBook = false;
    bool initPhoneLanguage = false;
    int32_t initPhoneLanguageType = 0;
    bool gameSpeedUpRewardOn = false;
    float gameSpeedUpRewardTime = 0;
    float gameSpeedUpRewardWaitTime = 0;
    int32_t inAppBuyCount = 0;
    int32_t bossBagicNum = 0;
    int32_t bossTimerCount = 0;
    int32_t pvpTimerCount = 0;
    int32_t pvpTimerDoubleCount = 0;
    bool dailyBonusAble = false;
    int32_t dailyBonusCount = 0;
    std::vector<bool> couponUseType;
    int32_t pvpRating = 0;
    int32_t pvpWinningStreak = 0;
    int32_t pvpLosingStreak = 0;
    int32_t pvpChallengeNum = 0;
    int32_t pvpWinNum = 0;
    int32_t pvpLoseNum = 0;
    int32_t pvpBagicNum = 0;
    int32_t pvpDoubleNum = 0;
    int32_t pvpSeasonMonth = 0;
    int32_t pvpSeasonDay = 0;
    bool pvpSeasonSitIn = false;
    float playMonthAcc = 0;
    std::vector<bool> inAppActiveList;
    int32_t inAppActiveListNum = 0;
    int32_t randBoxLimitedPackageCount = 0;
    bool isAutoSortOn = false;
    bool tutorialMainStart = false;
    bool tutorialBattleStart = false;
    bool tutorialMainUpgrade = false;
    bool tutorialMainOrvatna = false;
    bool tutorialMainItem = false;
    bool tutorialBattleItem = false;
    bool tutorialMainOrvatnaWindowOpen = false;
    bool tutorialMainAutoMenuStart = false;
    bool tutorialBattleBossStart = false;
    bool tutorialMainBossStart = false;
    bool tutorialBattleMapQuestStart = false;
    bool tutorialMainMapQuestStart = false;
    bool tutorialMainRelicsStart = false;
    bool tutorialMainHeroStart = false;
    bool tutorialMainLegendHeroStart = false;
    bool tutorialMainPvpStart = false;
    bool tutorialMainRuneStoneStart = false;
    bool tutorialMainDpsStart = false;
    int32_t tutorialFreeUpgradeCount = 0;
    int32_t tutorialFreeMaxCharactorCount = 0;
    int32_t tutorialFreeBarrackCount = 0;
    int32_t tutorialFreeSheildCount = 0;
    int32_t tutorialFreeRuneCount = 0;
    int32_t tutorialFreeRelicCount = 0;
    int32_t freeItemInAppDiaCount = 0;
    int32_t freeItemInAppStoneCount = 0;
    int32_t freeItemInAppSkillCount = 0;
    int32_t freeItemSkill1Count = 0;
    int32_t freeItemSkill2Count = 0;

    SavePlayerData() = default;

    // The game's store (engine::KeyValueStore::Default()).
    void Load();
    void Save();
    void SaveAndLoad();

    // The same on a given store.
    void Load(engine::KeyValueStore& _store);
    // Writes every key and flushes once. Returns false and writes nothing when the lists were never
    // built (Save before the first Load), so an unloaded record can never overwrite a stored one;
    // also false when the flush fails (the changes then stay pending in the store).
    bool Save(engine::KeyValueStore& _store);
    void SaveAndLoad(engine::KeyValueStore& _store);

    // True once Load has built every list at its fixed length with no empty record slot.
    [[nodiscard]] bool IsComplete() const;

    // Partial save after a battle, coupon, daily-bonus or tutorial change. Writes the whole record in
    // one transaction, so currency spent on a purchase is never stored without the purchase; the
    // era argument is kept for the callers (every one passes the current era). False as Save.
    bool SimpleBattleSave(int32_t _orvanta);
    bool SimpleBattleSave(int32_t _orvanta, engine::KeyValueStore& _store);

    // Cloud byte stream. BinaryDataSave appends the stream to _mem and flushes the store; it writes
    // nothing and returns false (with an "[Error] " line) when the record was never loaded or holds a
    // value that BinaryDataLoad would reject, so the game never uploads a stream it cannot read back.
    [[nodiscard]] bool BinaryDataSave(engine::ByteWriter& _mem);
    [[nodiscard]] bool BinaryDataSave(engine::ByteWriter& _mem, engine::KeyValueStore& _store);
    // Reads a whole stream from _mem's position to its end. The stream is parsed and checked in a
    // scratch copy first and committed only when it passes; the element objects of the lists are
    // kept and updated. Anything else leaves the record untouched and logs an "[Error] " line.
    [[nodiscard]] BinaryLoadResult BinaryDataLoad(engine::ByteReader& _mem);
    [[nodiscard]] BinaryLoadResult BinaryDataLoad(const std::vector<uint8_t>& _bytes);

    // Developer resets, in memory only.
    void DeleteUpgradeAndRuneStone(int32_t _orvanta);
    void DeleteAll();
};
