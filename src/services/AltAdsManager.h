#pragma once
#include <string>
#include "hub/Enums.h"
#include "hub/SingletonBase.h"

// The second ad network (interstitials and rewarded videos). It exists only on Chinese-language devices or
// installs that did not come from a store; where it has an ad cached, it is preferred to the other two.
class AltAdsManager : public SingletonBase<AltAdsManager> {
public:
    static constexpr const char* kNetwork = "alt";
    static constexpr const char* kAppKeySetting = "ALT_ADS_APP_KEY";
    static constexpr const char* kLocation = "Default";

    ~AltAdsManager() override;

    bool autocache = true;
    bool showInterstitial = true;
    bool showRewardedVideo = true;
    bool hasInterstitial = false;
    bool hasRewardedVideo = false;
    bool isInit = false;

    // Whether the second network may take part: a Chinese device language or an install outside a store.
    [[nodiscard]] static bool IsAllowed(PhoneLanguage _language);

    void Awake() override;
    // Initialises the network once, and only while the main screen runs.
    void Init();
    bool IsInitAltAds();
    // Removes the manager's handlers from the network.
    void Clear();
    void SetupDelegates();
    void CancelDelegates();
    bool HaveInterstitial();
    bool HaveReardVideo();
    void ShowInterstitial();
    void ShowRewardedVideo();
    void DidCompleteRewardedVideo(const std::string& _location, int _reward);
    void WillDisplayVideo(const std::string& _location);
    bool isInitDone() const { return isInit; }
    [[nodiscard]] bool delegatesSet() const { return mDelegatesSet; }

private:
    bool Cached(bool _video);
    bool mDelegatesSet = false;
};
