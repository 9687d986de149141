/*
 * Switches a behaviour on and off and gives it timed routines and delayed calls. Names are looked
 * up in registries held by the object, and the work is then handed to the shared schedulers with
 * this as owner, together with a life token. Stopping, cancelling and querying go by that owner,
 * which is also how the destructor ends whatever is still waiting.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/util/Log.h"

namespace engine {

Behaviour::Behaviour(const Behaviour& _o) : Component(_o), mEnabled(_o.mEnabled) {
    // The member form is given its target as an argument, so the copied callable acts on the copy.
    // The lifecycle flags are not copied and keep their false defaults.
    for (auto& [name, inv] : _o.mInvokables)
        if (inv.member) mInvokables[name] = Invokable{nullptr, inv.member};
    for (auto& [name, maker] : _o.mRoutineMakers)
        if (maker.member) mRoutineMakers[name] = RoutineMaker{nullptr, maker.member};
}

Behaviour::~Behaviour() {
    // Done first, so token holders see the end before the rest is torn down. Entries in the
    // World's behaviour lists are not erased here; the walks pass over them by token.
    MarkDead();
    World& w = World::Get();
    ++w.behavioursDied;
    if (!w.parked.empty()) w.parked.erase(this);
    // Waiting delayed calls hold a plain this pointer, so they must be cancelled before the memory
    // goes.
    RoutineScheduler::StopOwned(this);
    DelayedCalls::Cancel(this);
}

void Behaviour::SetEnabled(bool _on) {
    // Setting the same value again causes no second callback and no layout work.
    if (mEnabled == _on) return;
    mEnabled = _on;
    GameObject* go = gameObject();
    if (go) {
        go->MarkLayoutChanged();
        LayoutMarks::StructureChanged();
    }
    // On an inactive, not yet awoken or dying object the new value is stored, but no callback runs
    // now.
    if (!go || !mAwoken || mPendingRemoval || go->IsDestroying() || !go->activeInHierarchy()) return;
    if (_on && !mEnabledCalled) {
        // Set before the callback, so a SetEnabled(false) from inside OnEnable finds it true and
        // runs the matching OnDisable.
        mEnabledCalled = true;
        World::Get().Unpark(this);
        World::Guard("OnEnable", [&] { OnEnable(); });
    } else if (!_on && mEnabledCalled) {
        mEnabledCalled = false;
        World::Guard("OnDisable", [&] { OnDisable(); });
    }
}

bool Behaviour::isActiveAndEnabled() const { return mEnabled && gameObject() && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine _routine, const std::string& _name) {
    GameObject* go = gameObject();
    if (!go || go->IsDestroying() || mPendingRemoval || !go->activeInHierarchy()) {
        // the routine's frame is freed unrun with _routine
        Log::Warning("routine \"" + _name + "\" not started: its object is inactive or being destroyed");
        return {};
    }
    return RoutineScheduler::Start(std::move(_routine), this, lifeToken(), _name);
}

// The checks come before the maker is called, so a refused start creates no routine. An unknown
// name is logged as an error, an inactive object as a warning.
RoutineHandle Behaviour::StartRoutine(const std::string& _name) {
    auto it = mRoutineMakers.find(_name);
    if (it == mRoutineMakers.end()) {
        Log::Error("[Error] no routine named \"" + _name + "\" on \"" + (gameObject() ? gameObject()->name : "") +
                   "\"");
        return {};
    }
    GameObject* go = gameObject();
    if (!go || go->IsDestroying() || mPendingRemoval || !go->activeInHierarchy()) {
        Log::Warning("routine \"" + _name + "\" not started: its object is inactive or being destroyed");
        return {};
    }
    // copy: the body may re-register while it runs
    RoutineMaker maker = it->second;
    Routine r;
    // Registration fills exactly one of the two callables and leaves the other empty; the member
    // form is tried first.
    World::Guard("routine start", [&] { r = maker.member ? maker.member(this) : maker.make(); });
    return RoutineScheduler::Start(std::move(r), this, lifeToken(), _name);
}

void Behaviour::StopRoutine(const RoutineHandle& _handle) {
    // only this behaviour's own routines
    if (_handle && _handle.state()->owner == this) RoutineScheduler::Stop(_handle);
}

// Passing the name narrows the stop to routines of that name; without it, all those of this owner
// stop.
void Behaviour::StopRoutine(const std::string& _name) { RoutineScheduler::StopOwned(this, &_name); }
void Behaviour::StopAllRoutines() { RoutineScheduler::StopOwned(this); }
bool Behaviour::IsRoutineRunning(const std::string& _name) const { return RoutineScheduler::IsRunning(this, _name); }

// The name is looked up when the delay ends, not when the call is scheduled, so a callable
// registered again in between is the one that runs.
void Behaviour::FireInvokable(const std::string& _name) {
    auto it = mInvokables.find(_name);
    if (it == mInvokables.end()) {
        Log::Error("[Error] delayed call \"" + _name + "\" is not registered");
        return;
    }
    // copy: the call may register or cancel while it runs
    Invokable inv = it->second;
    if (inv.member)
        inv.member(this);
    else if (inv.call)
        inv.call();
}

void Behaviour::Invoke(const std::string& _method, float _delay) {
    // Checked here as well as on firing, so a wrong name is logged where it was used and not after
    // the delay.
    if (!mInvokables.count(_method)) {
        Log::Error("[Error] delayed call \"" + _method + "\" is not registered");
        return;
    }
    // A dying object schedules nothing and logs nothing. An inactive one is accepted, unlike with
    // StartRoutine.
    if (gameObject() && gameObject()->IsDestroying()) return;
    DelayedCalls::Schedule(
        this, lifeToken(), _method, [this, _method] { FireInvokable(_method); }, _delay, 0, false);
}

void Behaviour::InvokeRepeating(const std::string& _method, float _delay, float _rate) {
    if (!mInvokables.count(_method)) {
        Log::Error("[Error] delayed call \"" + _method + "\" is not registered");
        return;
    }
    if (gameObject() && gameObject()->IsDestroying()) return;
    // Differs from Invoke in passing _rate as the interval and true for repeating.
    DelayedCalls::Schedule(
        this, lifeToken(), _method, [this, _method] { FireInvokable(_method); }, _delay, _rate, true);
}

void Behaviour::CancelInvoke(const std::string& _method) { DelayedCalls::Cancel(this, &_method); }
void Behaviour::CancelInvoke() { DelayedCalls::Cancel(this); }
bool Behaviour::IsInvoking(const std::string& _method) const { return DelayedCalls::IsPending(this, &_method); }
bool Behaviour::IsInvoking() const { return DelayedCalls::IsPending(this); }

// Replaces an earlier registration of the same name, including a member one. Copies of the object
// do not inherit this form.
void Behaviour::RegisterInvoke(const std::string& _name, std::function<void()> _call) {
    mInvokables[_name] = Invokable{std::move(_call), nullptr};
}

// Follows the same rule: starting this name on a copy gives an error and an empty handle unless
// the copy registers it itself.
void Behaviour::RegisterRoutine(const std::string& _name, std::function<Routine()> _make) {
    mRoutineMakers[_name] = RoutineMaker{std::move(_make), nullptr};
}

} // namespace engine
