#pragma once
#include "hub/DataManagerRules.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Clock.h"
#include "engine/util/Vector.h"
#include "hub/DataTables.h"
#include "hub/Enums.h"
#include "hub/SingletonBase.h"
#include "hub/TextTables.h"
#include "hub/WaveRecords.h"

namespace engine {
class Camera;
}
class MainStateManager;
class PlayStateManager;
class PlayBattleStateManager;
class PlayBattleTestStateManager;
class PlayBattleIncomeStateManager;
class LoadingManager;
class RewardVideoManager;
class BannerAdsManager;
class AltAdsManager;
class GameServiceManager;
class SoundManager;
class BillBoardManager;
class ObjectManager;
class SpriteManager;
class UIManager;
class MapSelecter;
class PickingObject;
class ObjectControllor;
class SavePlayerData;
class OrvantaInfoData;

// The hub: lives for the whole run, starts the game, owns the tables and the player record, and holds
// references to the scene components found again in every scene.
class DataManager : public SingletonBase<DataManager>, public DataManagerRules {
public:
    DataManager();
    ~DataManager() override;

    // --- start-up and end ---
    void Init();
    void SetCameraVeiwPosition();
    void LoadPlayerData();
    void SetStoreDifferenceInit();
    void ParsingExcelData();
    void EtcInit();
    void InitManager();
    void EndManager();
    void Quit();
    void OnDisable() override;

    // The orthographic size for a screen aspect (width / height); at 1.7 and wider the scene's own size stays.
    [[nodiscard]] static float CameraSizeForAspect(float _aspect, float _currentSize);
    // File suffix of a text language ("kr", "eng", ...); any value outside the enum gives "eng".
    [[nodiscard]] static std::string LanguageSuffix(PhoneLanguage _language);

    // --- tables ---
    void SetOrvantaParsing();
    void SetLocalParsing(PhoneLanguage _phoneLanguage);
    // The "[Dangerous] " line of every table that is absent, in check order; empty when all are present.
    [[nodiscard]] std::vector<std::string> MissingTableLines() const;

    std::optional<CharactorData::Attribute> GetCharactorData(int _key, Orvanta _orvanta) const;
    std::optional<CharactorData::Attribute> GetCharactorStoneData(int _key) const;
    std::optional<CharactorData::Attribute> GetCharactorMiddleData(int _key) const;
    std::optional<CharactorData::Attribute> GetCharactorModernData(int _key) const;
    std::optional<CharactorUpgradeData::Attribute> GetCharactorUpgradeData(int _key, Orvanta _orvanta) const;
    std::optional<CharactorUpgradeData::Attribute> GetCharactorStoneUpgradeData(int _key) const;
    std::optional<CharactorUpgradeData::Attribute> GetCharactorMiddleUpgradeData(int _key) const;
    std::optional<CharactorUpgradeData::Attribute> GetCharactorModernUpgradeData(int _key) const;
    std::optional<CharactorData::Attribute> GetMonsterData(int _key) const;
    std::optional<EnemyCharactorAddData::Attribute> GetMonsterAddData(int _key) const;
    std::optional<CharactorData::Attribute> GetMonsterSpecialData(int _key) const;
    std::optional<EnemyCharactorAddData::Attribute> GetMonsterSpecialAddData(int _key) const;
    std::optional<CharactorData::Attribute> GetCharactorSpecialData(int _key, bool _isHero) const;
    std::optional<CharactorData::Attribute> GetCharactorAllyHeroData(int _key) const;
    std::optional<CharactorData::Attribute> GetCharactorSpecialData(int _key) const;
    std::optional<IncomeData::Attribute> GetIncomeData(Orvanta _orvanta, int _key) const;
    std::optional<OrvantaData::Attribute> GetOrvantaData(int _key) const;
    std::optional<OrvantaUpgradeData::Attribute> GetOrvantaUpgradeData(int _key) const;
    std::optional<OrvanltaPiece::Attribute> GetOrvanltaPieceData(int _key) const;
    std::optional<ItemUpgradeData::Attribute> GetItemUpgradeData(int _key) const;
    std::optional<ItemUpgradeData::Attribute> GetItemUpgradeData(StoreBagicItemContentType _key) const;
    std::optional<QuestRewardInfo::Attribute> GetQuestRewardInfo(int _key) const;
    std::optional<SlotItemData::Attribute> GetSlotItemData(int _key) const;
    std::optional<CombineCharactorData::Attribute> GetCombineCharactorData(int _key) const;
    std::optional<CouponData::Attribute> GetCouponData(int _key) const;
    std::optional<RelicGetPercent::Attribute> GetRelicGetPercent(int _key) const;
    int GetSpecialHeroCharactorDataInIdx(int _idx) const;

