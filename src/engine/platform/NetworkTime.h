#pragma once
#include <functional>
#include <string>
#include "engine/util/Clock.h"

namespace engine {

// Stand-in network time source: the system clock's UTC time (Clock, so tests may fix it), delivered
// through the callback on the game thread a few frames later. Offline (SetOffline(true), or the
// environment GAME_OFFLINE=1) every request fails, also a few frames later.
class NetworkTime {
public:
    using Callback = std::function<void(bool _ok, DateTime _utc)>;
    static void Request(Callback _callback);
    // Connectivity test, answered the same way.
    static void CheckConnection(std::function<void(bool _reachable)> _callback);
    static bool IsNetworkReachable();
    // The error text of the last failed request ("" after a success).
    static const std::string& lastError();

    static void SetOffline(bool _offline);
    // Back to the environment's GAME_OFFLINE.
    static void ClearOfflineSetting();
    // Frames until an answer arrives (at least 1; 3 by default).
    static void SetDelayFrames(int _frames);
    static int delayFrames();
};

} // namespace engine
