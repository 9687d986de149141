#include "engine/time/Routine.h"
#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Prefetch.h"

namespace engine {

namespace {

// Float frame steps add up a hair short of round figures (0.1 s in six steps of 1/60).
constexpr double kTimeEpsilon = 1e-5;

struct SchedulerState {
    std::vector<std::shared_ptr<RoutineState>> routines; // start order
    long nextOrder = 1;
    // Routines still running per owner (see Unlist): most owners have none, so stopping theirs needs no walk.
    std::unordered_map<const Behaviour*, int> listedPerOwner;
    long generation = 0; // bumped by Clear
    long ended = 0;      // routines finished or stopped since the list was last swept
};

// Called as a routine ends or is stopped: its owner counts only routines that still run, so stopping an owner's
// routines needs no walk once they all ended, even before the list is swept. The owner is let go with it, so a
// routine is never unlisted twice.
void Unlist(SchedulerState& _s, RoutineState& _r) {
    if (!_r.owner) return;
    auto it = _s.listedPerOwner.find(_r.owner);
    if (it != _s.listedPerOwner.end() && --it->second <= 0) _s.listedPerOwner.erase(it);
    _r.owner = nullptr;
}

void DropEnded(SchedulerState& _s) {
    // Ended entries are skipped by every walk, so they may wait: the list is swept once they make up an eighth
    // of it, not every frame that a routine ends (most frames, for a shift of the whole list each time).
    if (_s.ended == 0 || _s.ended * 8 < static_cast<long>(_s.routines.size())) return;
    _s.ended = 0;
    auto& list = _s.routines;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& _r) { return _r->finished || _r->stopped; }),
               list.end());
}
SchedulerState& S() {
    static SchedulerState s;
    return s;
}

void DestroyFrame(RoutineState& _s) {
    if (_s.frame) {
        auto f = _s.frame;
        _s.frame = {};
        f.destroy();
    }
}

std::shared_ptr<RoutineState> Nested(const RoutineState& _s) { return _s.wait.ownsOther ? _s.wait.other : nullptr; }

// A nested routine may hold references into its parent's frame (arguments, a lambda's captures),
// so that frame stays while any routine nested in it executes.
bool NestedRunning(const RoutineState& _s) {
    for (auto n = Nested(_s); n; n = Nested(*n))
        if (n->running) return true;
    return false;
}

void FreeIfIdle(RoutineState& _s) {
    if (_s.stopped && _s.frame && !_s.running && !NestedRunning(_s)) DestroyFrame(_s);
}

void Enlist(const std::shared_ptr<RoutineState>& _s, Routine::Handle _h, Behaviour* _owner,
            std::shared_ptr<LifeToken> _ownerToken, const std::string& _name) {
    _s->frame = _h;
    _s->owner = _owner;
    _s->ownerToken = std::move(_ownerToken);
    _s->name = _name;
    _s->order = S().nextOrder++;
    S().routines.push_back(_s);
    if (_owner) ++S().listedPerOwner[_owner];
}

// What `_w = WaitState{}` does, member by member in the same order, without building and dropping a
// whole empty wait: most waits hold no condition, routine or operation to let go of.
void ClearWait(WaitState& _w) {
    _w.kind = WaitState::Kind::None;
    _w.remaining = 0;
    _w.startFrame = 0;
    if (_w.predicate) std::function<bool()>().swap(_w.predicate);
    if (_w.other) _w.other.reset();
    if (_w.async) _w.async.reset();
    _w.ownsOther = false;
}

// Runs the body until its next wait; destroys the frame when it ended or was stopped meanwhile.
void Resume(const std::shared_ptr<RoutineState>& _s) {
    auto keep = _s; // the frame holds the state too; destroying the frame must not free it here
    if (!keep->frame || keep->finished || keep->stopped) return;
    keep->running = true;
    ClearWait(keep->wait);
    keep->frame.resume();
    keep->running = false;
    if (keep->frame && keep->frame.done()) {
        keep->finished = true;
        ++S().ended;
        Unlist(S(), *keep);
        DestroyFrame(*keep);
    } else {
        FreeIfIdle(*keep);
    }
    // Parents stopped while this one ran kept their frames for it: they go now, innermost first.
    if (!keep->frame)
        for (auto p = keep->parent.lock(); p; p = p->parent.lock())
            FreeIfIdle(*p);
}

