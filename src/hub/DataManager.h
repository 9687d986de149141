#pragma once
#include "hub/DataManagerEconomy.h"
#include "hub/DataManagerRules.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/util/Color.h"
#include "engine/time/Routine.h"
#include "engine/util/Clock.h"
#include "engine/util/Signal.h"
#include "engine/util/Vector.h"
#include "hub/DataTables.h"
#include "hub/Enums.h"
#include "hub/SingletonBase.h"
#include "hub/TextTables.h"
#include "hub/WaveRecords.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Text;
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
class HeadsUpDisplay;
class SceneController;
class FieldEvents;
class MapSelecter;
class PickingObject;
class ObjectControllor;
class SavePlayerData;
class OrvantaInfoData;
class CharactorInfoData;
class LegendHeroInfoData;
class ObjectAllyBattleState;

// The hub: lives for the whole run, starts the game, owns the tables and the player record, and holds
// references to the scene components found again in every scene.
class DataManager : public SingletonBase<DataManager>, public DataManagerRules, public DataManagerEconomy {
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

    // --- developer log: the current scene's developer panel when shown, else the engine log ---
    void SetLogText(const std::string& _word);
    void WriteLog(const std::string& _word, float _waitTime);
    engine::Routine SetLogTextCol(std::string _word, float _waitTime);
    void ClearLog();

    // --- message and notice windows of the current play scene (main screen, battle, income) ---
    void SetExceptionWindow(const std::string& _title, const std::string& _okText);
    void SetExceptionWindow(std::function<void(bool)> _func, const std::string& _title, const std::string& _okText,
                            const std::string& _cancelText);
    void SetNoticeWindow(const std::string& _title, const std::string& _okText);

    // --- advertisements: each result popup calls ShowPlayAds; every second call shows an interstitial ---
    void ShowPlayAds();
    engine::Routine SetInterstitialAds();

    // --- sounds and the object factory ---
    void PlaySound(SoundName _name);
    void CreateEffect(int _name, float _startTime, engine::Vector2 _pos, bool _zOrder, float _scale = 1,
                      float _xRot = 0, float _yRot = 0, float _zRot = 0);
    void CreateEffect(int _name, float _startTime, engine::Vector2 _pos, engine::Vector2 _target, bool _lookAt,
                      float _time, bool _zOrder, float _scale = 1, float _xRot = 0, float _yRot = 0, float _zRot = 0);
    // False when the factory refused the circle (its live cap, or no factory in the scene).
    bool CreateMagic(UseItemKind _name, float _startTime, engine::Vector2 _pos, bool _zOrder, bool _isPlayerUse,
                     bool _directUse, float _scale = 1);
    // Sorting order of an effect at _pos: -(int)(y x 100) when _zOrder, else 0.
    [[nodiscard]] static int EffectOrder(engine::Vector2 _pos, bool _zOrder);

    // --- camera shake ---
    void SetCameraShakePosXY(float _power, engine::Vector3 _initLockPos);
    engine::Routine ShakeXYpos(float _power, engine::Vector3 _StandardPos);
    void StopCameShake();

    // --- colour fades and button pictures ---
    void SetDoColor(engine::Image* _img, engine::Color _color, float _time);
    void SetDoColor(engine::Text* _text, engine::Color _color, float _time);
    engine::Routine SetDoColorCal(engine::Ref<engine::Image> _img, engine::Color _color, float _time);
    engine::Routine SetDoColorCal(engine::Ref<engine::Text> _text, engine::Color _color, float _time);
    void SetInitColorAndDoColor(engine::Image* _img, engine::Color _initColor, engine::Color _afterColor, float _time);
    engine::Routine SetInitColorAndDoColorCol(engine::Ref<engine::Image> _img, engine::Color _initColor,
                                              engine::Color _afterColor, float _time);
    void ChangeBtnImg(engine::Image* _img, engine::SpritePtr _bagicSprite, engine::SpritePtr _downSprite);

    // --- picking and triple reward ---
    void ClearPickingObject();
    bool SearchObjectPicking(bool isOnlyPickingObject, AI_Type _type);
    void SetTripleReward();
    void DisableTripleReward();

