#include "hub/flow/FlowFixture.h"
#include <optional>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/ui/Text.h"
#include "mainscreen/PlayStateManager.h"
#include "services/AdScreen.h"
#include "services/AltAdsManager.h"
#include "services/BannerAdsManager.h"
#include "services/LanguageConvertAds.h"
#include "services/RewardVideoManager.h"
#include "shell/ExceptionWindow.h"

using flowtest::FlowTest;

namespace {

class AdFrontTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The shipped texts: the wait message is made of them.
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
        ResetNetworks();
    }
    // A fresh run of the game on a new record.
    static void NewRun() {
        engine::Application::Reset();
        engine::KeyValueStore::Default().DeleteAll();
        engine::KeyValueStore::Default().Flush();
        content::RegisterScenes();
        ResetNetworks();
    }
    // Every stand-in network down, short placeholders.
    static void ResetNetworks() {
        engine::Ads::Reset();
        engine::Ads::SetShowSeconds(0.5f);
    }
    void TearDown() override {
        engine::Ads::Reset();
        FlowTest::TearDown();
    }
    // The main screen with the network time known.
    DataManager* Main(PhoneLanguage _language = PhoneLanguage::Korea, bool _fromStore = true) {
        engine::PlatformInfo::SetDeviceLanguage(static_cast<int>(_language));
        engine::PlatformInfo::SetInstalledFromStore(_fromStore);
        // Twice on a new hub: its one-second tick starts with a start-up past the loading scene.
        const bool fresh = !DataManager::IsAble();
        DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
        if (fresh) hub = Enter("PlayMainState", StageCurrent::PlayMain);
        // What the main screen's controller does as it comes up.
        if (AltAdsManager* alt = hub->altAdsManager.get()) alt->Init();
        hub->serverTimeInit = true;
        return hub;
    }
    static RewardVideoManager* Front() { return Hub()->rewardVideoManager.get(); }
    static void Frames(int _n) {
        for (int i = 0; i < _n; ++i)
            engine::Application::RunFrame();
    }
    // Until the placeholder has gone (its result is reported in that frame).
    static void WatchToTheEnd() {
        // The banner network shows a frame after it was asked.
        Frames(2);
        RunUntil([] { return !engine::Ads::isShowing(); }, 300);
        Frames(2);
    }
    static std::string MessageText() {
        PlayStateManager* play = Hub()->playStateManager.get();
        ExceptionWindow* w = play ? play->exceptionWindow.get() : nullptr;
        if (!w || !w->gameObject()->activeSelf() || !w->titleText) return "";
        return w->titleText->text;
    }
};

TEST_F(AdFrontTest, ARequestIsTakenOnlyWithTimeKnownNoVideoUnderWayAndTheWaitOver) {
    struct Case {
        bool timeKnown, playing;
        int wait;
        bool taken, message;
    };
    const Case cases[] = {
        {false, false, 0, false, false}, {true, true, 0, false, false},  {true, false, 20, false, true},
        {true, false, 0, true, false},   {true, false, -1, true, false},
    };
    DataManager* hub = Main();
    for (const Case& c : cases) {
        const int at = static_cast<int>(&c - cases);
        if (PlayStateManager* play = hub->playStateManager.get()) play->exceptionWindow->Close();
        engine::Ads::Close();
        hub->serverTimeInit = c.timeKnown;
        hub->isRewardVideoPlaying = c.playing;
        hub->rewardWaitTime = c.wait;
        int paid = 0;
        EXPECT_EQ(Front()->ShowAds([&paid] { ++paid; }), c.taken) << at;
        EXPECT_EQ(engine::Ads::isShowing(), c.taken) << at;
        EXPECT_EQ(Front()->IsShowAdsAble(), false) << at;
        if (c.taken) {
            EXPECT_EQ(hub->rewardWaitTime, 30) << at;
            EXPECT_EQ(engine::Ads::showingNetwork(), RewardVideoManager::kNetwork) << at;
        } else {
            EXPECT_EQ(hub->rewardWaitTime, c.wait) << at;
        }
        const std::string message = MessageText();
        EXPECT_EQ(!message.empty(), c.message) << at;
        if (c.message) {
            EXPECT_NE(message.find(": 20"), std::string::npos) << message;
        }
    }
}

