/*
 * Drives the frame loop: RunFrame sets the clock, then runs scene work, behaviours, delayed calls,
 * routines and registered systems in a fixed order. Systems sit in one list per phase, and a phase
 * walks a copy of its list, so steps may add or remove systems. Behaviours are walked by index in
 * the World's own lists, with a life token deciding whether an entry may still be touched.
 * Callbacks into behaviours and systems run through World::Guard.
 */
#include "engine/core/Application.h"
#include <cmath>
#include <map>
#include <memory>
#include <vector>
#include "engine/core/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/util/Heap.h"
#include "engine/util/Prefetch.h"

namespace engine {

namespace {

// before anything big is made: every program built on the engine starts its heap this way
const bool kHeapPrepared = (Heap::PreferLargePages(), true);

// Shared between the phase list and the running copies, so setting removed in one place is seen by
// a walk already under way.
struct System {
    int id = 0;
    std::function<void()> step;
    bool removed = false;
};

// Ids start at 1 and keep counting through Reset, so an old id cannot remove a system added later.
struct Systems {
    std::map<Application::Phase, std::vector<std::shared_ptr<System>>> byPhase;
    int nextId = 1;
};
Systems& Sys() {
    // Made on first use and not deleted, so it stays usable while static objects are being
    // destroyed at exit.
    static Systems* s = new Systems;
    return *s;
}

// The copies a phase walks, one per nesting level (a step may run a whole frame), kept with their room so a
// frame allocates none.
struct PhaseCopies {
    // Held by pointer because a nested frame may grow this vector while an outer phase still has a
    // reference to its own list.
    std::vector<std::unique_ptr<std::vector<std::shared_ptr<System>>>> levels;
    size_t depth = 0;
};

void RunPhase(Application::Phase _phase) {
    static PhaseCopies copies;
    if (copies.levels.size() <= copies.depth)
        copies.levels.push_back(std::make_unique<std::vector<std::shared_ptr<System>>>());
    // A step may add or remove systems: new ones run from the next frame, removed ones stay held until the end.
    std::vector<std::shared_ptr<System>>& snapshot = *copies.levels[copies.depth];
    // Assigning into the kept vector reuses its room from earlier frames.
    snapshot = Sys().byPhase[_phase];
    // Restores the depth on leaving the scope, even by an exception. Clearing drops the references
    // but keeps the capacity.
    struct Level {
        PhaseCopies& c;
        std::vector<std::shared_ptr<System>>& list;
        Level(PhaseCopies& _c, std::vector<std::shared_ptr<System>>& _l) : c(_c), list(_l) { ++c.depth; }
        ~Level() {
            --c.depth;
            list.clear();
        }
    } level(copies, snapshot);
    for (size_t i = 0; i < snapshot.size(); ++i) {
        System* s = snapshot[i].get();
        // Tested just before the call, so a system removed by an earlier step of the same phase
        // does not run.
        if (!s->removed && s->step) World::Guard("frame system", [&] { s->step(); });
    }
}

using Entries = std::vector<std::pair<Behaviour*, std::shared_ptr<LifeToken>>>;

template <class F> void ForEachLive(Entries& _list, F&& _f) {
    // Behaviours created meanwhile wait for the next frame; entries never move within a frame.
    size_t count = _list.size();
    // The second bound covers a callback that shortens the list, as Reset does by clearing it.
    for (size_t i = 0; i < count && i < _list.size(); ++i) {
        // the entries point all over the heap: ask a few ahead so the waits overlap
        if (i + 8 < _list.size()) {
            Prefetch(_list[i + 8].second.get());
            Prefetch(_list[i + 8].first);
        }
        // The token is read before the behaviour behind it, which may already be gone; eight
        // ahead, just the addresses are passed on.
        if (i + 4 < _list.size() && _list[i + 4].second->alive)
            if (GameObject* go = _list[i + 4].first->gameObject()) go->PrefetchHot();
        Behaviour* b = _list[i].first;
        if (_list[i].second->alive) _f(b);
    }
}
template <class F> void ForEachLive(F&& _f) { ForEachLive(World::Get().behaviours, std::forward<F>(_f)); }

bool Updatable(Behaviour* _b) {
    GameObject* go = _b->gameObject();
    return go && !go->IsDestroying() && go->activeInHierarchy();
}

bool quitting = false;

} // namespace

// Application is a friend of Behaviour; the lifecycle flags are read here.
struct ApplicationAccess {
    // SetEnabled(false) on an active object clears mEnabledCalled, so a behaviour switched off
    // earlier in the frame gets no further Update. Awoken asks less, which lets disabled
    // behaviours hear of pause and quit.
    static bool Started(Behaviour* _b) { return _b->mStarted && _b->mEnabledCalled && !_b->mPendingRemoval; }
    static bool Awoken(Behaviour* _b) { return _b->mAwoken && !_b->mPendingRemoval; }
};

int Application::AddSystem(Phase _phase, std::function<void()> _step) {
    auto s = std::make_shared<System>();
    s->id = Sys().nextId++;
    s->step = std::move(_step);
    Sys().byPhase[_phase].push_back(s);
    return s->id;
}

// Stops at the first match, since ids are unique; an unknown id changes nothing.
void Application::RemoveSystem(int _id) {
    for (auto& [phase, list] : Sys().byPhase) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id == _id) {
                (*it)->removed = true;
                // Erasing invalidates the iterator, hence the return straight after.
                list.erase(it);
                return;
            }
        }
    }
}

