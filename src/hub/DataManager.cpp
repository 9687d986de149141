/*
 * Runs the hub's start-up, works out the screen measures, finds the managers, and handles era and
 * rating lookups and the shutdown. Init drives the sequence: the player record comes first, then
 * the language, the tables, the scene values and last the managers. The record and phoneLanguage
 * are the shared state, and the later steps read both. Most steps keep what an earlier call has
 * already set up, so a repeated call fills in only what is still empty.
 */
#include "hub/DataManager.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/util/Log.h"
#include "shell/HeadsUpDisplay.h"
#include "objects/BillBoardManager.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "services/AltAdsManager.h"
#include "services/BannerAdsManager.h"
#include "services/GameServiceManager.h"
#include "services/RewardVideoManager.h"
#include "shell/AutoSave.h"
#include "shell/LoadingManager.h"
#include "shell/SaveNotice.h"
#include "shell/SoundManager.h"
#include "shell/SpriteManager.h"

// Both are defined here because the header only forward-declares SavePlayerData, and destroying
// the unique_ptr that holds it needs the complete type.
DataManager::DataManager() = default;
DataManager::~DataManager() = default;

// The order matters. SetStoreDifferenceInit and EtcInit dereference the record without a check,
// ParsingExcelData picks the texts by phoneLanguage, and InitManager reads it to decide on the
// alternative ads.
void DataManager::Init() {
    storeType = StoreBuildType::google;
    SetCameraVeiwPosition();
    LoadPlayerData();
    autosave::Install();
    savenotice::Install();
    SetStoreDifferenceInit();
    ParsingExcelData();
    EtcInit();
    InitManager();
}

// The bounds are exclusive, so an exact 3:2 screen (1.5) gets 6.1 and not 6.5. 4:3 (1.33) gives
// 6.5, 16:10 (1.6) gives 5.7, and 16:9 (1.78) keeps the current size.
float DataManager::CameraSizeForAspect(float _aspect, float _currentSize) {
    if (_aspect < 1.5f) return 6.5f;
    if (_aspect < 1.58f) return 6.1f;
    if (_aspect < 1.7f) return 5.7f;
    return _currentSize;
}

void DataManager::SetCameraVeiwPosition() {
    engine::Camera* camera = engine::Camera::main();
    const float width = static_cast<float>(engine::Screen::width);
    const float height = static_cast<float>(engine::Screen::height);
    // A degenerate screen keeps the scene's size rather than dividing by zero.
    if (!camera || height <= 0) return;
    camera->orthographicSize = CameraSizeForAspect(width / height, camera->orthographicSize);
}

void DataManager::LoadPlayerData() {
    // Loading again would replace the record in memory and drop changes not yet saved.
    if (savePlayerData) return;
    savePlayerData = std::make_unique<SavePlayerData>();
    savePlayerData->Load();
}

// A language already kept in the record wins over the device's, so changing the device language
// later has no effect here. The record must be loaded.
void DataManager::SetStoreDifferenceInit() {
    if (savePlayerData->initPhoneLanguage) {
        phoneLanguage = static_cast<PhoneLanguage>(savePlayerData->initPhoneLanguageType);
        return;
    }
    // First run: the device decides once and the record remembers it (stored at the next save).
    // The platform's language codes are the values of PhoneLanguage; anything unknown is already English.
    phoneLanguage = static_cast<PhoneLanguage>(engine::PlatformInfo::deviceLanguage());
    savePlayerData->initPhoneLanguageType = static_cast<int32_t>(phoneLanguage);
    savePlayerData->initPhoneLanguage = true;
}

void DataManager::ParsingExcelData() {
    SetOrvantaParsing();
    SetLocalParsing(phoneLanguage);
    // Asked only after both loads, since a table not yet loaded would count as absent.
    const std::vector<std::string> missing = MissingTableLines();
    if (missing.empty()) {
        WriteLog("모든 엑셀데이터 로딩 성공★", 0.1f);
        return;
    }
    for (const std::string& line : missing)
        WriteLog(line, 0.1f);
}

void DataManager::EtcInit() {
    const bool pastLoading = stageCurrent == StageCurrent::PlayMain || stageCurrent == StageCurrent::PlayBattle ||
                             stageCurrent == StageCurrent::PlayBattleTest || stageCurrent == StageCurrent::PlayIncome;
    if (pastLoading) {
        // Starts whichever of the tick and the daily check is not running (once per run in practice).
        StartTimedRoutines();
        summmonWaveMonsterList = {};
        summmonWaveTowerList = {};
    }
    engine::Screen::landscape = true;
    mapDevide = (stageCurrent == StageCurrent::PlayBattle || stageCurrent == StageCurrent::PlayBattleTest) ? 320 : 1280;

    const float width = static_cast<float>(engine::Screen::width);
    const float height = static_cast<float>(engine::Screen::height);
    // Scale against a 1280x720 layout: 1920x1080 gives 1.5 on both axes.
    screenScale = engine::Vector2(width / 1280.0f, height / 720.0f);
    screenOrtho = height > 0 ? width / height : 0.0f;
    // The smaller factor lets content fit both ways: 1600x720 scales by 1.25 and 1.0, so 1.0 is
    // used.
    screenselectScale = std::min(screenScale.x, screenScale.y);
    // These points are pixels divided by 100. At 1280x720 the centre is (6.4, 3.6), the left
    // bottom (1.28, 1.8) and the right top (11.52, 5.4).
    centerPos = engine::Vector2(width / 200.0f, height / 200.0f);
    leftBottomPos = engine::Vector2(width / 100.0f * 0.1f, height / 100.0f * 0.25f);
    rightTopPos = engine::Vector2(width / 100.0f * 0.9f, height / 100.0f * 0.75f);
    engine::Screen::keepAwake = true;

    if (!pvpRatingCurrentSet) {
        pvpRatingCurrent = GetPvpRating(0);
        pvpRatingCurrentSet = true;
    }
    const int era = GetOrvantaNum();
    const auto& eras = savePlayerData->orvantaList;
    // An era outside the list leaves this null, so users of GetOrvantaCurData must expect null.
    mCurOrvantaInfoData = (era >= 0 && era < static_cast<int>(eras.size())) ? eras[era] : nullptr;
}