bool OwnerGone(const RoutineState& _s) { return _s.ownerToken && !_s.ownerToken->alive; }

bool SafePredicate(const std::function<bool()>& _pred, bool _onFailure) {
    if (!_pred) return _onFailure;
    try {
        return _pred();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Error] routine wait condition failed: ") + e.what());
    } catch (...) {
        Log::Error("[Error] routine wait condition failed");
    }
    return _onFailure;
}

// Decides whether a suspended routine may go on this frame; timed waits count down here.
bool IsDue(RoutineState& _s) {
    WaitState& w = _s.wait;
    if (w.startFrame >= Time::frameCount) return false;
    switch (w.kind) {
    case WaitState::Kind::None:
    case WaitState::Kind::NextFrame:
        return true;
    case WaitState::Kind::GameSeconds:
        w.remaining -= Time::deltaTime;
        return w.remaining <= kTimeEpsilon;
    case WaitState::Kind::RealSeconds:
        w.remaining -= Time::unscaledDeltaTime;
        return w.remaining <= kTimeEpsilon;
    case WaitState::Kind::Until:
        return SafePredicate(w.predicate, true);
    case WaitState::Kind::While:
        return !SafePredicate(w.predicate, false);
    case WaitState::Kind::Routine:
        return !w.other || w.other->finished || w.other->stopped;
    case WaitState::Kind::Async:
        return !w.async || w.async->isDone;
    }
    return true;
}

} // namespace

Routine& Routine::operator=(Routine&& _o) noexcept {
    if (this != &_o) {
        if (mHandle) mHandle.destroy();
        mHandle = _o.mHandle;
        _o.mHandle = {};
    }
    return *this;
}

Routine::~Routine() {
    // Never started: the body did not run, so only the frame is freed.
    if (mHandle) mHandle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // The routine ends; the failure stays out of the frame loop.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("[Error] routine \"" + state->name + "\" failed: " + e.what());
    } catch (...) {
        Log::Error("[Error] routine \"" + state->name + "\" failed");
    }
}

const std::string& RoutineHandle::name() const {
    static const std::string empty;
    return mState ? mState->name : empty;
}

void WaitAwaiter::Suspend(RoutineState& _state) {
    // A move of the whole wait, member by member; the empty handles of a plain frame or timed wait are
    // left as they are.
    WaitState& w = _state.wait;
    w.kind = wait.kind;
    w.remaining = wait.remaining;
    if (wait.predicate || w.predicate) w.predicate = std::move(wait.predicate);
    if (wait.other || w.other) w.other = std::move(wait.other);
    if (wait.async || w.async) w.async = std::move(wait.async);
    w.ownsOther = wait.ownsOther;
    w.startFrame = Time::frameCount;
}

WaitAwaiter NextFrame() {
    WaitAwaiter a;
    a.wait.kind = WaitState::Kind::NextFrame;
    return a;
}

WaitAwaiter Seconds(float _gameSeconds) {
    WaitAwaiter a;
    a.wait.kind = WaitState::Kind::GameSeconds;
    a.wait.remaining = std::isfinite(_gameSeconds) ? _gameSeconds : 0.0;
    return a;
}

WaitAwaiter RealSeconds(float _realSeconds) {
    WaitAwaiter a;
    a.wait.kind = WaitState::Kind::RealSeconds;
    a.wait.remaining = std::isfinite(_realSeconds) ? _realSeconds : 0.0;
    return a;
}

WaitAwaiter Until(std::function<bool()> _pred) {
    WaitAwaiter a;
    a.wait.kind = WaitState::Kind::Until;
    a.wait.predicate = std::move(_pred);
    return a;
}

WaitAwaiter While(std::function<bool()> _pred) {
    WaitAwaiter a;
    a.wait.kind = WaitState::Kind::While;
    a.wait.predicate = std::move(_pred);
    return a;
}

WaitAwaiter WaitFor(const RoutineHandle& _other) {
    WaitAwaiter a;
    a.wait.kind = WaitState::Kind::Routine;
    a.wait.other = _other.state();
    return a;
}

WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> _op) {
    WaitAwaiter a;
    a.wait.kind = WaitState::Kind::Async;
    a.wait.async = std::move(_op);
    return a;
}

