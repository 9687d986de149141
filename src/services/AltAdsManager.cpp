/*
 * Connects the second ad network to the rewarded-video front. Each query or show first passes
 * through IsInitAltAds, which starts the network on demand once the main stage runs. The result of
 * a video comes back through a callback, which either pays through the front or tells it that
 * nothing was shown. That callback acts only while the delegate flag is set, from Awake until
 * Clear.
 */
#include "services/AltAdsManager.h"
#include "engine/platform/Ads.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Settings.h"
#include "hub/DataManager.h"
#include "services/RewardVideoManager.h"

namespace {

// Null when there is no DataManager or it holds no front, so callers test the result.
RewardVideoManager* Front() {
    if (!DataManager::IsAble()) return nullptr;
    return DataManager::Instance()->rewardVideoManager.get();
}

void Log(const std::string& _line) {
    if (DataManager::IsAble()) DataManager::Instance()->SetLogText(_line);
}

} // namespace

AltAdsManager::~AltAdsManager() = default;

// Either condition is enough: a Chinese device passes even with a store install, while another
// language passes only without one.
bool AltAdsManager::IsAllowed(PhoneLanguage _language) {
    return _language == PhoneLanguage::Chinese || !engine::PlatformInfo::installedFromStore();
}

void AltAdsManager::Awake() { SetupDelegates(); }

void AltAdsManager::Init() { (void)IsInitAltAds(); }

// Success is remembered and then holds in every stage. A failure is not, so the next call tries
// again; outside PlayMain an uninitialised network is left alone.
bool AltAdsManager::IsInitAltAds() {
    if (isInit) return true;
    if (!DataManager::IsAble() || DataManager::Instance()->stageCurrent != StageCurrent::PlayMain) return false;
    engine::Settings::SetDefault(kAppKeySetting, "alt-app-5c21e0");
    // Nobody is asked, so behavioural use stays off unless the setting gives consent.
    engine::Settings::SetDefault(kConsentSetting, "false");
    // Consent is passed on before Initialize, so the network starts with the choice already made.
    engine::Ads::SetBehaviouralConsent(kNetwork, engine::Settings::GetBool(kConsentSetting, false));
    engine::Ads::Initialize(kNetwork, engine::Settings::Get(kAppKeySetting));
    isInit = engine::Ads::IsInitialized(kNetwork);
    Log(isInit ? "보조 광고 네트워크 초기화 성공" : "보조 광고 네트워크 초기화 실패");
    return isInit;
}

// Lowers the delegate flag but keeps isInit. A video callback that arrives afterwards returns
// without telling the front anything.
void AltAdsManager::Clear() {
    CancelDelegates();
    Log("보조 광고 네트워크 해제");
}

void AltAdsManager::SetupDelegates() { mDelegatesSet = true; }
void AltAdsManager::CancelDelegates() { mDelegatesSet = false; }

bool AltAdsManager::Cached(bool _video) {
    const auto format = _video ? engine::AdFormat::RewardedVideo : engine::AdFormat::Interstitial;
    // Asked, and when nothing is cached, asked once more after a cache request (the stand-in caches at once
    // or never).
    return engine::Ads::IsReady(kNetwork, format);
}

// Until the network is up, this returns the last remembered answer, which starts as false.
bool AltAdsManager::HaveInterstitial() {
    if (!IsInitAltAds()) return hasInterstitial;
    hasInterstitial = Cached(false);
    if (!hasInterstitial) hasInterstitial = Cached(false);
    return hasInterstitial;
}

bool AltAdsManager::HaveReardVideo() {
    if (!IsInitAltAds()) return hasRewardedVideo;
    hasRewardedVideo = Cached(true);
    if (!hasRewardedVideo) hasRewardedVideo = Cached(true);
    return hasRewardedVideo;
}

// No callback is passed, so nothing here reacts when the interstitial ends.
void AltAdsManager::ShowInterstitial() {
    if (!IsInitAltAds()) return;
    engine::Ads::Show(kNetwork, engine::AdFormat::Interstitial, kLocation, nullptr);
}

void AltAdsManager::ShowRewardedVideo() {
    if (!IsInitAltAds()) return;
    engine::Ref<AltAdsManager> self(this);
    engine::Ads::Show(kNetwork, engine::AdFormat::RewardedVideo, kLocation, [self](engine::AdResult _r) {
        // The result can arrive after the manager is gone or cleared, so both are tested before
        // any member is used.
        if (!self || !self->mDelegatesSet) return;
        // Only a completed video pays. Any other result goes to VideoNotShown, so the front learns
        // the outcome either way.
        if (_r == engine::AdResult::Completed) {
            self->DidCompleteRewardedVideo(kLocation, 1);
        } else if (RewardVideoManager* front = Front()) {
            front->VideoNotShown();
        }
    });
    // Asked after Show, because a request alone does not prove that an ad is on screen.
    if (engine::Ads::isShowing() && mDelegatesSet) WillDisplayVideo(kLocation);
}

// The amount and location only reach the log; the front's reward call takes no amount.
void AltAdsManager::DidCompleteRewardedVideo(const std::string& _location, int _reward) {
    if (RewardVideoManager* front = Front()) front->YeaaReeeWaaard();
    Log("보조 광고 보상 완료: " + std::to_string(_reward) + " / " + _location);
}

void AltAdsManager::WillDisplayVideo(const std::string& _location) { Log("보조 광고 영상 시작: " + _location); }
