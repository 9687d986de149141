#pragma once
#include "hub/SingletonBase.h"

// The second ad network, used where the first is not available.
class AltAdsManager : public SingletonBase<AltAdsManager> {
public:
    ~AltAdsManager() override;
    // Initialises the network once, and only while the main screen runs.
    void Init();
    // Removes the manager's handlers from the network.
    void Clear();
    bool isInitDone() const { return mInitDone; }

private:
    bool mInitDone = false;
};
