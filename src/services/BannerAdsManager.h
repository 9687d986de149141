#pragma once
#include <string>
#include "engine/platform/Ads.h"
#include "engine/time/Routine.h"
#include "hub/SingletonBase.h"

// The banner network: one banner for the whole run, the result popups' interstitial, and the last fallback
// of the rewarded-video front.
class BannerAdsManager : public SingletonBase<BannerAdsManager> {
public:
    static constexpr const char* kNetwork = "banner";
    // Account values: one ad unit id per format and store build.
    static constexpr const char* kBannerUnitSetting = "BANNER_UNIT_BANNER_GOOGLE";
    static constexpr const char* kInterstitialUnitSetting = "BANNER_UNIT_INTERSTITIAL_GOOGLE";
    static constexpr const char* kRewardUnitSetting = "BANNER_UNIT_REWARDED_GOOGLE";
    static constexpr const char* kOtherBannerUnitSetting = "BANNER_UNIT_BANNER_OTHER";
    static constexpr const char* kOtherInterstitialUnitSetting = "BANNER_UNIT_INTERSTITIAL_OTHER";
    static constexpr const char* kOtherRewardUnitSetting = "BANNER_UNIT_REWARDED_OTHER";

    // The standard banner at the top left (screens above 640 pixels high), else the full-width one at the top.
    enum class BannerPlacement { None, StandardTopLeft, SmartTop };

    ~BannerAdsManager() override;

    // The network's objects exist (the stand-in keeps no object: these say that one was created).
    bool bannerView = false;
    bool interstitial = false;
    bool rewardBasedVideo = false;
    // The reward callback is attached and not consumed.
    bool mRewardBasedEventHandlersSet = false;
    // A rewarded video of this manager is shown and its reward not yet passed on.
    bool mRewardCheck = false;
    BannerPlacement placement = BannerPlacement::None;

    // Once per run, from the hub's start-up: banner requested and shown, interstitial and video requested.
    void Init();
    bool isInitialized() const { return mInitialized; }
    void RequestBanner();
    void ShowBannerAds();
    void HideBannerAds();
    void RequestInterstitial();
    void RequestReward();
    void ShowInterstitialAds();
    void ShowRewardAds();
    void ReleaseInterstitial();
    void ReleaseBannerView();
    void EventInterAdClose();
    void HandleRewardBasedVideoRewarded();
    void OnDisable() override;

    // The banner's kind and place for a screen _screenHeight pixels high.
    static BannerPlacement PlacementFor(int _screenHeight);
    [[nodiscard]] bool interCloseHandlerSet() const { return mInterCloseHandlerSet; }

private:
    engine::Routine ShowInter();
    engine::Routine ShowReward();
    // Shows the ad of _format once loaded, asking again every frame without a limit; stops at a scene change.
    engine::Routine ShowWhenLoaded(engine::AdFormat _format);
    void PresentInterstitial();
    void PresentReward();
    // The stage in which a show loop started: it never shows in another scene.
    [[nodiscard]] bool SameScene(int _stage) const;
    [[nodiscard]] static int CurrentStage();
    std::string UnitId(const char* _google, const char* _other) const;

    bool mInitialized = false;
    bool mInterCloseHandlerSet = false;
};