void DataManager::InitManager() {
    engine::GameObject* wd = engine::GameObject::FindWithTag("WD");
    if (!loadingManager && wd) {
        loadingManager = wd->GetComponent<LoadingManager>();
        if (loadingManager) loadingManager->Init();
    }
    // The language must be settled by now. When neither condition holds the pointer stays empty,
    // and EndManager and OnDisable test it for that reason.
    if (!altAdsManager && (phoneLanguage == PhoneLanguage::Chinese || !engine::PlatformInfo::installedFromStore())) {
        altAdsManager = AltAdsManager::Instance();
        altAdsManager->Init();
    }
    if (!bannerAdsManager) {
        bannerAdsManager = BannerAdsManager::Instance();
        bannerAdsManager->Init();
    }
    if (!rewardVideoManager) {
        rewardVideoManager = RewardVideoManager::Instance();
        rewardVideoManager->Init();
    }
    if (!gameServiceManager) {
        gameServiceManager = GameServiceManager::Instance();
        gameServiceManager->Init();
    }
    // The managers above come from their own Instance calls, but the rest are components of the
    // tagged object and stay as they are without it.
    if (!wd) return;
    if (!soundManager) soundManager = wd->GetComponent<SoundManager>();
    if (!billBoardManager) billBoardManager = wd->GetComponent<BillBoardManager>();
    if (!mapSelecter) mapSelecter = wd->GetComponent<MapSelecter>();
    if (!objectManager) objectManager = wd->GetComponent<ObjectManager>();
    if (!spriteManager) spriteManager = wd->GetComponent<SpriteManager>();
    if (!uiManager) {
        uiManager = wd->GetComponent<HeadsUpDisplay>();
        if (uiManager) uiManager->Init();
    }
    if (!pickingObject) pickingObject = wd->GetComponent<PickingObject>();
}

void DataManager::EndManager() {
    // Saved first, before the managers' IsDone calls.
    if (savePlayerData) savePlayerData->Save();
    RewardVideoManager::IsDone();
    BannerAdsManager::IsDone();
    GameServiceManager::IsDone();
    if (altAdsManager) AltAdsManager::IsDone();
}

void DataManager::Quit() { engine::PlatformInfo::Quit(); }

void DataManager::OnDisable() {
    if (mTimeCount) {
        StopRoutine(mTimeCount);
        // Emptying the handle keeps a second call from stopping the same routine again.
        mTimeCount.reset();
    }
    if (cameraCol) {
        StopRoutine(cameraCol);
        cameraCol.reset();
    }
    if (altAdsManager) altAdsManager->Clear();
}

// --- era and rating ---

Orvanta DataManager::GetOrvanta() const {
    return savePlayerData ? static_cast<Orvanta>(savePlayerData->orvanta) : Orvanta::Stone;
}

int DataManager::GetOrvantaNum() const { return static_cast<int>(GetOrvanta()); }

std::shared_ptr<OrvantaInfoData> DataManager::GetOrvantaCurData() const { return mCurOrvantaInfoData; }

// Tier for the saved points plus _amount, without storing the sum: 1450 saved and 100 added gives
// 1550, Silver. With no record the saved part counts as 0.
PvpRatingType DataManager::GetPvpRating(int _amount) {
    const int points = (savePlayerData ? savePlayerData->pvpRating : 0) + _amount;
    // Only a negative sum is an error, such as 20 saved with -50; it is logged and falls back to
    // the lowest tier.
    if (points < 0) {
        SetLogText("레이팅 에러!!");
        return PvpRatingType::Bronze;
    }
    // Each limit belongs to the tier above it: 1499 is Bronze, 1500 is Silver. The checks must
    // stay in ascending order, because the first match returns.
    if (points < 1500) return PvpRatingType::Bronze;
    if (points < 2500) return PvpRatingType::Silver;
    if (points < 4800) return PvpRatingType::Gold;
    if (points < 7500) return PvpRatingType::Platinum;
    if (points < 10000) return PvpRatingType::Diamond;
    if (points < 15000) return PvpRatingType::Master;
    return PvpRatingType::Challenger;
}

// --- timed routines ---

engine::Routine DataManager::OneSecondUpdate() { return OneSecondTick(); }

engine::Routine DataManager::EndOfSeasonPvpCheck() { return SeasonCheckRoutine(); }