    // --- scene start and network time ---
    void InitState();
    void InitMap();
    void InitObject();
    void StateInit();
    void ChangeFont();
    // Gives the texts under _root (made after the scene started) the face ChangeFont gave the scene's texts.
    void ApplySceneFont(engine::GameObject* _root) const;
    void SetStageType(StageCurrent _stageCurrent);
    [[nodiscard]] StageCurrent GetStageType() const;
    void SetGameMode(GameMode _mode);
    void UpdateTime();
    using ServerTimeCallback = std::function<void(bool, const std::string&, engine::DateTime)>;
    void GetServerTime(ServerTimeCallback _callback);
    void CheckInterNetStateAndTimeCheck(bool _success, const std::string& _error, engine::DateTime _time);
    void SetBgmSound();

    // --- scene set-up of the main screen, the battle and the income scene (their controllers ask) ---
    void SetMainStateInit();
    void SetBattleStateInit();
    void SetIncomeStateInit();
    // Picks the current era's progress record again (a reload of the record replaces its elements).
    void SelectCurrentEraRecord();
    void SetMainStateCharactorInit();
    void AddHeroObjectMainState(ObjectAllyHeroName _heroName, bool _isInit, int _idx);
    void SetBagicBattleCharactorCreate();
    void SetBossBattleCharactorCreate();
    void SetPvpBattleCharactorCreate();
    void SetDPSBattleCharactorCreate();
    void SetBoss();
    void SetTowerBattleCharactorCreate();
    void SetTowerInstall(Orvanta _orvanta);
    void SetMapNum(int _num);
    void SummonHeroNextWave();
    engine::Routine SummonHeroNextWaveCol();
    // One income worker of the current era (its upgraded kind) entering in _state at _pos; the zero point
    // stands for a random point of the field with a random facing.
    ObjectControllor* AddRandPosInitIncomeObject(engine::Vector3 _pos, CharacterState _state);
    void SetGameSpeed(float _speed);
    // Summons _num (1 to 4) new units of the current era in two batches; outside fever time each batch is
    // taken from the barracks stock.
    void AddRandPosInitObject(int _num);
    void SetBattleGameSpeed();
    [[nodiscard]] bool IsAllDead() const;
    [[nodiscard]] bool IsOneTeamAllDead() const;

    // --- battle spawning routines (started on the hub; each ends by itself once its battle is over) ---
    engine::Routine BattleObjectCol(int i, AI_Type _aiType, Orvanta _orvanta, int _num);
    engine::Routine BattleObjectCol(int i, AI_Type _aiType, Orvanta _orvanta, float _xPos, float _yPos, float _minTime,
                                    float _maxtime, int _num, bool _Link);
    engine::Routine BattleObjectCol(int i, AI_Type _aiType, Orvanta _orvanta, float _xPos, float _yPos, int _arrayXNum);
    engine::Routine BattleObjectEnemyCol(AI_Type _aiType, Orvanta _orvanta, int _num);
    engine::Routine BattleObjectEnemyCol(int i, AI_Type _aiType, Orvanta _orvanta, int _num);
    engine::Routine BattleObjectEnemyCol(int i, AI_Type _aiType, Orvanta _orvanta, int _num, float _xPos,
                                         float _minTime, float _maxtime);
    engine::Routine BattleSpecialObjectEnemyCol(int i, AI_Type _aiType, Orvanta _orvanta, int _num,
                                                engine::Vector2 _selectPos);
    // Rows of barricades and of training dolls of random kind, four a frame from the enemy's end (i is not read).
    engine::Routine BattleBariObjectEnemyCol(int i, AI_Type _aiType, Orvanta _orvanta, int _num);
    engine::Routine BattleDpsObjectEnemyCol(int i, AI_Type _aiType, Orvanta _orvanta, int _num);
    engine::Routine AddHeroCol(ObjectAllyHeroName _heroName, int _heroNum);
    engine::Routine AddEnemyHeroCol(ObjectAllyHeroName _heroName, int _heroNum);
    void SummonMonster(int _idx, Orvanta _orvanta, int _num);
    void SummonMonster(int _idx, Orvanta _orvanta, int _num, float _xPos, float _minTime, float _maxtime);
    // Entry points next to a random live unit of the player's or the opponent's side; zero when there is none.
    [[nodiscard]] engine::Vector2 GetHeroNewPos() const;
    [[nodiscard]] engine::Vector2 GetEnemyHeroNewPos() const;