void NestedRoutineAwaiter::Begin(const std::shared_ptr<RoutineState>& _parent) {
    _parent->wait = WaitState{};
    _parent->wait.kind = WaitState::Kind::Routine;
    _parent->wait.startFrame = Time::frameCount;
    // A parent stopped in this stretch starts nothing; the routine is freed unrun with this awaiter.
    if (!routine.valid() || _parent->stopped) return;
    Routine::Handle h = routine.Release();
    std::shared_ptr<RoutineState> child = h.promise().state;
    Enlist(child, h, _parent->owner, _parent->ownerToken, "");
    // Linked before its first stretch, so stopping the parent from inside it stops the child too.
    child->parent = _parent;
    _parent->wait.other = child;
    _parent->wait.ownsOther = true;
    // The parent is suspended already, so the child may run its first stretch right here.
    Resume(child);
}

// --- scheduler ------------------------------------------------------------------------------

RoutineHandle RoutineScheduler::Start(Routine _routine, Behaviour* _owner, std::shared_ptr<LifeToken> _ownerToken,
                                      const std::string& _name) {
    if (!_routine.valid()) return {};
    Routine::Handle h = _routine.Release();
    std::shared_ptr<RoutineState> s = h.promise().state;
    Enlist(s, h, _owner, std::move(_ownerToken), _name);
    Resume(s);
    return RoutineHandle(s);
}

RoutineHandle RoutineScheduler::Start(Routine _routine, const std::string& _name) {
    return Start(std::move(_routine), nullptr, nullptr, _name);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& _state) {
    if (!_state || _state->finished || _state->stopped) return;
    auto keep = _state;
    keep->stopped = true;
    ++S().ended;
    Unlist(S(), *keep);
    // The nested routine goes first: its locals may still refer into this frame.
    if (auto nested = Nested(*keep)) Stop(nested);
    FreeIfIdle(*keep);
}

void RoutineScheduler::StopOwned(const Behaviour* _owner, const std::string* _name) {
    if (_owner && !S().listedPerOwner.count(_owner)) return;
    // Locals' destructors may stop or start routines, so gather the matches first.
    std::vector<std::shared_ptr<RoutineState>> matches;
    for (auto& r : S().routines) {
        if (r->owner != _owner || r->finished || r->stopped) continue;
        if (_name && r->name != *_name) continue;
        matches.push_back(r);
    }
    for (auto& r : matches)
        if (!r->finished && !r->stopped) Stop(r);
}

bool RoutineScheduler::IsRunning(const Behaviour* _owner, const std::string& _name) {
    if (_owner && !S().listedPerOwner.count(_owner)) return false;
    for (auto& r : S().routines)
        if (r->owner == _owner && !r->finished && !r->stopped && r->name == _name) return true;
    return false;
}

void RoutineScheduler::Tick() {
    // Routines started meanwhile sit past the count and wait for the next frame; the list only grows
    // until the end of the pass (or is emptied by Clear).
    SchedulerState& st = S();
    const long generation = st.generation;
    const size_t count = st.routines.size();
    for (size_t i = 0; i < count && generation == st.generation && i < st.routines.size(); ++i) {
        if (i + 8 < st.routines.size()) {
            // the fields read here span two cache lines
            Prefetch(st.routines[i + 8].get());
            Prefetch(reinterpret_cast<const char*>(st.routines[i + 8].get()) + 64);
        }
        if (i + 4 < st.routines.size()) Prefetch(st.routines[i + 4]->ownerToken.get());
        RoutineState* r = st.routines[i].get();
        if (r->finished || r->stopped || r->running) continue;
        if (OwnerGone(*r)) {
            Stop(st.routines[i]);
            continue;
        }
        if (IsDue(*r)) Resume(st.routines[i]);
    }
    DropEnded(st);
}

void RoutineScheduler::Clear() {
    // Stopping may run destructors that start new routines; those are stopped as well.
    for (int pass = 0; pass < 8 && !S().routines.empty(); ++pass) {
        auto snapshot = std::move(S().routines);
        S().routines.clear();
        S().listedPerOwner.clear();
        ++S().generation;
        // Their owners' counts are gone with the list: stopping them must not take from counts of routines
        // that destructors start meanwhile.
        for (auto& r : snapshot)
            r->owner = nullptr;
        for (auto& r : snapshot)
            Stop(r);
    }
    S().routines.clear();
    S().listedPerOwner.clear();
}

int RoutineScheduler::RunningCount() {
    int n = 0;
    for (auto& r : S().routines)
        if (!r->finished && !r->stopped) ++n;
    return n;
}

} // namespace engine