TEST_F(AdFrontTest, OneVideoAtATimePaysOnceAndTheWaitRunsDownInRealSeconds) {
    DataManager* hub = Main();
    int first = 0, second = 0;
    EXPECT_TRUE(Front()->ShowAds([&first] { ++first; }));
    // The same frame: dropped without a word.
    EXPECT_FALSE(Front()->ShowAds([&second] { ++second; }));
    EXPECT_TRUE(MessageText().empty());
    WatchToTheEnd();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(hub->isRewardVideoPlaying);
    // A stray completion later pays nothing more.
    Front()->YeaaReeeWaaard();
    Front()->OnAdsShowResultCallBack(engine::AdResult::Completed, 1);
    EXPECT_EQ(first, 1);
    // Ten seconds after the request the message shows the seconds left and nothing starts.
    const int waitNow = hub->rewardWaitTime;
    Frames(60 * 10);
    EXPECT_LE(hub->rewardWaitTime, waitNow - 9);
    EXPECT_FALSE(Front()->IsShowAdsAble());
    const int left = hub->rewardWaitTime;
    EXPECT_FALSE(Front()->ShowAds([&second] { ++second; }));
    EXPECT_NE(MessageText().find(": " + std::to_string(left)), std::string::npos) << MessageText();
    EXPECT_FALSE(engine::Ads::isShowing());
    ASSERT_TRUE(RunUntil([] { return Front()->IsShowAdsAble(); }, 60 * 25));
}

