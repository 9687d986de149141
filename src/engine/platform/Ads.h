#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class AdFormat { Banner, Interstitial, RewardedVideo };
enum class AdResult { Completed, Skipped, Failed };

// Stand-in ad networks. An interstitial or rewarded video shows as a full-screen placeholder for a
// few real seconds (the render or interface layer draws it from isShowing / secondsLeft), then reports
// its result on the game thread. Offline, an unknown network or a second show while one runs fail
// (a frame later). Tests decide the outcome with SetForcedResult.
class Ads {
public:
    static void Initialize(const std::string& _network, const std::string& _gameId);
    static bool IsInitialized(const std::string& _network);
    // A placeholder is always ready while the network is initialised and reachable.
    static bool IsReady(const std::string& _network, AdFormat _format);

    static void Show(const std::string& _network, AdFormat _format, const std::string& _unitId,
                     std::function<void(AdResult)> _onResult);
    // The player closes the placeholder early: a rewarded video counts as skipped, an interstitial as completed.
    static void Close();

    static bool isShowing();
    static float secondsLeft();
    static AdFormat showingFormat();
    static const std::string& showingNetwork();
    static const std::string& showingUnit();

    // The banner is no full-screen placeholder: the interface layer draws a strip while it is visible.
    static void ShowBanner(const std::string& _network, const std::string& _unitId);
    static void HideBanner();
    static bool bannerVisible();
    static const std::string& bannerUnit();

    // Whether the network may use the player's data for behavioural ads (no consent until it is given).
    static void SetBehaviouralConsent(const std::string& _network, bool _consent);
    static bool behaviouralConsent(const std::string& _network);

    // --- tests ---
    // Every later show ends with this result (Failed: at once, without showing); nullopt: shows complete.
    static void SetForcedResult(std::optional<AdResult> _result);
    // Placeholder length in real seconds (3 by default).
    static void SetShowSeconds(float _seconds);
    static void Reset();
    // One frame of the placeholder (the installed system calls it with the real frame time).
    static void Step(float _realDelta);
};

} // namespace engine
