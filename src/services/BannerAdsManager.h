#pragma once
#include "hub/SingletonBase.h"

// The banner ad network.
class BannerAdsManager : public SingletonBase<BannerAdsManager> {
public:
    ~BannerAdsManager() override;
    // Once per run, from the hub's start-up.
    void Init();
    bool isInitialized() const { return mInitialized; }

private:
    bool mInitialized = false;
};