TEST_F(AdFrontTest, NetworksAreTriedSecondVideoThenBanner) {
    struct Case {
        PhoneLanguage language;
        bool fromStore;
        bool altUp, videoUp, bannerUp;
        const char* network; // nullptr: nothing shows
    };
    const Case cases[] = {
        {PhoneLanguage::Korea, true, true, true, true, RewardVideoManager::kNetwork},
        {PhoneLanguage::Chinese, true, true, true, true, AltAdsManager::kNetwork},
        {PhoneLanguage::Korea, false, true, true, true, AltAdsManager::kNetwork},
        {PhoneLanguage::Chinese, true, false, true, true, RewardVideoManager::kNetwork},
        {PhoneLanguage::Korea, true, false, false, true, BannerAdsManager::kNetwork},
        {PhoneLanguage::Chinese, true, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        const int at = static_cast<int>(&c - cases);
        NewRun();
        DataManager* hub = Main(c.language, c.fromStore);
        // Bring the networks that are not up down again.
        ResetNetworks();
        if (c.videoUp) engine::Ads::Initialize(RewardVideoManager::kNetwork, "id");
        if (c.bannerUp) engine::Ads::Initialize(BannerAdsManager::kNetwork, "id");
        if (AltAdsManager* alt = hub->altAdsManager.get()) {
            alt->isInit = false;
            // Away from the main screen an uninitialised second network stays off.
            if (!c.altUp) hub->stageCurrent = StageCurrent::PlayBattle;
        }
        int paid = 0, started = 0;
        auto* owner = new engine::GameObject("Owner");
        auto* ownerBehaviour = owner->AddComponent<engine::Behaviour>();
        const bool taken = Front()->ShowAds(
            ownerBehaviour, [&paid] { ++paid; }, [&started] { ++started; });
        Frames(3);
        EXPECT_EQ(engine::Ads::isShowing(), c.network != nullptr) << at;
        if (c.network) {
            EXPECT_TRUE(taken) << at;
            EXPECT_EQ(engine::Ads::showingNetwork(), c.network) << at;
            EXPECT_EQ(started, 1) << at;
            WatchToTheEnd();
            EXPECT_EQ(paid, 1) << at;
        } else {
            // Nothing can show: the request stays taken with its wait running, nothing starts or pays, and
            // the banner network keeps asking; once it comes up, however late, the video shows.
            EXPECT_TRUE(taken) << at;
            Frames(60 * 12);
            EXPECT_TRUE(hub->isRewardVideoPlaying) << at;
            EXPECT_LE(hub->rewardWaitTime, 30 - 11) << at;
            EXPECT_EQ(started, 0) << at;
            EXPECT_EQ(paid, 0) << at;
            EXPECT_FALSE(Front()->IsShowAdsAble()) << at;
            engine::Ads::Initialize(BannerAdsManager::kNetwork, "id");
            Frames(3);
            EXPECT_EQ(engine::Ads::showingNetwork(), BannerAdsManager::kNetwork) << at;
            EXPECT_EQ(started, 1) << at;
            WatchToTheEnd();
            EXPECT_EQ(paid, 1) << at;
        }
    }
}

TEST_F(AdFrontTest, AHandlerIsNeverPaidAfterItsOwnerIsGoneOrAfterASkip) {
    DataManager* hub = Main();
    int paid = 0;
    auto* owner = new engine::GameObject("Popup");
    auto* ownerBehaviour = owner->AddComponent<engine::Behaviour>();
    ASSERT_TRUE(Front()->ShowAds(ownerBehaviour, [&paid] { ++paid; }));
    engine::GameObject::Destroy(owner);
    WatchToTheEnd();
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(hub->isRewardVideoPlaying);

    // A skipped video (closed early) pays nothing and keeps the front taken until the scene changes; the
    // start was reported, so a free count stays spent.
    hub->rewardWaitTime = 0;
    int started = 0;
    ASSERT_TRUE(Front()->ShowAds(
        nullptr, [&paid] { ++paid; }, [&started] { ++started; }));
    engine::Ads::Close();
    Frames(3);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(hub->isRewardVideoPlaying);
    Front()->YeaaReeeWaaard();
    EXPECT_EQ(paid, 0);
    hub->rewardWaitTime = 0;
    EXPECT_FALSE(Front()->IsShowAdsAble());
    EXPECT_FALSE(Front()->ShowAds([&paid] { ++paid; }));
}

TEST_F(AdFrontTest, ASkipOrAFailureOnEveryNetworkPaysNothingAndKeepsTheFrontTaken) {
    for (engine::AdResult result : {engine::AdResult::Skipped, engine::AdResult::Failed})
        for (PhoneLanguage language : {PhoneLanguage::Korea, PhoneLanguage::Chinese}) {
            SCOPED_TRACE(static_cast<int>(language));
            NewRun();
            DataManager* hub = Main(language);
            engine::Ads::SetForcedResult(result);
            int paid = 0, started = 0;
            ASSERT_TRUE(Front()->ShowAds(
                nullptr, [&paid] { ++paid; }, [&started] { ++started; }));
            WatchToTheEnd();
            EXPECT_EQ(paid, 0);
            // a failed video never started, so nothing that waits for the start is spent
            EXPECT_EQ(started, result == engine::AdResult::Skipped ? 1 : 0);
            EXPECT_TRUE(hub->isRewardVideoPlaying);
            EXPECT_GT(hub->rewardWaitTime, 0) << "the wait runs whether or not a video showed";
            engine::Ads::SetForcedResult(std::nullopt);
            // a skipped video's handler is gone: a stray completion pays nothing
            if (result == engine::AdResult::Skipped) {
                Front()->YeaaReeeWaaard();
                EXPECT_EQ(paid, 0);
            }
        }
}

TEST_F(AdFrontTest, EverySecondResultPopupShowsAnInterstitial) {
    for (PhoneLanguage language : {PhoneLanguage::Korea, PhoneLanguage::Chinese}) {
        NewRun();
        DataManager* hub = Main(language);
        hubtest::LogCapture log;
        const std::string counting = "광고카운팅: 0/2 (2번째에 광고 시작)";
        const char* network = language == PhoneLanguage::Chinese ? AltAdsManager::kNetwork : BannerAdsManager::kNetwork;
        for (int popup = 1; popup <= 3; ++popup) {
            hub->ShowPlayAds();
            // Nothing within the first quarter second; done by half a second.
            Frames(14);
            EXPECT_FALSE(engine::Ads::isShowing()) << popup;
            Frames(18);
            EXPECT_EQ(engine::Ads::isShowing(), popup == 2) << popup;
            if (popup == 2) {
                EXPECT_EQ(engine::Ads::showingFormat(), engine::AdFormat::Interstitial);
                EXPECT_EQ(engine::Ads::showingNetwork(), network);
                WatchToTheEnd();
            }
        }
        EXPECT_EQ(log.Count(counting), 2);
        EXPECT_EQ(hub->playCount, 1);
    }
}

TEST_F(AdFrontTest, BannerSitsAtTheTopLeftOnTallScreensAndShowsOneInterstitialForTwoCalls) {
    EXPECT_EQ(BannerAdsManager::PlacementFor(641), BannerAdsManager::BannerPlacement::StandardTopLeft);
    EXPECT_EQ(BannerAdsManager::PlacementFor(640), BannerAdsManager::BannerPlacement::SmartTop);
    Main();
    BannerAdsManager* banner = Hub()->bannerAdsManager.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(engine::Ads::bannerVisible());
    EXPECT_EQ(banner->placement, BannerAdsManager::BannerPlacement::StandardTopLeft);
    AdScreen* screen = banner->gameObject()->GetComponent<AdScreen>();
    ASSERT_NE(screen, nullptr);
    Frames(1);
    EXPECT_TRUE(screen->bannerObject->activeSelf());

    banner->ShowInterstitialAds();
    banner->ShowInterstitialAds();
    Frames(2);
    ASSERT_TRUE(engine::Ads::isShowing());
    EXPECT_TRUE(screen->placeholderObject->activeSelf());
    WatchToTheEnd();
    EXPECT_FALSE(screen->placeholderObject->activeSelf());
    Frames(10);
    EXPECT_FALSE(engine::Ads::isShowing());
    // Closed: a new interstitial was asked for and its close handler attached.
    EXPECT_TRUE(banner->interstitial);
    EXPECT_TRUE(banner->interCloseHandlerSet());
}

TEST_F(AdFrontTest, BannerRewardPassesOnOnlyForItsOwnShownVideoAndNeverInAnotherScene) {
    DataManager* hub = Main();
    BannerAdsManager* banner = hub->bannerAdsManager.get();
    int paid = 0;
    ResetNetworks();
    engine::Ads::Initialize(BannerAdsManager::kNetwork, "id");
    ASSERT_TRUE(Front()->ShowAds([&paid] { ++paid; }));
    // A rewarded event before this manager showed its video does not reach the front.
    banner->HandleRewardBasedVideoRewarded();
    EXPECT_EQ(paid, 0);
    WatchToTheEnd();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(banner->mRewardCheck);
    // The callback is attached again for the next video.
    EXPECT_TRUE(banner->mRewardBasedEventHandlersSet);

    // The network cannot load while the scene changes: the loop stops there, nothing shows in the new scene,
    // and the front stays taken until the scene change frees it.
    ResetNetworks();
    hub->rewardWaitTime = 0;
    ASSERT_TRUE(Front()->ShowAds([&paid] { ++paid; }));
    Frames(2);
    hub->stageCurrent = StageCurrent::Loading;
    engine::Ads::Initialize(BannerAdsManager::kNetwork, "id");
    Frames(2);
    EXPECT_FALSE(engine::Ads::isShowing());
    EXPECT_TRUE(hub->isRewardVideoPlaying);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdFrontTest, SecondNetworkStaysOffOutsideTheMainScreenAndGoesQuietAfterClear) {
    DataManager* hub = Main(PhoneLanguage::Chinese);
    AltAdsManager* alt = hub->altAdsManager.get();
    ASSERT_NE(alt, nullptr);
    EXPECT_TRUE(alt->isInitDone());
    // Before any initialisation and away from the main screen the network is not touched.
    alt->isInit = false;
    ResetNetworks();
    engine::Ads::Initialize(RewardVideoManager::kNetwork, "id");
    hub->stageCurrent = StageCurrent::PlayBattle;
    EXPECT_FALSE(alt->HaveReardVideo());
    EXPECT_FALSE(engine::Ads::IsInitialized(AltAdsManager::kNetwork));
    int paid = 0;
    ASSERT_TRUE(Front()->ShowAds([&paid] { ++paid; }));
    EXPECT_EQ(engine::Ads::showingNetwork(), RewardVideoManager::kNetwork);
    WatchToTheEnd();
    EXPECT_EQ(paid, 1);

    // After Clear a completed video of the second network no longer reaches the front.
    hub->stageCurrent = StageCurrent::PlayMain;
    ASSERT_TRUE(alt->IsInitAltAds());
    // nobody is asked, so the network gets no consent to behavioural use unless the setting gives it
    EXPECT_FALSE(engine::Ads::behaviouralConsent(AltAdsManager::kNetwork));
    alt->Clear();
    hub->rewardWaitTime = 0;
    ASSERT_TRUE(Front()->ShowAds([&paid] { ++paid; }));
    EXPECT_EQ(engine::Ads::showingNetwork(), AltAdsManager::kNetwork);
    WatchToTheEnd();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdFrontTest, AdOfferLabelsPutCommasInTheAmount) {
    Main(PhoneLanguage::English);
    struct Case {
        int num;
        PhoneLanguage language;
        const char* main;
    };
    const Case cases[] = {{1000, PhoneLanguage::English, "Get 1,000 dia"},
                          {999, PhoneLanguage::English, "Get 999 dia"},
                          {1234567, PhoneLanguage::Korea, "1,234,567다이아"}};
    for (const Case& c : cases) {
        Hub()->phoneLanguage = c.language;
        auto* o = new engine::GameObject("Offer");
        o->SetActive(false);
        auto* label = o->AddComponent<LanguageConvertAds>();
        label->MainText = o->AddComponent<engine::Text>();
        label->num = c.num;
        label->BeforeEngMainText = "Get";
        label->AfterEngMainText = "dia";
        label->KoMainText = "다이아";
        o->SetActive(true);
        Frames(1);
        EXPECT_EQ(label->MainText->text, c.main);
    }
}

} // namespace
