#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine {

// Base of every game class on a scene object. The engine calls, per object:
// Awake and OnEnable when it comes up, Start before its first Update, Update and LateUpdate each
// frame while it is active and enabled, OnDisable when hidden, OnDestroy when destroyed,
// OnApplicationPause(bool) and OnApplicationQuit on every live behaviour.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return mEnabled; }
    void SetEnabled(bool _on);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // --- timed routines ---
    // Runs the body at once up to its first wait. Does nothing (returns an empty handle) when the
    // object is inactive or being destroyed.
    RoutineHandle StartRoutine(Routine _routine, const std::string& _name = "");
    // Starts the routine registered under _name (RegisterRoutine), most derived override first.
    RoutineHandle StartRoutine(const std::string& _name);
    void StopRoutine(const RoutineHandle& _handle);
    void StopRoutine(const std::string& _name);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& _name) const;

    // --- delayed calls by method name ---
    void Invoke(const std::string& _method, float _delay);
    void InvokeRepeating(const std::string& _method, float _delay, float _rate);
    void CancelInvoke(const std::string& _method);
    void CancelInvoke();
    bool IsInvoking(const std::string& _method) const;
    bool IsInvoking() const;

protected:
    // Register once (in the constructor or Awake): the callable usually calls a virtual method,
    // so the most derived override runs.
    void RegisterInvoke(const std::string& _name, std::function<void()> _call);
    void RegisterRoutine(const std::string& _name, std::function<Routine()> _make);

private:
    friend class Application;
    friend class GameObject;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false;
    std::unordered_map<std::string, std::function<void()>> mInvokables;
    std::unordered_map<std::string, std::function<Routine()>> mRoutineMakers;
};

} // namespace engine
