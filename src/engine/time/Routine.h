#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Behaviour;
struct LifeToken;

// A timed routine: a C++20 coroutine returning Routine. Write member functions as
//   Routine Idle() { co_await Seconds(0.5f); ... }
// and start them with Behaviour::StartRoutine(Idle()). The body runs at once up to its first wait.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle _h) : mHandle(_h) {}
    Routine(Routine&& _o) noexcept : mHandle(_o.mHandle) { _o.mHandle = {}; }
    Routine& operator=(Routine&& _o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame to the scheduler.
    Handle Release() {
        auto h = mHandle;
        mHandle = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(mHandle); }

private:
    Handle mHandle{};
};

// What a running routine is waiting for (the scheduler reads it each frame).
struct WaitState {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, While, Routine, Async };
    Kind kind = Kind::None;
    double remaining = 0; // seconds left for the timed waits
    long startFrame = 0;  // a wait never resumes in the frame it began
    std::function<bool()> predicate;
    std::shared_ptr<struct RoutineState> other;
    std::shared_ptr<class AsyncOperation> async;
    // A nested routine (co_await SomeRoutine()) belongs to the waiting one and stops with it.
    bool ownsOther = false;
};

// Shared between the scheduler and RoutineHandle; readable after the routine ended.
struct RoutineState {
    // What the scheduler reads of every routine each frame comes first, close together.
    std::coroutine_handle<> frame{};
    bool finished = false;
    bool stopped = false;
    // True while the body executes: its frame cannot be destroyed until it suspends again.
    bool running = false;
    long order = 0; // start order: due routines resume in it
    std::shared_ptr<LifeToken> ownerToken;
    WaitState wait;
    Behaviour* owner = nullptr; // nullptr for routines run by the scheduler itself
    std::string name;
    // The routine awaiting this one as its nested routine: its frame outlives this one's.
    std::weak_ptr<RoutineState> parent;
};

struct Routine::promise_type {
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// Returned by StartRoutine: stop it, ask whether it is running, or co_await it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> _s) : mState(std::move(_s)) {}
    bool IsRunning() const { return mState && !mState->finished && !mState->stopped; }
    explicit operator bool() const { return static_cast<bool>(mState); }
    const std::string& name() const;
    const std::shared_ptr<RoutineState>& state() const { return mState; }
    bool operator==(const RoutineHandle& _o) const { return mState == _o.mState; }
    void reset() { mState.reset(); }

private:
    std::shared_ptr<RoutineState> mState;
};

// A platform operation finishing later (a scene load, a network answer).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone = false;
    float progress = 0; // never goes down
};

// --- awaitables -------------------------------------------------------------
// Each suspends the routine and records what it waits for; the scheduler resumes it.
struct WaitAwaiter {
    WaitState wait;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> _h) { Suspend(*_h.promise().state); }
    void await_resume() const noexcept {}
    void Suspend(RoutineState& _state);
};

WaitAwaiter NextFrame();
WaitAwaiter Seconds(float _gameSeconds);
WaitAwaiter RealSeconds(float _realSeconds);
WaitAwaiter Until(std::function<bool()> _pred);
WaitAwaiter While(std::function<bool()> _pred);
WaitAwaiter WaitFor(const RoutineHandle& _other);
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> _op);

// co_await handle: waits until that routine ends (or is stopped).
inline WaitAwaiter operator co_await(const RoutineHandle& _other) { return WaitFor(_other); }

// co_await SomeRoutine(): runs it as a nested routine of the same owner and waits for its end.
struct NestedRoutineAwaiter {
    Routine routine;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> _h) { Begin(_h.promise().state); }
    void await_resume() const noexcept {}
    void Begin(const std::shared_ptr<RoutineState>& _parent);
};
inline NestedRoutineAwaiter operator co_await(Routine&& _routine) { return NestedRoutineAwaiter{std::move(_routine)}; }

} // namespace engine
