#include "engine/time/DelayedCalls.h"
#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-5;

struct Call {
    const void* owner = nullptr;
    std::shared_ptr<LifeToken> token;
    std::string name;
    std::function<void()> fire;
    double remaining = 0;
    double rate = 0;
    bool repeating = false;
    bool cancelled = false;
    long startFrame = 0;
};

std::vector<std::shared_ptr<Call>>& Calls() {
    static std::vector<std::shared_ptr<Call>> calls;
    return calls;
}

// Entries of the list per owner (cancelled ones included until they leave it): most owners have none,
// so cancelling theirs needs no walk.
std::unordered_map<const void*, int>& ListedPerOwner() {
    static std::unordered_map<const void*, int> counts;
    return counts;
}

bool HasListed(const void* _owner) { return ListedPerOwner().count(_owner) != 0; }

// Bumped by Clear, so a walk of the list learns that it was emptied under it.
long& Generation() {
    static long generation = 0;
    return generation;
}

// Calls cancelled since the list was last swept.
long& Ended() {
    static long ended = 0;
    return ended;
}

void MarkCancelled(Call& _c) {
    if (_c.cancelled) return;
    _c.cancelled = true;
    ++Ended();
}

double Sane(float _seconds) { return std::isfinite(_seconds) && _seconds > 0 ? _seconds : 0.0; }

} // namespace

void DelayedCalls::Schedule(const void* _owner, std::shared_ptr<LifeToken> _ownerToken, const std::string& _name,
                            std::function<void()> _fire, float _delay, float _rate, bool _repeating) {
    auto c = std::make_shared<Call>();
    c->owner = _owner;
    c->token = std::move(_ownerToken);
    c->name = _name;
    c->fire = std::move(_fire);
    c->remaining = Sane(_delay);
    // A repeat rate of 0 or less runs once per frame rather than spinning.
    c->rate = Sane(_rate);
    c->repeating = _repeating;
    c->startFrame = Time::frameCount;
    ++ListedPerOwner()[_owner];
    Calls().push_back(std::move(c));
}

void DelayedCalls::Cancel(const void* _owner, const std::string* _name) {
    if (!HasListed(_owner)) return;
    for (auto& c : Calls())
        if (c->owner == _owner && (!_name || c->name == *_name)) MarkCancelled(*c);
}

bool DelayedCalls::IsPending(const void* _owner, const std::string* _name) {
    if (!HasListed(_owner)) return false;
    for (auto& c : Calls()) {
        if (c->cancelled || c->owner != _owner || (c->token && !c->token->alive)) continue;
        if (!_name || c->name == *_name) return true;
    }
    return false;
}

void DelayedCalls::Tick() {
    // A call may schedule, cancel or destroy others. Calls scheduled meanwhile sit past the count and wait for
    // the next frame; the list only grows until the sweep below (or is emptied by Clear, which ends the walk).
    auto& list = Calls();
    const long generation = Generation();
    const size_t count = list.size();
    for (size_t i = 0; i < count && generation == Generation() && i < list.size(); ++i) {
        Call* c = list[i].get();
        if (c->cancelled) continue;
        if (c->token && !c->token->alive) {
            MarkCancelled(*c);
            continue;
        }
        if (c->startFrame >= Time::frameCount) continue;
        c->remaining -= Time::deltaTime;
        if (c->remaining > kTimeEpsilon) continue;
        if (c->repeating) {
            c->remaining += c->rate;
            // at most one run per frame; a backlog would otherwise fire in bursts
            if (c->remaining < 0) c->remaining = 0;
        } else {
            MarkCancelled(*c);
        }
        // Held while it runs: the call may empty the list.
        const std::shared_ptr<Call> keep = list[i];
        try {
            if (keep->fire) keep->fire();
        } catch (const std::exception& e) {
            Log::Error("[Error] delayed call \"" + keep->name + "\" failed: " + e.what());
        } catch (...) {
            Log::Error("[Error] delayed call \"" + keep->name + "\" failed");
        }
    }
    if (Ended() == 0) return;
    Ended() = 0;
    auto& counts = ListedPerOwner();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& _c) {
                                  if (!_c->cancelled) return false;
                                  auto it = counts.find(_c->owner);
                                  if (it != counts.end() && --it->second <= 0) counts.erase(it);
                                  return true;
                              }),
               list.end());
}

void DelayedCalls::Clear() {
    Calls().clear();
    ListedPerOwner().clear();
    ++Generation();
    Ended() = 0;
}

} // namespace engine