    // --- texts: past the end (or in an absent table) a row with key -1 and "NULL" ---
    LocalStringData::Attribute GetLocalStringData(int _key) const;
    LocalStringData::Attribute GetInAppDataStringData(int _key) const;
    LocalStringData::Attribute GetLocalCharactorStringData(Orvanta _orvanta, int _key) const;
    LocalStringData::Attribute GetLocalPvpAIPlayerNameStringData(int _key) const;
    LocalStringData::Attribute GetQuestRewardDataStringData(int _key) const;
    LocalStringData::Attribute GetTipDataStringData(int _key) const;
    LocalStringData::Attribute GetLocalCharactorTextScriptStringData(int _key) const;
    LocalStringTwoData::Attribute GetLocalItemStringData(int _key) const;
    LocalStringTwoData::Attribute GetGiftboxDataStringData(int _key) const;
    LocalStringTwoData::Attribute GetLocalLegendItemStringData(int _key) const;
    LocalStringTwoData::Attribute GetLocalLegendHeroStringData(int _key) const;
    LocalStringTwoData::Attribute GetLocalSkillItemStringData(int _key) const;
    LocalStringTwoData::Attribute GetLocalOrvantaStringData(int _key) const;

    // --- developer log ---
    void SetLogText(const std::string& _word);
    void WriteLog(const std::string& _word, float _waitTime);
    engine::Routine SetLogTextCol(std::string _word, float _waitTime);

    // --- era and rating queries the start-up needs ---
    Orvanta GetOrvanta() const;
    int GetOrvantaNum() const;
    std::shared_ptr<OrvantaInfoData> GetOrvantaCurData() const;
    PvpRatingType GetPvpRating(int _amount);

    // --- timed routines started once per run ---
    engine::Routine OneSecondUpdate();
    engine::Routine EndOfSeasonPvpCheck();

    // --- scene controllers and components (not owned) ---
    engine::Ref<MainStateManager> mainStateManager;
    engine::Ref<PlayStateManager> playStateManager;
    engine::Ref<PlayBattleStateManager> playBattleStateManager;
    engine::Ref<PlayBattleTestStateManager> playBattleTestStateManager;
    engine::Ref<PlayBattleIncomeStateManager> playBattleIncomeStateManager;
    engine::Ref<LoadingManager> loadingManager;
    engine::Ref<RewardVideoManager> rewardVideoManager;
    engine::Ref<BannerAdsManager> bannerAdsManager;
    engine::Ref<AltAdsManager> altAdsManager;
    engine::Ref<GameServiceManager> gameServiceManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<BillBoardManager> billBoardManager;
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<SpriteManager> spriteManager;
    engine::Ref<UIManager> uiManager;
    engine::Ref<MapSelecter> mapSelecter;

    // --- tables: absent when their asset failed to load ---
    std::shared_ptr<CharactorData> charactorStoneData;
    std::shared_ptr<CharactorData> charactorMiddleData;
    std::shared_ptr<CharactorData> charactorModernData;
    std::shared_ptr<CharactorUpgradeData> charactorStoneUpgradeData;
    std::shared_ptr<CharactorUpgradeData> charactorMiddleUpgradeData;
    std::shared_ptr<CharactorUpgradeData> charactorModernUpgradeData;
    std::shared_ptr<CharactorData> monsterData;
    std::shared_ptr<EnemyCharactorAddData> monsterAddData;
    std::shared_ptr<CharactorData> monsterSpeicalData;
    std::shared_ptr<EnemyCharactorAddData> monsterSpeicalAddData;
    std::shared_ptr<CharactorData> charactorSpeicalData;
    std::shared_ptr<CharactorData> charactorAllyHeroData;
    std::shared_ptr<OrvanltaPiece> orvanltaPieceData;
    std::shared_ptr<QuestRewardInfo> questRewardInfo;
    std::shared_ptr<OrvantaData> orvantaData;
    std::shared_ptr<SlotItemData> slotItemData;
    std::shared_ptr<IncomeData> incomeStoneData;
    std::shared_ptr<IncomeData> incomeMiddleData;
    std::shared_ptr<IncomeData> incomeModernData;
    std::shared_ptr<RelicGetPercent> relicGetPercent;
    std::shared_ptr<CombineCharactorData> combineCharactorData;
    std::shared_ptr<OrvantaUpgradeData> orvantaUpgradeData;
    std::shared_ptr<ItemUpgradeData> itemUpgradeData;
    std::shared_ptr<CouponData> couponData;
    std::shared_ptr<LocalStringData> charactorTextScriptStringData;
    std::shared_ptr<LocalStringData> charactorStoneStringData;
    std::shared_ptr<LocalStringData> charactorMiddleStringData;
    std::shared_ptr<LocalStringData> charactorModernStringData;
    std::shared_ptr<LocalStringData> pvpAiplayerName;
    std::shared_ptr<LocalStringData> questRewardData;
    std::shared_ptr<LocalStringData> inappData;
    std::shared_ptr<LocalStringData> tipData;
    std::shared_ptr<LocalStringTwoData> itemStringData;
    std::shared_ptr<LocalStringTwoData> legendItemStringData;
    std::shared_ptr<LocalStringTwoData> orvantaStringData;
    std::shared_ptr<LocalStringTwoData> legendHeroStringData;
    std::shared_ptr<LocalStringTwoData> skillItemStringData;
    std::shared_ptr<LocalStringTwoData> giftboxData;
    std::shared_ptr<LocalStringData> localStringData;

