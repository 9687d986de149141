/*
 * Keeps a queue of calls with a frame countdown each; Post adds to it and makes sure the frame
 * hook that drives Step exists.
 */
#include "engine/platform/Deferred.h"
#include <vector>
#include "engine/core/FrameHook.h"

namespace engine {

namespace {
struct Pending {
    int framesLeft;
    std::function<void()> call;
};
std::vector<Pending>& Queue() {
    static auto* q = new std::vector<Pending>();
    return *q;
}
FrameHook& Hook() {
    static FrameHook* hook = new FrameHook(
        Application::Phase::Input, []() { Deferred::Step(); }, []() { Queue().clear(); });
    return *hook;
}
} // namespace

void Deferred::Post(int _frames, std::function<void()> _call) {
    if (!_call) return;
    Hook().Ensure();
    Queue().push_back({_frames < 1 ? 1 : _frames, std::move(_call)});
}

int Deferred::PendingCount() { return static_cast<int>(Queue().size()); }

void Deferred::Clear() { Queue().clear(); }

void Deferred::Step() {
    // Calls may post further calls: take the due ones out first, then run them in posting order.
    std::vector<std::function<void()>> due;
    auto& q = Queue();
    for (auto it = q.begin(); it != q.end();) {
        // A call posted with 3 goes 2, 1, 0 and runs in the third Step. One posted by a running
        // call joins the queue after this countdown, so it waits for a later Step even with 1
        // frame.
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->call));
            it = q.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& c : due)
        c();
}

} // namespace engine
