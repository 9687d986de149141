#pragma once
#include <functional>
#include <string>
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Ads.h"
#include "engine/time/Routine.h"
#include "hub/SingletonBase.h"

// The rewarded-video front every reward feature uses. No video before the network time is known, one at a
// time, 30 s from one accepted request to the next. The networks in order of preference: the second network
// (where it is allowed and has a video), the video network's rewarded placement, the banner network's video.
class RewardVideoManager : public SingletonBase<RewardVideoManager> {
public:
    // Runs once when a video was watched to the end.
    using RewardHandler = std::function<void()>;

    // The stand-in network's name and the settings that hold the account values.
    static constexpr const char* kNetwork = "video";
    static constexpr const char* kGameIdSetting = "VIDEO_GAME_ID_GOOGLE";
    static constexpr const char* kOtherGameIdSetting = "VIDEO_GAME_ID_OTHER";
    static constexpr const char* kPlacementSetting = "VIDEO_REWARDED_PLACEMENT";
    static constexpr const char* kTestModeSetting = "VIDEO_TEST_MODE";
    // Seconds from one accepted request to the next.
    static constexpr int kWaitSeconds = 30;

    ~RewardVideoManager() override;

    std::string AndroidID;
    std::string AppleID;

    // Once per run, from the hub's start-up.
    void Init();
    bool isInitialized() const { return mInitialized; }

    // Asks for a video. The handler runs at most once, when the video was watched to the end, and never once
    // _owner is destroyed (without an owner only the once rule holds). _onStart runs when a video really
    // starts showing: what a free-video allowance spends. Returns whether the request was taken; a taken
    // request starts the 30 s wait and keeps the front taken until the video ends or the scene changes, even
    // when no network can show one.
    bool ShowAds(RewardHandler _handle);
    bool ShowAds(const engine::Component* _owner, RewardHandler _handle, std::function<void()> _onStart = {});
    // Network time known, no video under way and the wait over.
    [[nodiscard]] bool IsShowAdsAble() const;
    // The video network's turn, the banner network as its fallback; false when nothing will show.
    bool BaigcReward();
    // The video network's show result for the request numbered _request.
    void OnAdsShowResultCallBack(engine::AdResult _result, int _request);
    // Completion from the second and the banner network: pays the pending handler once.
    void YeaaReeeWaaard();
    // The networks report that the accepted video started showing, or that it failed or was skipped: then
    // its handler is dropped and nothing else changes.
    void VideoStarted();
    void VideoNotShown();

    // A handler waits for its video.
    [[nodiscard]] bool HasPendingReward() const { return static_cast<bool>(mRewardHandler); }

private:
    engine::Routine ReadyLog();
    // Takes the pending handler (cleared before it runs) and runs it when its owner still stands.
    void PayPending();
    void DropPending();

    RewardHandler mRewardHandler;
    std::function<void()> mOnStart;
    engine::Ref<engine::Component> mOwner;
    bool mHasOwner = false;
    // Numbers the accepted requests: a late result of an older request pays nothing.
    int mRequest = 0;
    bool mInitialized = false;
};
