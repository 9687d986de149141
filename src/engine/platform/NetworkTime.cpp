/*
 * Answers time and connectivity requests from the local clock and an offline setting, a few frames
 * late through Deferred. The delay is taken when a request is made, but reachability is looked up
 * when its answer runs, so going offline in between turns a waiting request into a failure.
 */
#include "engine/platform/NetworkTime.h"
#include <cstdlib>
#include <cstring>
#include <optional>
#include "engine/platform/Deferred.h"

namespace engine {

namespace {
struct NetState {
    std::optional<bool> offline; // unset: from the environment
    int delayFrames = 3;
    std::string lastError;
};
NetState& State() {
    static auto* s = new NetState();
    return *s;
}
} // namespace

bool NetworkTime::IsNetworkReachable() {
    auto& s = State();
    if (s.offline) return !*s.offline;
    // Read only while SetOffline has made no choice. The match is exact: "1" and "true" mean
    // offline, "yes" or "TRUE" do not.
    const char* env = std::getenv("GAME_OFFLINE");
    return !(env && (std::strcmp(env, "1") == 0 || std::strcmp(env, "true") == 0));
}

void NetworkTime::Request(Callback _callback) {
    if (!_callback) return;
    // Reachability is decided when the answer arrives, as a real request would find out then.
    Deferred::Post(State().delayFrames, [cb = std::move(_callback)]() {
        if (!IsNetworkReachable()) {
            // Set before the callback so that it can read the reason; CheckConnection leaves this
            // text alone.
            State().lastError = "network unreachable";
            cb(false, DateTime{});
            return;
        }
        State().lastError.clear();
        cb(true, Clock::UtcNow());
    });
}

void NetworkTime::CheckConnection(std::function<void(bool)> _callback) {
    if (!_callback) return;
    Deferred::Post(State().delayFrames, [cb = std::move(_callback)]() { cb(IsNetworkReachable()); });
}

const std::string& NetworkTime::lastError() { return State().lastError; }
void NetworkTime::SetOffline(bool _offline) { State().offline = _offline; }
void NetworkTime::ClearOfflineSetting() { State().offline.reset(); }
void NetworkTime::SetDelayFrames(int _frames) { State().delayFrames = _frames < 1 ? 1 : _frames; }
int NetworkTime::delayFrames() { return State().delayFrames; }

} // namespace engine
