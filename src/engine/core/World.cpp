/*
 * Drives the life of behaviours and objects: waking, starting, hiding, destroying and replacing
 * scenes. Registering puts a behaviour in the start queue and in the per-frame lists whose steps
 * it overrides; Awaken runs Awake and OnEnable, and RunStarts later calls Start in order of
 * registration. Destruction is queued and carried out by ProcessDestroyQueue. Since callbacks may
 * create, move or delete objects at any point, loops work on copied lists of Refs, test them again
 * after a callback, and set state flags before calling out.
 */
#include "engine/core/World.h"
#include <algorithm>
#include "engine/time/DelayedCalls.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Prefetch.h"

namespace engine {

namespace {

// Subtracting many frame times leaves rounding errors; a remainder this small counts as due, so a
// timed destroy does not slip by a frame.
constexpr double kTimeEpsilon = 1e-5;

// A copy, because callbacks may add or remove components while the caller loops. A Ref whose
// behaviour has died reads as null, so callers test each one.
std::vector<Ref<Behaviour>> BehavioursOf(const GameObject* _obj) {
    std::vector<Ref<Behaviour>> out;
    for (auto& c : _obj->components())
        if (auto b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    return out;
}

std::vector<Ref<GameObject>> ChildrenOf(GameObject* _obj) {
    std::vector<Ref<GameObject>> out;
    for (Transform* t : _obj->transform()->children())
        out.emplace_back(t->gameObject());
    return out;
}

// A callback may have moved the child elsewhere, in which case it no longer belongs to the subtree
// being handled. Both pointers must be alive.
bool StillChildOf(GameObject* _child, GameObject* _parent) { return _child->parentObject() == _parent; }

// Whether a behaviour's class replaces one of the base's empty per-frame steps. g++ can read the final
// overrider out of a bound member pointer; elsewhere every behaviour counts as overriding.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
bool Overrides(Behaviour* _b, void (Behaviour::*_step)()) {
    using Fn = void (*)(Behaviour*);
    // One plain base object, kept for the whole run, supplies the addresses of the base steps to
    // compare with.
    static Behaviour* plain = new Behaviour;
    return reinterpret_cast<Fn>(_b->*_step) != reinterpret_cast<Fn>(plain->*_step);
}
#pragma GCC diagnostic pop
#else
bool Overrides(Behaviour*, void (Behaviour::*)()) { return true; }
#endif

using Entries = std::vector<std::pair<Behaviour*, std::shared_ptr<LifeToken>>>;
// Shortens the list in place and keeps the order of the live entries. Life is read from the token
// and not through the raw behaviour pointer, which may be stale.
void DropDead(Entries& _list) {
    // remove_if by hand, asking for the tokens a few entries ahead
    size_t kept = 0;
    for (size_t i = 0; i < _list.size(); ++i) {
        if (i + 8 < _list.size()) Prefetch(_list[i + 8].second.get());
        if (!_list[i].second->alive) continue;
        if (kept != i) _list[kept] = std::move(_list[i]);
        ++kept;
    }
    _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(kept), _list.end());
}

} // namespace

World& World::Get() {
    // Never destroyed: objects torn down at exit would call into already-destroyed statics.
    static World* world = new World;
    return *world;
}

void World::ReportFailure(const char* _what, const char* _message) {
    Log::Error(std::string("[Error] ") + _what + " failed: " + _message);
}

// Creates an empty scene on first use, so callers get no null. ReplaceScene moves active away, and
// a call made then would create one too; that is why it sets building while it clears the old
// scene.
Scene* World::ActiveScene() {
    if (!active) {
        active = std::make_unique<Scene>("Untitled");
        active->mLoaded = true;
    }
    return active.get();
}

Scene* World::Persistent() {
    if (!persistent) {
        persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        persistent->mLoaded = true;
    }
    return persistent.get();
}

Scene* World::TargetScene() { return building ? building : ActiveScene(); }

// Wakes a subtree from the top: the object's own behaviours first, then its children. Calling it
// again is harmless to those already awake, as the flags keep Awake and OnEnable from running
// twice. While holdAwake is up the root is queued for FlushAwakeQueue.
void World::Awaken(GameObject* _root) {
    if (!_root || _root->IsDestroying() || !_root->activeInHierarchy()) return;
    if (holdAwake > 0) {
        awakeQueue.emplace_back(_root);
        return;
    }
    Ref<GameObject> keep(_root);
    for (auto& ref : BehavioursOf(_root)) {
        Behaviour* b = ref.get();
        if (!keep || _root->IsDestroying() || !_root->activeInHierarchy()) return;
        if (!b || b->mPendingRemoval) continue;
        if (!b->mAwoken) {
            b->mAwoken = true;
            Guard("Awake", [&] { b->Awake(); });
        }
        // Awake may have disabled, hidden or destroyed something, so the conditions are tested
        // afresh before OnEnable.
        if (ref && keep && b->mEnabled && !b->mEnabledCalled && _root->activeInHierarchy() && !_root->IsDestroying()) {
            b->mEnabledCalled = true;
            // Puts a waiting Start entry back in the queue, as the behaviour now meets both
            // conditions RunStarts asks for.
            Unpark(b);
            Guard("OnEnable", [&] { b->OnEnable(); });
        }
    }
    if (!keep) return;
    for (auto& child : ChildrenOf(_root))
        if (child && keep && StillChildOf(child.get(), _root)) Awaken(child.get());
}

void World::FlushAwakeQueue() {
    // The queue is moved out first because Awaken may add to it. If a callback raises the hold
    // again, the rest of the pass goes back into the queue; the pass limit ends a chain of objects
    // that keep queueing others.
    for (int pass = 0; pass < 64 && !awakeQueue.empty() && holdAwake == 0; ++pass) {
        auto queue = std::move(awakeQueue);
        awakeQueue.clear();
        for (auto& r : queue)
            if (r) Awaken(r.get());
    }
}

void World::ActivityChanged(GameObject* _root, bool _was, bool _now) {
    if (_was == _now || !_root) return;
    if (_now) {
        Awaken(_root);
        return;
    }
    // Going dark: routines stop (a later show starts them afresh); delayed calls keep running.
    Ref<GameObject> keep(_root);
    for (auto& ref : BehavioursOf(_root)) {
        Behaviour* b = ref.get();
        if (!b) continue;
        RoutineScheduler::StopOwned(b);
        if (b->mEnabledCalled) {
            // Cleared so that the next show calls OnEnable again; a behaviour that was not enabled
            // gets no OnDisable.
            b->mEnabledCalled = false;
            Guard("OnDisable", [&] { b->OnDisable(); });
        }
        if (!keep) return;
    }
    // A child switched off by itself was dark already, so nothing changes for it or for what lies
    // below it.
    for (auto& child : ChildrenOf(_root))
        if (child && keep && StillChildOf(child.get(), _root) && child->activeSelf())
            ActivityChanged(child.get(), true, false);
}

// Flags the whole subtree and stops its routines and delayed calls without running OnDisable or
// OnDestroy. Layout is marked just the first time, so a second call on the same object adds no
// further marks.
void World::MarkDestroying(GameObject* _root) {
    if (!_root->mDestroying) {
        _root->MarkLayoutChanged();
        LayoutMarks::StructureChanged();
    }
    _root->mDestroying = true;
    for (auto& c : _root->components()) {
        if (auto b = dynamic_cast<Behaviour*>(c.get())) {
            RoutineScheduler::StopOwned(b);
            DelayedCalls::Cancel(b);
        }
    }
    for (Transform* t : _root->transform()->children())
        MarkDestroying(t->gameObject());
}

// OnDisable goes to a behaviour whose OnEnable ran, OnDestroy to one that was awoken, and neither
// twice, as the flags change before the calls. OnDisable may delete the behaviour, hence the test
// of keep in between.
void World::TearDownBehaviour(Behaviour* _b) {
    RoutineScheduler::StopOwned(_b);
    DelayedCalls::Cancel(_b);
    Ref<Behaviour> keep(_b);
    if (_b->mEnabledCalled) {
        _b->mEnabledCalled = false;
        World::Guard("OnDisable", [&] { _b->OnDisable(); });
    }
    if (keep && _b->mAwoken && !_b->mDestroyCalled) {
        _b->mDestroyCalled = true;
        World::Guard("OnDestroy", [&] { _b->OnDestroy(); });
    }
    // anything the callbacks started dies with the behaviour
    if (keep) {
        RoutineScheduler::StopOwned(_b);
        DelayedCalls::Cancel(_b);
    }
}

void World::TearDownBehaviours(GameObject* _obj) {
    auto list = BehavioursOf(_obj);
    // Stops routines and delayed calls of all behaviours on the object before the first callback
    // runs.
    for (auto& ref : list)
        if (auto b = ref.get()) {
            RoutineScheduler::StopOwned(b);
            DelayedCalls::Cancel(b);
        }
    for (auto& ref : list)
        if (auto b = ref.get()) TearDownBehaviour(b);
}

void World::ClearScene(Scene* _scene) {
    _scene->mLoaded = false;
    // Callbacks of dying objects may create objects in this scene; they go too, within reason.
    long guard = 0;
    // Relies on deleting a root taking it out of mRoots. Objects that a callback adds at the end
    // are the next to go.
    while (!_scene->mRoots.empty()) {
        if (++guard > 1000000) {
            Log::Error("[Dangerous] scene \"" + _scene->mName + "\" keeps creating objects while unloading");
            _scene->mRoots.clear();
            break;
        }
        delete _scene->mRoots.back();
    }
}

// Changes just the scene pointers; adding to or removing from the root lists is up to the caller,
// as in Transform::SetParent.
void World::SetSceneRecursive(GameObject* _obj, Scene* _scene) {
    _obj->mScene = _scene;
    for (Transform* t : _obj->transform()->children())
        SetSceneRecursive(t->gameObject(), _scene);
}

// Needs a fully constructed behaviour: inside the base constructor the overrides of a derived
// class are not in place yet, and its Update would be taken for the empty one.
void World::RegisterBehaviour(Behaviour* _b) {
    behaviours.emplace_back(_b, _b->lifeToken());
    const auto& token = behaviours.back().second;
    // The rising order number keeps unstarted sorted, which the search in Unpark and the early
    // break in RunStarts depend on.
    unstarted.push_back({_b, token, nextStartOrder++});
    if (Overrides(_b, &Behaviour::Update)) updaters.emplace_back(_b, token);
    if (Overrides(_b, &Behaviour::LateUpdate)) lateUpdaters.emplace_back(_b, token);
}

void World::CompactBehaviours() {
    // Dead entries are skipped meanwhile, so the lists are only shortened once a fair share of them went:
    // in a big battle something dies nearly every frame.
    if (behavioursDied == 0 || behavioursDied * 16 < behaviours.size()) return;
    behavioursDied = 0;
    DropDead(behaviours);
    DropDead(updaters);
    DropDead(lateUpdaters);
}

// Leaves out dead entries not yet compacted. The pointers are plain, so they hold just until one
// of the behaviours is destroyed.
std::vector<Behaviour*> World::LiveBehaviours() {
    std::vector<Behaviour*> out;
    for (auto& [b, token] : behaviours)
        if (token->alive) out.push_back(b);
    return out;
}

void World::Unpark(const Behaviour* _b) {
    if (parked.empty()) return;
    auto it = parked.find(_b);
    if (it == parked.end()) return;
    StartEntry entry = std::move(it->second);
    parked.erase(it);
    // Inserting by order number gives the behaviour back its place by registration, however long
    // it was parked.
    auto at = std::upper_bound(unstarted.begin(), unstarted.end(), entry.order,
                               [](uint64_t _order, const StartEntry& _e) { return _order < _e.order; });
    const size_t index = static_cast<size_t>(at - unstarted.begin());
    unstarted.insert(at, std::move(entry));
    // One the running pass has gone by waits for the next frame, as it would have been passed over.
    if (runningStarts && index <= startCursor) ++startCursor;
}

void World::RunStarts() {
    // Behaviours made by a Start wait for the next frame, as they come after the limit.
    const uint64_t limit = nextStartOrder;
    runningStarts = true;
    for (startCursor = 0; startCursor < unstarted.size(); ++startCursor) {
        StartEntry& e = unstarted[startCursor];
        if (e.order >= limit) break;
        Behaviour* b = e.behaviour;
        if (!b || !e.token->alive || b->mStarted || b->mPendingRemoval) continue;
        if (!b->mAwoken || !b->mEnabledCalled) {
            // parked until its OnEnable; the empty entry leaves below
            parked.emplace(b, std::move(e));
            e.behaviour = nullptr;
            continue;
        }
        GameObject* go = b->gameObject();
        if (!go || go->IsDestroying()) continue;
        // Set before the call, so the entry leaves below whatever Start does. Start may also grow
        // unstarted and move its entries, so e must not be used after it.
        b->mStarted = true;
        Guard("Start", [&] { b->Start(); });
    }
    runningStarts = false;
    // Started, parked and dead entries leave; the rest keep their order.
    unstarted.erase(std::remove_if(unstarted.begin(), unstarted.end(),
                                   [](const StartEntry& _e) {
                                       // The order of the tests matters: the behaviour may be read
                                       // only once its token says it is alive.
                                       return !_e.behaviour || !_e.token->alive || _e.behaviour->mStarted;
                                   }),
                    unstarted.end());
}

void World::ProcessTimedDestroys() {
    // The index moves on just when an entry stays, since erasing brings the next one to the same
    // place.
    for (size_t i = 0; i < timedDestroys.size();) {
        TimedDestroy& d = timedDestroys[i];
        if (!d.target || d.target->IsDestroying()) {
            timedDestroys.erase(timedDestroys.begin() + static_cast<long>(i));
            continue;
        }
        // The frame of the request does not count: a delay asked for in frame 10 starts to shrink
        // in frame 11.
        if (d.startFrame < Time::frameCount) d.remaining -= Time::deltaTime;
        if (d.startFrame < Time::frameCount && d.remaining <= kTimeEpsilon) {
            GameObject* target = d.target.get();
            // Taken out before Destroy is called, with the target copied first because d refers
            // into the vector.
            timedDestroys.erase(timedDestroys.begin() + static_cast<long>(i));
            GameObject::Destroy(target);
            continue;
        }
        ++i;
    }
}

void World::ProcessDestroyQueue() {
    // OnDestroy may destroy more; those go in the same frame.
    for (int pass = 0; pass < 16 && (!destroyQueue.empty() || !componentDestroyQueue.empty()); ++pass) {
        // Moved out so that callbacks can queue more during the loop; those wait for the next
        // pass, and what is left after 16 passes stays for the next call.
        auto comps = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject* owner = c->gameObject();
            if (auto b = dynamic_cast<Behaviour*>(c)) TearDownBehaviour(b);
            // The teardown callbacks may have deleted the component, and its owner with it. The
            // list is searched after them for the same reason, as they may have changed it.
            if (!ref || !owner) continue;
            auto& list = owner->mComponents;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& _p) { return _p.get() == c; });
            if (it != list.end()) {
                // Held here until the block ends, so the layout roles are refreshed from a list
                // that no longer has the component while it still exists.
                std::unique_ptr<Component> dying = std::move(*it);
                list.erase(it);
                owner->RefreshLayoutRoles();
                owner->MarkLayoutChanged();
                LayoutMarks::StructureChanged();
            }
        }
        auto objs = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& ref : objs)
            if (ref) delete ref.get();
    }
}

