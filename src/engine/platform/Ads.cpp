/*
 * Simulates full-screen ads and banners with plain state and a countdown; it draws nothing itself.
 * Show checks its conditions, fills the shared AdState and makes sure the frame hook exists, then
 * Step takes off real time until EndShow hands the result to the caller. A refused show goes
 * another way: its failure is posted through Deferred and arrives a frame later. Banners are a
 * flag and a unit name with no countdown.
 */
#include "engine/platform/Ads.h"
#include <cmath>
#include <set>
#include "engine/platform/Deferred.h"
#include "engine/core/FrameHook.h"
#include "engine/platform/NetworkTime.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
struct AdState {
    std::set<std::string> networks;
    std::set<std::string> behaviouralConsent;
    bool showing = false;
    float secondsLeft = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string network, unit;
    std::function<void(AdResult)> onResult;
    bool bannerVisible = false;
    std::string bannerUnit;
    std::optional<AdResult> forced;
    float showSeconds = 3;
};
AdState& State() {
    static auto* s = new AdState();
    return *s;
}
FrameHook& Hook() {
    // The first function passes unscaled time, so an ad counts down even while game time stands
    // still. The second drops a running show without calling its callback.
    static FrameHook* hook = new FrameHook(
        Application::Phase::Input, []() { Ads::Step(Time::unscaledDeltaTime); },
        []() {
            auto& s = State();
            s.showing = false;
            s.onResult = nullptr;
        });
    return *hook;
}

void Report(std::function<void(AdResult)> _cb, AdResult _r) {
    if (_cb) Deferred::Post(1, [cb = std::move(_cb), _r]() { cb(_r); });
}

void EndShow(AdResult _r) {
    auto& s = State();
    // The state is cleared and the callback moved out before it is called, so a callback may start
    // the next show at once. Clearing afterwards would wipe out that new show.
    s.showing = false;
    s.secondsLeft = 0;
    auto cb = std::move(s.onResult);
    s.onResult = nullptr;
    // Straight from the frame step: the placeholder is gone in the frame the result arrives.
    if (cb) cb(_r);
}
} // namespace

void Ads::Initialize(const std::string& _network, const std::string& _gameId) {
    if (_network.empty()) {
        Log::Warning("[Ads] Initialize: no network name");
        return;
    }
    State().networks.insert(_network);
    Log::Info("[Ads] " + _network + " ready (game id \"" + _gameId + "\")");
}

bool Ads::IsInitialized(const std::string& _network) { return State().networks.count(_network) > 0; }

bool Ads::IsReady(const std::string& _network, AdFormat) {
    return IsInitialized(_network) && NetworkTime::IsNetworkReachable() && State().forced != AdResult::Failed;
}

void Ads::Show(const std::string& _network, AdFormat _format, const std::string& _unitId,
               std::function<void(AdResult)> _onResult) {
    auto& s = State();
    if (_format == AdFormat::Banner) {
        ShowBanner(_network, _unitId);
        Report(std::move(_onResult), AdResult::Completed);
        return;
    }
    // The first check that fails names the reason. Refusing while an ad is showing keeps a second
    // call from replacing the running ad's callback, which would then never get its result.
    const char* why = nullptr;
    if (!IsInitialized(_network))
        why = "network not initialised";
    else if (!NetworkTime::IsNetworkReachable())
        why = "offline";
    else if (s.showing)
        why = "another ad is showing";
    else if (s.forced == AdResult::Failed)
        why = "no fill";
    if (why) {
        Log::Info("[Ads] " + _network + " " + _unitId + ": failed (" + why + ")");
        Report(std::move(_onResult), AdResult::Failed);
        return;
    }
    Hook().Ensure();
    s.showing = true;
    // Copied here, so a later SetShowSeconds leaves the running ad alone.
    s.secondsLeft = s.showSeconds;
    s.format = _format;
    s.network = _network;
    s.unit = _unitId;
    s.onResult = std::move(_onResult);
}

void Ads::Close() {
    auto& s = State();
    if (!s.showing) return;
    EndShow(s.format == AdFormat::RewardedVideo ? AdResult::Skipped : AdResult::Completed);
}

void Ads::Step(float _realDelta) {
    auto& s = State();
    if (!s.showing) return;
    // A zero, negative or NaN delta leaves the time as it is. With 3 seconds and frames of 0.5 the
    // sixth step ends the show; the small tolerance below keeps rounding left over from the
    // subtractions from costing an extra frame.
    if (_realDelta > 0) s.secondsLeft -= _realDelta;
    if (s.secondsLeft > 1e-4f) return;
    EndShow(s.forced.value_or(AdResult::Completed));
}

bool Ads::isShowing() { return State().showing; }
float Ads::secondsLeft() { return State().showing ? std::max(0.0f, State().secondsLeft) : 0.0f; }
AdFormat Ads::showingFormat() { return State().format; }
const std::string& Ads::showingNetwork() { return State().network; }
const std::string& Ads::showingUnit() { return State().unit; }

void Ads::ShowBanner(const std::string& _network, const std::string& _unitId) {
    if (!IsInitialized(_network) || !NetworkTime::IsNetworkReachable()) {
        Log::Info("[Ads] banner " + _unitId + ": not shown (network not ready)");
        return;
    }
    State().bannerVisible = true;
    State().bannerUnit = _unitId;
}

void Ads::HideBanner() { State().bannerVisible = false; }
bool Ads::bannerVisible() { return State().bannerVisible; }
const std::string& Ads::bannerUnit() { return State().bannerUnit; }

void Ads::SetForcedResult(std::optional<AdResult> _result) { State().forced = _result; }

void Ads::SetShowSeconds(float _seconds) {
    // At 0 a show still starts and then ends at the next Step.
    State().showSeconds = (std::isnan(_seconds) || _seconds < 0) ? 0.0f : _seconds;
}

void Ads::SetBehaviouralConsent(const std::string& _network, bool _consent) {
    if (_consent)
        State().behaviouralConsent.insert(_network);
    else
        State().behaviouralConsent.erase(_network);
}
bool Ads::behaviouralConsent(const std::string& _network) { return State().behaviouralConsent.count(_network) > 0; }

// A running show is dropped without a result, but failures already posted to Deferred still
// arrive.
void Ads::Reset() { State() = AdState(); }

} // namespace engine