    // --- legend heroes in battle: entries, the per-hero timers of the record, the heroes' specials ---
    void AddHeroObject(ObjectAllyHeroName _heroName, int _heroNum);
    void AddHeroEnemyObject(ObjectAllyHeroName _heroName);
    [[nodiscard]] static int GetHeroSaveRealIdx(int _modelNum) { return _modelNum; }
    // The hero's record; null for an index outside the list.
    [[nodiscard]] LegendHeroInfoData* LegendHero(ObjectAllyHeroName _heroName) const;
    [[nodiscard]] float GetLegnedHeroTimer(ObjectAllyHeroName _heroName) const;
    void SetLegnedHeroTimer(ObjectAllyHeroName _heroName, float _timer);
    void MinusLegnedHeroTimer(ObjectAllyHeroName _heroName, float _timer);
    [[nodiscard]] float GetLegnedHeroReCoolTimer(ObjectAllyHeroName _heroName) const;
    void SetLegnedHeroReCoolTimer(ObjectAllyHeroName _heroName, float _timer);
    void MinusLegnedHeroReCoolTimer(ObjectAllyHeroName _heroName, float _timer);
    // On-field seconds and re-cool seconds of a summon at hero level _level.
    [[nodiscard]] float HeroFieldTime(int _level) const;
    [[nodiscard]] float HeroReCoolTime(int _level) const;
    void HeroResurrectionSummon(float _heroXPos);
    std::shared_ptr<ObjectAllyBattleState> GetResurrectionIdx();
    void HeroAllyLegendSummon(float _heroXPos, AI_Type _aI_Type);
    // (era, kind) of a legend-grade unit for the player's or the opponent's side; (-1, -1) for none.
    [[nodiscard]] std::pair<int, int> GetLegendUnitIdx() const;
    [[nodiscard]] std::pair<int, int> GetEnemyLegendUnitIdx() const;
    // The battle map's far end (x) and a random height of the spawn band.
    [[nodiscard]] float BattleMapEnd() const;
    [[nodiscard]] float EdgeX(AI_Type _side) const;
    [[nodiscard]] static float BattleBandY();
    // Counts the battles of a scene: each result raises it, so a routine of an ended battle never acts in the
    // next one, however long it waited.
    int battleRound = 0;
    // Whether soldier _idx of kind _kind fell earlier in this battle (its kept HP is 0 or less).
    [[nodiscard]] bool IsBattleHpRecordEmpty(int _kind, int _idx) const;
    // The battle controller of the scene has reported the end of its battle.
    [[nodiscard]] bool IsBattleOver() const;
    // Refreshes the heads-up display of the scene, when it has one.
    void RefreshHud();

    // --- currencies: unbounded amounts kept as decimal text in the record ---
    void AddGoldDiaStone(ItemKind _kind, const engine::BigInt& _num);
    void AddGoldDiaStone(ItemKind _kind, const engine::BigInt& _num, float _time);
    engine::Routine AddGoldDiaStoneCol(ItemKind _kind, engine::BigInt _num, float _time);
    void SetGoldDiaStone(ItemKind _kind, const engine::BigInt& _num);
    // A negative amount is refused: a spend must never add.
    bool UseGoldDiaStone(ItemKind _kind, const engine::BigInt& _num);
    [[nodiscard]] bool HaveGoldDiaStone(ItemKind _kind, const engine::BigInt& _num) const;
    // The balance of a kind (0 for another kind value).
    [[nodiscard]] engine::BigInt GetGoldDiaStone(ItemKind _kind) const;

    // --- battle items (capped at 9999) and owned items (era pieces 0..10, relics capped at 9999) ---
    void AddItem(UseItemKind _kind, int _num);
    void SetItem(UseItemKind _kind, int _num);
    bool UseItem(UseItemKind _kind, int _num);
    [[nodiscard]] bool HaveItem(UseItemKind _kind) const;
    void AddItem(HaveItemKind _kind, int _num);
    void SetItem(HaveItemKind _kind, int _num);
    bool UseItem(HaveItemKind _kind, int _num);
    [[nodiscard]] bool HaveItem(HaveItemKind _kind) const;
    // The four tutorial freebies of the level tabs are all spent (rune and relic freebies do not count); the
    // store's x10 and x100 buttons wait for it.
    [[nodiscard]] bool IsTutorialBonusConsume() const;

    // --- number texts ---
    [[nodiscard]] static std::string AddingCommaToNumber(long _num);
    [[nodiscard]] static std::string AddingCommaToNumber(int _num);
    [[nodiscard]] static std::string AddingCommaToNumber(const engine::BigInt& _num);
    // What stands between a number and the counting word after it ("5 pcs"): nothing in the languages that
    // write them together ("5개"), a space in the others.
    [[nodiscard]] const char* NumberWordGap() const;