void Application::RunFrame(float _realDelta) {
    // NaN, infinity and negative steps count as 0, so the clock does not run backwards.
    if (!std::isfinite(_realDelta) || _realDelta < 0) _realDelta = 0;
    // An unusable scale stops game time while real time goes on. With a step of 0.02 and a scale
    // of 0.5, deltaTime is 0.01 and realtimeSinceStartup grows by 0.02.
    float scale = std::isfinite(Time::timeScale) && Time::timeScale > 0 ? Time::timeScale : 0.0f;
    Time::unscaledDeltaTime = _realDelta;
    Time::deltaTime = _realDelta * scale;
    Time::time += Time::deltaTime;
    Time::realtimeSinceStartup += _realDelta;
    ++Time::frameCount;

    World& w = World::Get();
    // 1
    w.ActivatePendingLoad();
    // While holdAwake is non-zero the queue is left for a later frame, but the starts below still
    // run.
    if (w.holdAwake == 0) w.FlushAwakeQueue();
    w.RunStarts();
    // 2
    RunPhase(Phase::Input);
    // 3
    ForEachLive(w.updaters, [](Behaviour* _b) {
        if (ApplicationAccess::Started(_b) && Updatable(_b)) World::Guard("Update", [&] { _b->Update(); });
    });
    // 4
    DelayedCalls::Tick();
    w.ProcessTimedDestroys();
    RoutineScheduler::Tick();
    // 5
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    // 6
    ForEachLive(w.lateUpdaters, [](Behaviour* _b) {
        if (ApplicationAccess::Started(_b) && Updatable(_b)) World::Guard("LateUpdate", [&] { _b->LateUpdate(); });
    });
    // 7
    RunPhase(Phase::Render);
    // 8
    w.ProcessDestroyQueue();
    RunPhase(Phase::EndOfFrame);
    // Comes after the walks, which go by index: moving entries during one could skip or repeat a
    // behaviour.
    w.CompactBehaviours();
}

void Application::RunFrames(int _count, float _realDelta) {
    for (int i = 0; i < _count; ++i)
        RunFrame(_realDelta);
}

// Tells the behaviours but stops nothing: RunFrame goes on as before if called. Inactive objects
// are told too, as neither the active nor the enabled state is tested.
void Application::Pause(bool _paused) {
    ForEachLive([&](Behaviour* _b) {
        if (ApplicationAccess::Awoken(_b) && _b->gameObject() && !_b->gameObject()->IsDestroying())
            World::Guard("OnApplicationPause", [&] { _b->OnApplicationPause(_paused); });
    });
}

void Application::Quit() {
    if (quitting) return;
    // Set before the callbacks, so a Quit from inside one returns at once and isQuitting is
    // already true there. RunFrame does not read the flag; whoever runs the loop has to.
    quitting = true;
    ForEachLive([](Behaviour* _b) {
        if (ApplicationAccess::Awoken(_b) && _b->gameObject() && !_b->gameObject()->IsDestroying())
            World::Guard("OnApplicationQuit", [&] { _b->OnApplicationQuit(); });
    });
}

bool Application::isQuitting() { return quitting; }

void Application::Reset() {
    World& w = World::Get();
    RoutineScheduler::Clear();
    w.pendingLoads.clear();
    w.timedDestroys.clear();
    w.active.reset();
    w.persistent.reset();
    w.destroyQueue.clear();
    w.componentDestroyQueue.clear();
    w.awakeQueue.clear();
    // Repeated after the scenes are released, to drop routines started while their objects were
    // going away.
    RoutineScheduler::Clear();
    DelayedCalls::Clear();
    w.behaviours.clear();
    w.behavioursDied = 0;
    w.unstarted.clear();
    w.parked.clear();
    w.nextStartOrder = 0;
    w.updaters.clear();
    w.lateUpdaters.clear();
    w.templates.clear();
    w.sceneBuilders.clear();
    w.building = nullptr;
    // Drops the systems of all phases, so whoever needs one must add it again after a Reset.
    Sys().byPhase.clear();
    quitting = false;
    Time::deltaTime = 0;
    Time::unscaledDeltaTime = 0;
    Time::time = 0;
    Time::realtimeSinceStartup = 0;
    Time::timeScale = 1;
    Time::frameCount = 0;
    Time::targetFrameRate = 60;
}

} // namespace engine
