#pragma once
#include <functional>

namespace engine {

// Calls run on the game thread a number of frames later (start of the frame, Input phase): how the
// stand-in services deliver their answers. Application::Reset drops the pending calls.
class Deferred {
public:
    // _frames >= 1: the call runs in the _frames-th frame from now.
    static void Post(int _frames, std::function<void()> _call);
    static int PendingCount();
    static void Clear();
    // One frame of the queue (the installed system calls it).
    static void Step();
};

} // namespace engine
