#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// The object model's shared state and the lifecycle steps the frame loop, scenes and objects
// share. Internal to the platform layer: the game uses GameObject, SceneManager and Application.
struct World {
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        long requestFrame = 0;
    };
    struct TimedDestroy {
        Ref<GameObject> target;
        double remaining = 0;
        long startFrame = 0;
    };

    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    Scene* building = nullptr; // new root objects land here while a scene builder runs
    std::vector<std::pair<Behaviour*, std::shared_ptr<LifeToken>>> behaviours; // creation order
    // A behaviour waiting for its Start, with its place in creation order.
    struct StartEntry {
        Behaviour* behaviour = nullptr;
        std::shared_ptr<LifeToken> token;
        uint64_t order = 0;
    };
    // The behaviours not yet started that may start (awake and enabled, as far as is known), in creation
    // order: Start looks only at these. The others (asleep or disabled) are parked until their OnEnable.
    std::vector<StartEntry> unstarted;
    std::unordered_map<const Behaviour*, StartEntry> parked;
    uint64_t nextStartOrder = 0;
    size_t startCursor = 0; // the entry RunStarts is at, while it runs
    bool runningStarts = false;
    // The behaviours whose class has its own Update or LateUpdate, in creation order: the frame's passes
    // call only these (the others' calls would do nothing).
    std::vector<std::pair<Behaviour*, std::shared_ptr<LifeToken>>> updaters, lateUpdaters;
    size_t behavioursDied = 0; // behaviours gone since the last compaction
    int holdAwake = 0;
    std::vector<Ref<GameObject>> awakeQueue;
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<TimedDestroy> timedDestroys;
    std::map<std::string, SceneManager::Builder> sceneBuilders;
    std::map<std::string, Templates::Factory> templates;
    std::vector<PendingLoad> pendingLoads;
    bool quitting = false;

    static World& Get();

    // The scene new root objects go into.
    Scene* TargetScene();
    Scene* ActiveScene();
    Scene* Persistent();

    // Awake/OnEnable of everything in the subtree that is active, or queue it while awakening is held.
    void Awaken(GameObject* _root);
    void FlushAwakeQueue();
    // The subtree's activity changed from _was to _now: OnEnable or OnDisable (and routines stop).
    void ActivityChanged(GameObject* _root, bool _was, bool _now);
    void MarkDestroying(GameObject* _root);
    // OnDisable/OnDestroy of one object's behaviours (not its children).
    static void TearDownBehaviours(GameObject* _obj);
    static void TearDownBehaviour(Behaviour* _b);
    // Deletes a scene's objects, callbacks included.
    static void ClearScene(Scene* _scene);
    void SetSceneRecursive(GameObject* _obj, Scene* _scene);
    static std::vector<GameObject*>& Roots(Scene* _scene) { return _scene->mRoots; }

    void RunStarts();
    void ProcessTimedDestroys();
    void ProcessDestroyQueue();
    bool ActivatePendingLoad();
    // Replaces the active scene with a fresh one built by _builder.
    void ReplaceScene(const std::string& _name, const SceneManager::Builder& _builder);

    void RegisterBehaviour(Behaviour* _b);
    // _b's OnEnable is due: a parked behaviour waits for its Start again.
    void Unpark(const Behaviour* _b);
    std::vector<Behaviour*> LiveBehaviours();
    void CompactBehaviours();

    // Runs a game callback; a throw becomes an error line instead of leaving the frame loop.
    template <class F> static void Guard(const char* _what, F&& _f) {
        try {
            _f();
        } catch (const std::exception& e) {
            ReportFailure(_what, e.what());
        } catch (...) {
            ReportFailure(_what, "unknown failure");
        }
    }
    static void ReportFailure(const char* _what, const char* _message);
};

// Holds Awake back while a template factory or a scene builder fills in the fields, the way a
// saved object has its values before it wakes.
struct AwakeHold {
    AwakeHold() { ++World::Get().holdAwake; }
    ~AwakeHold() {
        if (--World::Get().holdAwake == 0) World::Get().FlushAwakeQueue();
    }
    AwakeHold(const AwakeHold&) = delete;
    AwakeHold& operator=(const AwakeHold&) = delete;
};

} // namespace engine
