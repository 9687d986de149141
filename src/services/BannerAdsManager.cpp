/*
 * Runs the banner network: Init registers the unit ids, starts the network and requests all three
 * formats. Interstitials and rewarded videos are shown by routines that wait frame by frame for a
 * loaded ad and give up when the scene changes. Boolean flags stand for the network's objects, so
 * a request sets a flag and a release clears it. Results return through callbacks, which renew the
 * request and report rewarded videos to the front.
 */
#include "services/BannerAdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"
#include "engine/render/Fonts.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "services/AdScreen.h"
#include "services/RewardVideoManager.h"

namespace {

RewardVideoManager* Front() {
    if (!DataManager::IsAble()) return nullptr;
    return DataManager::Instance()->rewardVideoManager.get();
}

} // namespace

BannerAdsManager::~BannerAdsManager() = default;

// The order matters: defaults come before UnitId reads them, and RequestBanner before
// ShowBannerAds, which does nothing without a banner view. An AdScreen already on the object is
// reused.
void BannerAdsManager::Init() {
    engine::Settings::SetDefault(kBannerUnitSetting, "ca-unit-7731-banner");
    engine::Settings::SetDefault(kInterstitialUnitSetting, "ca-unit-7731-inter");
    engine::Settings::SetDefault(kRewardUnitSetting, "ca-unit-7731-reward");
    engine::Settings::SetDefault(kOtherBannerUnitSetting, "ca-unit-7732-banner");
    engine::Settings::SetDefault(kOtherInterstitialUnitSetting, "ca-unit-7732-inter");
    engine::Settings::SetDefault(kOtherRewardUnitSetting, "ca-unit-7732-reward");
    engine::Ads::Initialize(kNetwork, UnitId(kBannerUnitSetting, kOtherBannerUnitSetting));
    mInitialized = true;
    if (!gameObject()->GetComponent<AdScreen>()) AdScreen::Create(gameObject());
    RequestBanner();
    ShowBannerAds();
    RequestInterstitial();
    RequestReward();
    if (DataManager::IsAble()) DataManager::Instance()->SetLogText("배너 광고 요청");
}

// Without a DataManager the store type is unknown and the first set of ids is used.
std::string BannerAdsManager::UnitId(const char* _google, const char* _other) const {
    const bool google = !DataManager::IsAble() || DataManager::Instance()->storeType == StoreBuildType::google;
    return engine::Settings::Get(google ? _google : _other);
}

// The limit itself belongs to the full-width banner: 640 gives SmartTop, 641 gives
// StandardTopLeft.
BannerAdsManager::BannerPlacement BannerAdsManager::PlacementFor(int _screenHeight) {
    return _screenHeight > 640 ? BannerPlacement::StandardTopLeft : BannerPlacement::SmartTop;
}

// Placement is fixed when the view is created. A later change of screen height has no effect until
// the view is released and requested again.
void BannerAdsManager::RequestBanner() {
    if (bannerView) return;
    placement = PlacementFor(engine::Screen::height);
    bannerView = true;
}

void BannerAdsManager::ShowBannerAds() {
    if (bannerView) engine::Ads::ShowBanner(kNetwork, UnitId(kBannerUnitSetting, kOtherBannerUnitSetting));
}

// Keeps the view and its placement, so ShowBannerAds can bring the banner back without a new
// request.
void BannerAdsManager::HideBannerAds() { engine::Ads::HideBanner(); }

void BannerAdsManager::RequestInterstitial() {
    if (!interstitial) interstitial = true;
    // Attached whether or not the load finished at the moment of the request.
    mInterCloseHandlerSet = true;
}

void BannerAdsManager::RequestReward() {
    if (!rewardBasedVideo) rewardBasedVideo = true;
    mRewardBasedEventHandlersSet = true;
}

void BannerAdsManager::ShowInterstitialAds() {
    // Stopping the earlier routine leaves at most one waiting loop for this format; the new one
    // remembers the scene of the latest call.
    StopRoutine("ShowInter");
    StartRoutine(ShowInter(), "ShowInter");
}

void BannerAdsManager::ShowRewardAds() {
    StopRoutine("ShowReward");
    StartRoutine(ShowReward(), "ShowReward");
}

// Gives -1 without a DataManager, so a loop whose manager disappears sees a changed stage and
// stops.
int BannerAdsManager::CurrentStage() {
    return DataManager::IsAble() ? static_cast<int>(DataManager::Instance()->stageCurrent) : -1;
}

