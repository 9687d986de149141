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
    Behaviour() = default;
    // A copy (Instantiate of an object) starts its own life: not awoken, no routines, and only the
    // registrations made through member pointers (closures would still call the original).
    Behaviour(const Behaviour& _o);
    Behaviour& operator=(const Behaviour&) = delete;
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
    // Member forms survive copying: RegisterInvoke("AttackWait", &Unit::AttackWait).
    template <class T> void RegisterInvoke(const std::string& _name, void (T::*_method)()) {
        mInvokables[_name] = Invokable{nullptr, [_method](Behaviour* _b) { (static_cast<T*>(_b)->*_method)(); }};
    }
    template <class T> void RegisterRoutine(const std::string& _name, Routine (T::*_method)()) {
        mRoutineMakers[_name] =
            RoutineMaker{nullptr, [_method](Behaviour* _b) { return (static_cast<T*>(_b)->*_method)(); }};
    }

private:
    friend class Application;
    friend class GameObject;
    friend struct World;
    friend struct ApplicationAccess;
    struct Invokable {
        std::function<void()> call;
        std::function<void(Behaviour*)> member;
    };
    struct RoutineMaker {
        std::function<Routine()> make;
        std::function<Routine(Behaviour*)> member;
    };
    void FireInvokable(const std::string& _name);
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool mDestroyCalled = false;
    bool mPendingRemoval = false; // Destroy(component) waits for the end of the frame
    std::unordered_map<std::string, Invokable> mInvokables;
    std::unordered_map<std::string, RoutineMaker> mRoutineMakers;
};

} // namespace engine
