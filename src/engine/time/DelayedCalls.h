#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct LifeToken;

// Calls by name after a delay in game seconds; Behaviour::Invoke and friends sit on top of it.
// A call never runs in the frame it was scheduled; due calls run in scheduling order.
class DelayedCalls {
public:
    // _fire runs the call; it is only invoked while _ownerToken is alive.
    static void Schedule(const void* _owner, std::shared_ptr<LifeToken> _ownerToken, const std::string& _name,
                         std::function<void()> _fire, float _delay, float _rate, bool _repeating);
    // _name == nullptr cancels every call of _owner.
    static void Cancel(const void* _owner, const std::string* _name = nullptr);
    static bool IsPending(const void* _owner, const std::string* _name = nullptr);
    // Runs the calls that are due (frame phase 4).
    static void Tick();
    static void Clear();
};

} // namespace engine
