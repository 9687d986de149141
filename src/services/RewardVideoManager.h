#pragma once
#include <functional>
#include "engine/time/Routine.h"
#include "hub/SingletonBase.h"

// The rewarded-video front every reward feature uses.
class RewardVideoManager : public SingletonBase<RewardVideoManager> {
public:
    // Runs once when a video was watched to the end.
    using RewardHandler = std::function<void()>;
    ~RewardVideoManager() override;
    // Once per run, from the hub's start-up.
    void Init();
    bool isInitialized() const { return mInitialized; }

private:
    engine::Routine ReadyLog();
    bool mInitialized = false;
};