    // --- era and stage ---
    Orvanta GetOrvanta() const;
    int GetOrvantaNum() const;
    std::shared_ptr<OrvantaInfoData> GetOrvantaMaxData() const;
    std::shared_ptr<OrvantaInfoData> GetOrvantaCurData() const;
    std::string GetOrvantaName() const;
    int GetOrvantaTowerMaxNum() const;
    int GetCurBagicStageNum(int _devideNum) const;
    using DataManagerRules::GetCurBagicStageNum;
    bool OrvantaChange(int _num, const std::string& _state);
    PvpRatingType GetPvpRating(int _amount);

    // --- era pieces of the highest era reached ---
    int GetOrvanltaPieceConsumeStone(int _idx) const;
    void SetOrvanltaPieceWaitTime(int _idx);
    int GetOrvanltaPieceWaitTime() const;
    int GetOrvanltaPieceComsumeDia(int _idx) const;
    void UpdateMinusOrvanltaPieceWaitTime();
    void ComplateOrvanltaPiece(int _idx);

    // --- roster and capacities ---
    int GetOrvantaCharactorNum(Orvanta _orvanta) const;
    int GetOrvantaCharactorListCount(Orvanta _orvanta) const;
    int GetOrvantaCharactorEnemyNum(Orvanta _orvanta) const;
    std::shared_ptr<CharactorInfoData> GetOrvantaCharactorList(int _idx, Orvanta _orvanta) const;
    std::shared_ptr<CharactorInfoData> GetOrvantaCharactorEnemyList(int _idx, Orvanta _orvanta) const;
    int GetHaveCharactor(Orvanta _orvanta) const;
    int GetHaveCharactor(int _idx, Orvanta _orvanta) const;
    bool GetOrvantaCharactorMargeLock(int _idx, Orvanta _orvanta) const;
    void SetOrvantaCharactorMargeAble(int _idx, bool _able, Orvanta _orvanta);
    void SetOrvantaCharactorMargeSwitching(int _idx, Orvanta _orvanta);
    int GetHaveBarracksCharactor() const;
    int GetMaxBarracksCharactor() const;
    int GetMaxCharactor() const;
    int QuestAddBarrack() const;
    int QuestAddSoldiersHave() const;
    // Era-store upgrades: the saved level of the current era and the value at a level (-1: the saved one).
    float GetOrvantaUpgradeAmount(StoreOrvantaContentType _idx) const;
    float GetOrvantaUpgradeCalData(StoreOrvantaContentType _idx, int _upgradeNum) const;

    // The current scene's controller while it lives and runs the current stage.
    [[nodiscard]] SceneController* CurrentController() const;
    // The field events of the living current controller, if it takes them.
    [[nodiscard]] FieldEvents* Field() const;
    // Raised after every change of a currency balance or of the roster; the HUD listens.
    engine::Signal<> walletChanged;

    // --- game service: sign-in at scene start, the achievements the hub checks ---
    void GameServiceLogin();
    // The minute check on the main screen: collect-all of the current era, play time, the Modern roster.
    void SetArchievement();
    // At a boss-mode win and at each stage step of a normal battle.
    void SetBossWinArchievement();
    void SetStageClearArchievement();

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
    // The controller found at the last scene start; the five references above name it by its kind.
    engine::Ref<SceneController> sceneController;
    engine::Ref<RewardVideoManager> rewardVideoManager;
    engine::Ref<BannerAdsManager> bannerAdsManager;
    engine::Ref<AltAdsManager> altAdsManager;
    engine::Ref<GameServiceManager> gameServiceManager;
    engine::Ref<SoundManager> soundManager;
    engine::Ref<BillBoardManager> billBoardManager;
    engine::Ref<ObjectManager> objectManager;
    engine::Ref<SpriteManager> spriteManager;
    engine::Ref<HeadsUpDisplay> uiManager;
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
    // The acknowledged tier is taken from the record once per run, not again at every scene.
    bool pvpRatingCurrentSet = false;
    Orvanta pvpEnemyOrvanta = Orvanta::Stone;
    bool showLogo = false;
    bool gamePlaying = false;
    int playCount = 0;
    float gameSpeed = 0;
    std::string nextStage;
    int bossChallengeNum = 0;
    bool bossChallengeAble = true;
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
    // The face ChangeFont last gave every text.
    std::string mSceneFont;
};
