/*
 * Accepts one rewarded-video request at a time, offers it to a network and pays the stored handler
 * when completion is reported. ShowAds checks the hub's conditions, stores the handler, start
 * callback and owner, and then turns to the alternative network or to BaigcReward. Results come
 * back through VideoStarted, PayPending and VideoNotShown, which use up or drop what was stored.
 * The playing flag and the remaining wait live in the hub, so other code can see and change them.
 */
#include "services/RewardVideoManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "hub/DataManager.h"
#include "services/AltAdsManager.h"
#include "services/BannerAdsManager.h"

RewardVideoManager::~RewardVideoManager() = default;

void RewardVideoManager::Init() {
    // The defaults are registered before the reads below, which rely on them when nothing has been
    // configured.
    engine::Settings::SetDefault(kGameIdSetting, "4218837");
    engine::Settings::SetDefault(kOtherGameIdSetting, "4218836");
    engine::Settings::SetDefault(kPlacementSetting, "rewardedVideo");
    engine::Settings::SetDefault(kTestModeSetting, "true");
    AndroidID = engine::Settings::Get(kGameIdSetting);
    AppleID = engine::Settings::Get(kOtherGameIdSetting);
    // The network's test mode follows its setting; its debug output stays off.
    const bool testMode = engine::Settings::GetBool(kTestModeSetting, true);
    engine::Ads::Initialize(kNetwork, AndroidID + (testMode ? " (test)" : ""));
    mInitialized = true;
    StartRoutine(ReadyLog());
}

engine::Routine RewardVideoManager::ReadyLog() {
    co_await engine::Seconds(0.5f);
    if (DataManager::IsAble()) DataManager::Instance()->SetLogText("보상형 광고 준비 완료");
}

bool RewardVideoManager::ShowAds(RewardHandler _handle) { return ShowAds(nullptr, std::move(_handle)); }

bool RewardVideoManager::ShowAds(const engine::Component* _owner, RewardHandler _handle,
                                 std::function<void()> _onStart) {
    if (!DataManager::IsAble()) return false;
    DataManager* hub = DataManager::Instance();
    if (!hub->serverTimeInit) return false;
    if (hub->isRewardVideoPlaying) return false;
    // Only this refusal tells the player something, namely the seconds left; the ones above are
    // silent.
    if (hub->rewardWaitTime > 0) {
        hub->SetExceptionWindow(hub->GetLocalStringData(266).word + "\r\n" + hub->GetLocalStringData(267).word + ": " +
                                    std::to_string(hub->rewardWaitTime) + hub->GetLocalStringData(51).word,
                                hub->GetLocalStringData(87).word);
        return false;
    }
    // Accepted.
    hub->rewardWaitTime = kWaitSeconds;
    hub->isRewardVideoPlaying = true;
    // Raised before a network is asked, because BaigcReward captures the number for its result
    // callback. If request 5 has been accepted, a late result for request 4 no longer matches and
    // is ignored.
    ++mRequest;
    mRewardHandler = std::move(_handle);
    mOnStart = std::move(_onStart);
    // Kept apart from the reference, because a destroyed owner and no owner at all would both read
    // as null there. The first must block the reward, the second must not.
    mHasOwner = _owner != nullptr;
    mOwner = const_cast<engine::Component*>(_owner);

    AltAdsManager* alt = hub->altAdsManager.get();
    if (AltAdsManager::IsAllowed(hub->phoneLanguage) && alt && alt->HaveReardVideo()) {
        alt->ShowRewardedVideo();
        if (hub->isRewardVideoPlaying && engine::Ads::isShowing()) VideoStarted();
    } else {
        BaigcReward();
    }
    // Taken even when nothing shows: the front stays taken until the scene changes and the wait runs down.
    return true;
}

// Tests the same conditions as ShowAds but without its side effects; a condition added to one
// belongs in the other.
bool RewardVideoManager::IsShowAdsAble() const {
    if (!DataManager::IsAble()) return false;
    const DataManager* hub = DataManager::Instance();
    return hub->serverTimeInit && !hub->isRewardVideoPlaying && hub->rewardWaitTime <= 0;
}

bool RewardVideoManager::BaigcReward() {
    const std::string placement = engine::Settings::Get(kPlacementSetting);
    if (engine::Ads::IsReady(kNetwork, engine::AdFormat::RewardedVideo)) {
        if (!engine::Ads::IsInitialized(kNetwork)) return false;
        const int request = mRequest;
        engine::Ref<RewardVideoManager> self(this);
        engine::Ads::Show(kNetwork, engine::AdFormat::RewardedVideo, placement,
                          [self, request](engine::AdResult _result) {
                              if (self) self->OnAdsShowResultCallBack(_result, request);
                          });
        // Whether a video really came up is read from the ad layer right after the call, and only
        // then is the start reported.
        if (!engine::Ads::isShowing()) return false;
        VideoStarted();
        return true;
    }
    // Reached only when the video network has nothing ready; a failed attempt above returns
    // without coming here.
    BannerAdsManager* banner = DataManager::IsAble() ? DataManager::Instance()->bannerAdsManager.get() : nullptr;
    if (!banner) return false;
    // The banner network keeps asking until a video loads and reports the start to the front.
    banner->ShowRewardAds();
    return true;
}

void RewardVideoManager::OnAdsShowResultCallBack(engine::AdResult _result, int _request) {
    if (_request != mRequest) return;
    if (_result == engine::AdResult::Completed)
        PayPending();
    else
        VideoNotShown();
}

// No request number arrives on this path, so paying once rests on PayPending finding a stored
// handler.
void RewardVideoManager::YeaaReeeWaaard() { PayPending(); }

void RewardVideoManager::VideoStarted() {
    // Taken out before it runs, so a second start report for the same request does nothing. It is
    // skipped when the request had an owner that is now gone.
    auto onStart = std::move(mOnStart);
    mOnStart = nullptr;
    if (onStart && (!mHasOwner || mOwner)) onStart();
}

void RewardVideoManager::VideoNotShown() {
    // Pays nothing, ever, and spends nothing more; the playing flag and the wait stay as they are, so the
    // front stays taken until the next scene change.
    DropPending();
}

void RewardVideoManager::PayPending() {
    // Nothing pending (never asked, paid already, skipped): a completion changes nothing.
    if (!mRewardHandler) return;
    RewardHandler handle = std::move(mRewardHandler);
    // Must be worked out before DropPending, which resets both owner fields. An owner whose object
    // is already being destroyed counts as gone.
    const bool ownerGone = mHasOwner && (!mOwner || !mOwner->gameObject() || mOwner->gameObject()->IsDestroying());
    DropPending();
    if (!ownerGone) handle();
    // Cleared after the handler, so a new request made from inside it is still refused; it is
    // cleared even when the owner was gone and nothing was paid.
    if (DataManager::IsAble()) DataManager::Instance()->isRewardVideoPlaying = false;
}

void RewardVideoManager::DropPending() {
    mRewardHandler = nullptr;
    mOnStart = nullptr;
    mOwner.reset();
    mHasOwner = false;
}