// Handles the oldest request, at most one per call. Requested in frame 10, it does nothing in that
// frame, shows progress 0.9 in frame 11 and replaces the scene in frame 12.
bool World::ActivatePendingLoad() {
    if (pendingLoads.empty()) return false;
    PendingLoad& p = pendingLoads.front();
    long age = Time::frameCount - p.requestFrame;
    if (age < 1) return false;
    if (age == 1) {
        // loaded, waiting for activation
        p.op->progress = std::max(p.op->progress, 0.9f);
        return false;
    }
    // Moved out before the erase, as p refers to the entry being removed and the builder may queue
    // another load.
    PendingLoad load = std::move(p);
    pendingLoads.erase(pendingLoads.begin());
    auto it = sceneBuilders.find(load.name);
    if (it == sceneBuilders.end()) {
        Log::Error("[Error] scene \"" + load.name + "\" was unregistered before it could load");
    } else {
        SceneManager::Builder builder = it->second;
        ReplaceScene(load.name, builder);
    }
    load.op->progress = 1;
    load.op->isDone = true;
    return true;
}

void World::ReplaceScene(const std::string& _name, const SceneManager::Builder& _builder) {
    std::unique_ptr<Scene> old = std::move(active);
    if (old) {
        // While the old scene is cleared, TargetScene returns it, so objects placed there by dying
        // ones are deleted with it and do not reach the new scene.
        building = old.get();
        ClearScene(old.get());
        building = nullptr;
        old.reset();
    }
    AwakeHold hold;
    auto scene = std::make_unique<Scene>(_name);
    scene->mLoaded = true;
    // Active before the builder runs, so what it creates through TargetScene lands in the new
    // scene.
    active = std::move(scene);
    if (_builder) Guard("scene builder", [&] { _builder(); });
}

} // namespace engine