    bool serverTimeInit = false;
    engine::DateTime curTime;
    // Created once per run, never replaced.
    std::unique_ptr<SavePlayerData> savePlayerData;
    engine::Ref<ObjectControllor> playerObject;
    engine::Ref<PickingObject> pickingObject;
    bool isTripleReward = false;
    int tripleRewardCount = 0;
    bool isFirstFiveUnit = false;
    PhoneLanguage phoneLanguage = PhoneLanguage::Korea;
    StoreBuildType storeType = StoreBuildType::google;
    PvpRatingType pvpRatingCurrent = PvpRatingType::Bronze;
    Orvanta pvpEnemyOrvanta = Orvanta::Stone;
    bool showLogo = false;
    bool gamePlaying = false;
    int playCount = 0;
    float gameSpeed = 0;
    std::string nextStage;
    int bossChallengeNum = 0;
    int mapNum = 0;
    int objectUniqueKey = 0;
    float offsetMap = 0;
    int widthMap = 0;
    int devideMap = 0;
    int widthMapTex = 0;
    int heightMapTex = 0;
    int heightCenter = 0;
    int widthCenter = 0;
    float screenOrtho = 0;
    float screenselectScale = 1;
    engine::Vector2 screenScale;
    engine::Vector2 centerPos;
    engine::Vector2 leftBottomPos;
    engine::Vector2 rightTopPos;
    GameMode gameMode = GameMode::Bagic;
    bool BattleGameStart = false;
    int maxFirstStageNum = 1000;
    int maxLastStageNum = 10;
    int maxCharactorUpgradeLv = 998;
    int maxItemUpgradeNum = 1000;
    int maxOrvantaLevel = 9999;
    float bagicCoolTime = 15;
    int mapDevide = 320;
    int bossModeMaxMapNum = 8;
    bool isRewardVideoPlaying = false;
    int curBuyQuestIdx = 0;
    bool curBuyQuestBossStage = false;
    bool playerRightSpawn = false;
    bool isLoadingWait = false;
    bool pvpAlreadyWinReward = false;
    bool pvpAlreadyLoseReward = false;
    bool questAlreadyWinReward = false;
    bool questAlreadyLoseReward = false;
    bool bossAlreadyReward = false;
    bool bossModeFirstInitEnd = false;
    bool incomeStoneReadyDia = false;
    bool incomeStoneReadyStone = false;
    bool feverLetsPartyToNight = false;
    int serverUpdateCount = 0;
    int summonTowerNum = 0;
    int summonMonsterCount = 0;
    int summonHeroNum = 0;
    bool summonHeroSwap = false;
    int selectMapSprite = 0;
    float heroCoolTime = 30;
    float heroReCoolTime = 300;
    float sortGuage = 1;
    bool sortingUnit = false;
    float sortDist = 0.025f;
    // The running one-second tick; set once per run.
    engine::RoutineHandle mTimeCount;
    StageCurrent stageCurrent = StageCurrent::Main;
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector3 mStandardPos;
    engine::RoutineHandle cameraCol;
    std::vector<waveMonster> summmonWaveMonsterList;
    std::vector<waveMonster> summmonWaveTowerList;
    int playTime = 0;
    bool tutorialNext = false;
    int tutoriaCurIdx = 0;
    bool tutorialInit = false;
    bool tutorialPvpOnView = false;
    bool tutorialMergeLock = false;
    bool tutorialDestoryMainTap = false;
    int rewardWaitTime = 0;
    bool feverPlaying = false;
    // The progress record of the current era, chosen again at every scene start (a reload of the record
    // replaces its elements).
    std::shared_ptr<OrvantaInfoData> mCurOrvantaInfoData;
};