bool BannerAdsManager::SameScene(int _stage) const { return CurrentStage() == _stage; }

engine::Routine BannerAdsManager::ShowInter() { return ShowWhenLoaded(engine::AdFormat::Interstitial); }

engine::Routine BannerAdsManager::ShowReward() { return ShowWhenLoaded(engine::AdFormat::RewardedVideo); }

engine::Routine BannerAdsManager::ShowWhenLoaded(engine::AdFormat _format) {
    const bool video = _format == engine::AdFormat::RewardedVideo;
    // Both the stage and the active scene are remembered, and a change in either ends the wait.
    const int stage = CurrentStage();
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    co_await engine::NextFrame();
    // asks again every frame until an ad loads, however long that takes
    for (;;) {
        // Checked before readiness, so an ad that loads in the same frame as a scene change is not
        // shown.
        if (!SameScene(stage) || engine::SceneManager::GetActiveScene() != scene) break;
        if ((video ? rewardBasedVideo : interstitial) && engine::Ads::IsReady(kNetwork, _format)) {
            if (video)
                PresentReward();
            else
                PresentInterstitial();
            // Leaves the routine entirely, past the VideoNotShown call below; from here the ad's
            // own callback reports the outcome.
            co_return;
        }
        // Cheap to repeat each frame, as it only sets flags. It also restores an object released
        // during the wait.
        if (video)
            RequestReward();
        else
            RequestInterstitial();
        co_await engine::NextFrame();
    }
    // the scene changed first: the video asked for in the old scene never shows or pays
    if (video)
        if (RewardVideoManager* front = Front()) front->VideoNotShown();
}

void BannerAdsManager::PresentInterstitial() {
    engine::Ref<BannerAdsManager> self(this);
    engine::Ads::Show(kNetwork, engine::AdFormat::Interstitial,
                      UnitId(kInterstitialUnitSetting, kOtherInterstitialUnitSetting), [self](engine::AdResult) {
                          // Runs for any result, since an interstitial is used up however it
                          // ended.
                          if (self && self->mInterCloseHandlerSet) self->EventInterAdClose();
                      });
}

void BannerAdsManager::PresentReward() {
    // Set before Show, so the reward is accepted even if the callback runs inside that call.
    mRewardCheck = true;
    engine::Ref<BannerAdsManager> self(this);
    engine::Ads::Show(kNetwork, engine::AdFormat::RewardedVideo, UnitId(kRewardUnitSetting, kOtherRewardUnitSetting),
                      [self](engine::AdResult _r) {
                          if (!self) return;
                          if (_r == engine::AdResult::Completed) {
                              if (self->mRewardBasedEventHandlersSet) self->HandleRewardBasedVideoRewarded();
                              // Returns here so that a completed video is never also reported as
                              // not shown.
                              return;
                          }
                          self->mRewardCheck = false;
                          if (RewardVideoManager* front = Front()) front->VideoNotShown();
                      });
    if (engine::Ads::isShowing())
        if (RewardVideoManager* front = Front()) front->VideoStarted();
}

void BannerAdsManager::ReleaseInterstitial() { interstitial = false; }

// Unlike HideBannerAds, this drops the view and sets the placement to None, which AdScreen also
// reads as hidden.
void BannerAdsManager::ReleaseBannerView() {
    if (!bannerView) return;
    bannerView = false;
    placement = BannerPlacement::None;
    engine::Ads::HideBanner();
}

void BannerAdsManager::EventInterAdClose() {
    // Release must come first, because a request leaves an existing object as it is.
    ReleaseInterstitial();
    RequestInterstitial();
}

// Pays at most once per shown video: the first call clears mRewardCheck, and a second returns at
// the test. The handler flag is lowered before RequestReward raises it again; in the opposite
// order it would stay down. The front is called last, when the state is ready for another video.
void BannerAdsManager::HandleRewardBasedVideoRewarded() {
    if (!mRewardCheck) return;
    mRewardBasedEventHandlersSet = false;
    mRewardCheck = false;
    // The next video is asked for at once, which attaches the callback again.
    RequestReward();
    if (RewardVideoManager* front = Front()) front->YeaaReeeWaaard();
}

// Afterwards ShowBannerAds has no effect until RequestBanner creates the view again.
void BannerAdsManager::OnDisable() {
    ReleaseInterstitial();
    ReleaseBannerView();
    engine::Log::Info("배너 광고 네트워크 해제");
}
