/*
 * Follows the hub from the first scene start to quit, using registered scenes and engine frames.
 * Boot sets the stage on the singleton, loads a scene and runs one frame, so that the scene's
 * WorldSetting starts the hub; the tests then read the hub's fields or count log lines.
 * Singletons, screen size, device language and the default store are shared by the whole process,
 * so the fixture sets or resets them around each test. NewRun imitates a restart within one test,
 * with only the store folder carried over.
 */
#include <cstdlib>
#include "HubTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/render/Fonts.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "hub/DataManager.h"
#include "hub/WorldSetting.h"
#include "mainscreen/UIManager.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"
#include "save/SavePlayerData.h"
#include "services/AltAdsManager.h"
#include "services/BannerAdsManager.h"
#include "services/GameServiceManager.h"
#include "services/RewardVideoManager.h"
#include "shell/LoadingManager.h"
#include "shell/SoundManager.h"

using engine::GameObject;
using engine::SceneManager;
using hubtest::LogCapture;

namespace {

// Has no behaviour of its own, so the first two tests see only what SingletonBase does on
// creation, lookup and removal.
class TestManager : public SingletonBase<TestManager> {};

// Boots the real hub in scenes built here: each holds a boot object and, unless told otherwise, a "WD" object.
class HubLifecycleTest : public ::testing::Test {
protected:
    // Application state and the default store outlive a test, so both are dropped before the store
    // is pointed at this test's folder. 1280 x 720 is the size at which the hub's screen scale is
    // 1 in both directions.
    void SetUp() override {
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        engine::KeyValueStore::SetDataFolder(store.path.string());
        engine::DataAssets::SetRoot(hubtest::FixtureData().string());
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        SetDevice(PhoneLanguage::Korea, true);
        RegisterScenes();
    }
    // Also called by NewRun after its Application::Reset.
    static void RegisterScenes() {
        RegisterScene("WithWD", true);
        RegisterScene("NoWD", false);
        SceneManager::RegisterScene("Empty", [] {});
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        engine::PlatformInfo::ResetDeviceLanguage();
        engine::PlatformInfo::SetInstalledFromStore(true);
    }
    static void SetDevice(PhoneLanguage _language, bool _fromStore) {
        engine::PlatformInfo::SetDeviceLanguage(static_cast<int>(_language));
        engine::PlatformInfo::SetInstalledFromStore(_fromStore);
    }
    static void RegisterScene(const std::string& _name, bool _withWD) {
        // The flag is captured by value because the lambda runs at each load of the scene, after
        // this function has returned.
        SceneManager::RegisterScene(_name, [_withWD] {
            // "WD" and its components are built before the boot object, so they already exist when
            // WorldSetting starts the hub and the hub looks for them.
            if (_withWD) {
                auto* wd = new GameObject("WD");
                wd->tag = "WD";
                wd->AddComponent<LoadingManager>();
                wd->AddComponent<SoundManager>();
                wd->AddComponent<ObjectManager>();
                wd->AddComponent<UIManager>();
                wd->AddComponent<PickingObject>();
            }
            auto* boot = new GameObject("WorldSetting");
            boot->AddComponent<WorldSetting>();
        });
    }
    // A scene start with the scene state the scene changer would have set.
    DataManager* Boot(StageCurrent _stage, const std::string& _scene = "WithWD") {
        // Instance creates the hub if there is none yet, so the stage is in place before the
        // scene's objects start and read it.
        DataManager::Instance()->stageCurrent = _stage;
        EXPECT_TRUE(SceneManager::LoadScene(_scene));
        // One frame only: tests that wait for a delayed routine run further frames themselves.
        engine::Application::RunFrame();
        return DataManager::Instance();
    }
    // A new run: everything of the old one is gone except the store on disk.
    void NewRun() {
        // The device language and install source stay as they were, so a test that wants a
        // different device calls SetDevice after this.
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        RegisterScenes();
    }
    // Lives as long as the fixture, so several runs in one test share the folder, and it is
    // deleted only after TearDown has closed the store.
    hubtest::TempDir store;
};

TEST_F(HubLifecycleTest, SingletonIsOneObjectNamedAfterItsTypeKeptAcrossLoads) {
    EXPECT_FALSE(TestManager::IsAble());
    EXPECT_FALSE(TestManager::IsAble()); // asking never creates
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(TestManager::IsAble());
    EXPECT_EQ(first->gameObject()->name, "TestManager");
    EXPECT_EQ(TestManager::Instance(), first);
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
    engine::Application::RunFrame();
    EXPECT_EQ(TestManager::Instance(), first);

    LogCapture log;
    // The removal counts at once: IsAble is false in the same frame and still false after the next
    // one. Only the Instance call further down makes the singleton again.
    TestManager::IsDone();
    EXPECT_EQ(log.Count("매니저급 클래스 삭제: TestManager"), 1);
    EXPECT_FALSE(TestManager::IsAble());
    engine::Application::RunFrame();
    EXPECT_FALSE(TestManager::IsAble());
    EXPECT_TRUE(TestManager::Instance() != nullptr);
    EXPECT_TRUE(TestManager::IsAble());
}

TEST_F(HubLifecycleTest, DoneOnAnAbsentSingletonCreatesThenDestroysIt) {
    LogCapture log;
    TestManager::IsDone();
    // The removal line is the proof that an object was made, since IsAble would also be false if
    // IsDone had done nothing.
    EXPECT_EQ(log.Count("매니저급 클래스 삭제: TestManager"), 1);
    EXPECT_FALSE(TestManager::IsAble());
}

TEST_F(HubLifecycleTest, BootLogsStartsTheHubAndSetsTheFrameRate) {
    // Starts from another value, so that reading 60 afterwards shows that the boot set it.
    engine::Time::targetFrameRate = 30;
    LogCapture log;
    DataManager* hub = Boot(StageCurrent::Main);
    EXPECT_EQ(log.Count("월드 초기화"), 1);
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    EXPECT_EQ(hub->storeType, StoreBuildType::google);
    ASSERT_TRUE(hub->savePlayerData);
    EXPECT_TRUE(hub->savePlayerData->IsComplete());
    EXPECT_TRUE(hub->MissingTableLines().empty());
    EXPECT_EQ(hub->gameObject()->name, "DataManager");

    // A second scene start keeps the hub and its record.
    SavePlayerData* record = hub->savePlayerData.get();
    DataManager* again = Boot(StageCurrent::PlayMain);
    EXPECT_EQ(again, hub);
    // Compared by address, so a second start that built an equal record in place of the first
    // would fail here.
    EXPECT_EQ(again->savePlayerData.get(), record);
}

TEST_F(HubLifecycleTest, ScreenMetricsAndMapDivisionPerScene) {
    DataManager* hub = Boot(StageCurrent::PlayMain);
    EXPECT_FLOAT_EQ(hub->screenScale.x, 1.0f);
    EXPECT_FLOAT_EQ(hub->screenScale.y, 1.0f);
    EXPECT_FLOAT_EQ(hub->screenselectScale, 1.0f);
    // These positions are pixels divided by 100. The centre is 640 and 360 pixels; the lower left
    // point lies at 10 % of the width and 25 % of the height, the upper right one at 90 % and 75
    // %.
    EXPECT_FLOAT_EQ(hub->centerPos.x, 6.4f);
    EXPECT_FLOAT_EQ(hub->centerPos.y, 3.6f);
    EXPECT_FLOAT_EQ(hub->leftBottomPos.x, 1.28f);
    EXPECT_FLOAT_EQ(hub->leftBottomPos.y, 1.8f);
    EXPECT_FLOAT_EQ(hub->rightTopPos.x, 11.52f);
    EXPECT_FLOAT_EQ(hub->rightTopPos.y, 5.4f);
    EXPECT_EQ(hub->mapDevide, 1280);
    EXPECT_TRUE(engine::Screen::keepAwake);
    EXPECT_TRUE(engine::Screen::landscape);

    engine::Screen::width = 2400;
    engine::Screen::height = 1080;
    Boot(StageCurrent::PlayBattle);
    // 2400 / 1280 = 1.875 and 1080 / 720 = 1.5. screenselectScale is 1.5 here, the vertical scale,
    // which is also the smaller one.
    EXPECT_FLOAT_EQ(hub->screenScale.x, 1.875f);
    EXPECT_FLOAT_EQ(hub->screenScale.y, 1.5f);
    EXPECT_FLOAT_EQ(hub->screenselectScale, 1.5f);
    EXPECT_FLOAT_EQ(hub->screenOrtho, 2400.0f / 1080.0f);
    EXPECT_EQ(hub->mapDevide, 320);

    struct Case {
        StageCurrent stage;
        int devide;
    };
    // The two battle stages give 320 and the others 1280. A battle stage comes first, so the next
    // case also shows that the value returns from 320 to 1280.
    for (Case c : {Case{StageCurrent::PlayBattleTest, 320}, Case{StageCurrent::PlayIncome, 1280},
                   Case{StageCurrent::Main, 1280}}) {
        Boot(c.stage);
        EXPECT_EQ(hub->mapDevide, c.devide) << static_cast<int>(c.stage);
    }
}

TEST_F(HubLifecycleTest, TimersStartOnlyAtTheFirstStartPastLoading) {
    DataManager* hub = Boot(StageCurrent::Main);
    EXPECT_FALSE(hub->mTimeCount);
    Boot(StageCurrent::Loading);
    EXPECT_FALSE(hub->mTimeCount);

    // A leftover entry, which has to be gone after the first start past loading.
    hub->summmonWaveMonsterList.push_back({1, 0.5f});
    Boot(StageCurrent::PlayMain);
    ASSERT_TRUE(hub->mTimeCount);
    EXPECT_TRUE(hub->summmonWaveMonsterList.empty());
    // A copy of the handle is kept so that this very routine can be asked about later. Equal
    // handles and a running routine together show that the next start neither replaced nor stopped
    // it.
    const engine::RoutineHandle first = hub->mTimeCount;
    engine::Application::RunFrames(3);
    EXPECT_TRUE(first.IsRunning());

    Boot(StageCurrent::PlayBattle);
    EXPECT_TRUE(hub->mTimeCount == first);
    EXPECT_TRUE(first.IsRunning());
}

TEST_F(HubLifecycleTest, OneSecondTickRunsOnRealTime) {
    DataManager* hub = Boot(StageCurrent::PlayMain);
    hub->rewardWaitTime = 5;
    engine::Time::timeScale = 0; // battle speed does not slow the tick
    // Two seconds at 60 frames each plus a margin of 5 frames, so the counter falls from 5 to 3. A
    // tick on game time would leave it at 5, because timeScale is 0.
    engine::Application::RunFrames(60 * 2 + 5);
    engine::Time::timeScale = 1;
    EXPECT_EQ(hub->rewardWaitTime, 3);
}

TEST_F(HubLifecycleTest, FirstRunTakesTheDeviceLanguageLaterRunsTheRecord) {
    SetDevice(PhoneLanguage::Japanese, true);
    DataManager* hub = Boot(StageCurrent::Main);
    EXPECT_EQ(hub->phoneLanguage, PhoneLanguage::Japanese);
    EXPECT_TRUE(hub->savePlayerData->initPhoneLanguage);
    EXPECT_EQ(hub->savePlayerData->initPhoneLanguageType, static_cast<int32_t>(PhoneLanguage::Japanese));
    // The text comes from the Japanese fixture table, so the tables follow the language as well as
    // the enum value does.
    EXPECT_EQ(hub->GetLocalStringData(1).word, "localFile jp 0");
    engine::Application::Pause(true); // the record reaches the store

    NewRun();
    SetDevice(PhoneLanguage::German, true);
    hub = Boot(StageCurrent::Main);
    EXPECT_EQ(hub->phoneLanguage, PhoneLanguage::Japanese);

    NewRun();
    // Empties the store so that the next boot counts as a first run again; otherwise the recorded
    // Japanese would win over the device.
    engine::KeyValueStore::Default().DeleteAll();
    engine::KeyValueStore::Default().Flush();
    engine::KeyValueStore::CloseDefault();
    // Drops the language set by SetDevice, so that the platform's own lookup, which reads LC_ALL,
    // decides.
    engine::PlatformInfo::ResetDeviceLanguage();
    setenv("LC_ALL", "pt_BR.UTF-8", 1); // a language the game has no texts for
    hub = Boot(StageCurrent::Main);
    unsetenv("LC_ALL");
    EXPECT_EQ(hub->phoneLanguage, PhoneLanguage::English);
}

TEST_F(HubLifecycleTest, SecondAdNetworkOnlyForChineseOrOutsideAStore) {
    struct Case {
        PhoneLanguage language;
        bool fromStore;
        bool created;
    };
    const Case cases[] = {
        {PhoneLanguage::Chinese, true, true},
        {PhoneLanguage::English, true, false},
        {PhoneLanguage::Japanese, true, false},
        {PhoneLanguage::Korea, false, true},
    };
    for (const Case& c : cases) {
        // Each case needs a new run with an empty store. The language recorded by the case before
        // would otherwise override the device language, and a second ad network created earlier
        // would still be there.
        NewRun();
        engine::KeyValueStore::Default().DeleteAll();
        engine::KeyValueStore::Default().Flush();
        SetDevice(c.language, c.fromStore);
        DataManager* hub = Boot(StageCurrent::Main);
        // The index is a pointer difference, which works only because c is a reference into cases
        // and not a copy.
        const int at = static_cast<int>(&c - cases);
        EXPECT_EQ(static_cast<bool>(hub->altAdsManager), c.created) << "case " << at;
        EXPECT_EQ(AltAdsManager::IsAble(), c.created) << "case " << at;
        EXPECT_TRUE(hub->bannerAdsManager && hub->rewardVideoManager && hub->gameServiceManager);
    }
}

// The choice is not fixed for the run: English from a store creates no second network, and after a
// change to Chinese the next scene start creates it.
TEST_F(HubLifecycleTest, SecondAdNetworkIsRetestedAtEveryStart) {
    SetDevice(PhoneLanguage::English, true);
    DataManager* hub = Boot(StageCurrent::PlayMain);
    EXPECT_FALSE(hub->altAdsManager);
    hub->SetLocalParsing(PhoneLanguage::Chinese); // the language window's choice
    Boot(StageCurrent::PlayMain);
    ASSERT_TRUE(hub->altAdsManager);
    EXPECT_TRUE(hub->altAdsManager->isInitDone()); // created on the main screen
}

TEST_F(HubLifecycleTest, ServiceManagersAreCreatedOncePerRun) {
    DataManager* hub = Boot(StageCurrent::Main);
    RewardVideoManager* video = hub->rewardVideoManager.get();
    BannerAdsManager* banner = hub->bannerAdsManager.get();
    GameServiceManager* service = hub->gameServiceManager.get();
    ASSERT_TRUE(video && banner && service);
    EXPECT_TRUE(video->isInitialized() && banner->isInitialized() && service->isInitialized());
    // The scene without "WD" comes in between to show that these managers do not depend on that
    // object.
    Boot(StageCurrent::PlayMain, "NoWD");
    Boot(StageCurrent::PlayBattle);
    EXPECT_EQ(hub->rewardVideoManager.get(), video);
    EXPECT_EQ(hub->bannerAdsManager.get(), banner);
    EXPECT_EQ(hub->gameServiceManager.get(), service);
}

TEST_F(HubLifecycleTest, SceneComponentsAreFoundAgainInEveryScene) {
    DataManager* hub = Boot(StageCurrent::Main);
    ASSERT_TRUE(hub->loadingManager);
    ASSERT_TRUE(hub->uiManager);
    LoadingManager* firstLoading = hub->loadingManager.get();
    EXPECT_EQ(firstLoading->initCount(), 1);
    EXPECT_EQ(hub->uiManager->initCount(), 1);
    EXPECT_TRUE(hub->soundManager && hub->objectManager && hub->pickingObject);
    EXPECT_FALSE(hub->billBoardManager); // not on this scene's "WD"

    // Without "WD" every reference reads absent once the old scene is gone, and nothing fails.
    Boot(StageCurrent::PlayMain, "NoWD");
    EXPECT_FALSE(hub->loadingManager);
    EXPECT_FALSE(hub->uiManager);
    EXPECT_FALSE(hub->soundManager);

    Boot(StageCurrent::PlayMain);
    ASSERT_TRUE(hub->loadingManager);
    // The count is 1 again and not 2, because this scene built a new LoadingManager and the hub
    // initialised it once.
    EXPECT_EQ(hub->loadingManager->initCount(), 1);
    EXPECT_EQ(hub->uiManager->initCount(), 1);
}

TEST_F(HubLifecycleTest, LoadCheckWritesItsLineOnceWhileTheSceneIsPlaying) {
    LogCapture log;
    // Set before the boot because the delayed check looks at it when its time comes.
    DataManager::Instance()->gamePlaying = true;
    Boot(StageCurrent::PlayMain);
    EXPECT_EQ(log.Count("모든 엑셀데이터 로딩 성공★"), 0); // 0.1 s later
    // Ten frames at 60 a second take about 0.17 s, which is past the 0.1 s delay.
    engine::Application::RunFrames(10);
    EXPECT_EQ(log.Count("모든 엑셀데이터 로딩 성공★"), 1);

    // A scene that stopped playing before the delay drops the line.
    DataManager::Instance()->gamePlaying = false;
    Boot(StageCurrent::PlayMain);
    engine::Application::RunFrames(10);
    // The same capture is still running, so a count that stays at 1 means that the second start
    // added no line.
    EXPECT_EQ(log.Count("모든 엑셀데이터 로딩 성공★"), 1);
}

TEST_F(HubLifecycleTest, LoadCheckNamesTheMissingTable) {
    hubtest::TempDir data;
    hubtest::CopyFixtures(data.path);
    // The table is removed and the data root switched before the first Instance call below, so
    // this hub never reads the complete set.
    std::filesystem::remove(data.path / "tipInfo_krData.json");
    engine::DataAssets::SetRoot(data.path.string());
    LogCapture log;
    DataManager::Instance()->gamePlaying = true;
    Boot(StageCurrent::PlayMain);
    engine::Application::RunFrames(10);
    EXPECT_EQ(log.Count("[Dangerous] 팁 데이터 로딩실패"), 1);
    EXPECT_EQ(log.Count("모든 엑셀데이터 로딩 성공★"), 0);
    // Counts the lines that begin with the prefix, whichever table they name, so a false report
    // about another table fails too.
    int dangerous = 0;
    for (auto& l : log.lines)
        dangerous += l.rfind("[Dangerous] ", 0) == 0;
    EXPECT_EQ(dangerous, 1);
}

TEST_F(HubLifecycleTest, PauseSavesOnlyWhenPausing) {
    Boot(StageCurrent::PlayMain);
    LogCapture log;
    engine::Application::Pause(false);
    EXPECT_EQ(log.Count("플레이어 데이터 저장"), 0);
    engine::Application::Pause(true);
    EXPECT_EQ(log.Count("플레이어 데이터 저장"), 1);
}

TEST_F(HubLifecycleTest, QuitSavesAndReleasesTheManagersAndTheHub) {
    // Chinese makes the hub create AltAdsManager as well, whose removal line is expected below.
    SetDevice(PhoneLanguage::Chinese, true);
    DataManager* hub = Boot(StageCurrent::PlayMain);
    hub->savePlayerData->playerName = "kept";
    LogCapture log;
    // Destroys the hub, so the hub pointer must not be used after this call.
    engine::Application::Quit();
    EXPECT_EQ(log.Count("플레이어 데이터 저장"), 1);
    for (const char* name :
         {"RewardVideoManager", "BannerAdsManager", "GameServiceManager", "AltAdsManager", "DataManager"})
        EXPECT_EQ(log.Count(std::string("매니저급 클래스 삭제: ") + name), 1) << name;
    EXPECT_FALSE(DataManager::IsAble());
    EXPECT_FALSE(RewardVideoManager::IsAble());

    NewRun();
    SavePlayerData reread;
    // Reads through a store reopened from disk, so the name is found only if quitting really wrote
    // it there.
    reread.Load();
    EXPECT_EQ(reread.playerName, "kept");
}

TEST_F(HubLifecycleTest, QuitOrPauseWithoutAHubDoNothing) {
    WorldSetting setting; // not on an object: its Awake never runs
    LogCapture log;
    // The handlers have to look for the hub without creating it. A plain Instance call in them
    // would make IsAble true below.
    setting.OnApplicationQuit();
    setting.OnApplicationPause(true);
    EXPECT_FALSE(DataManager::IsAble());
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
