/*
 * Animates values over time by blending from a start value to an end value and handing the result
 * to a setter. The To and DO functions wrap their getters and setters in two closures and pass
 * them to Tweens::Make, which puts a shared record on one global list and returns a handle to that
 * same record. Once a frame the hook calls Tweens::Step, and Advance takes each record through
 * delay, start, cycles and end. Getters, setters and callbacks may destroy the target or touch
 * other tweens, so the target's life is checked again after they run. Ended tweens are only
 * flagged, and Compact removes them when no step is walking the list.
 */
#include "engine/tween/Tween.h"
#include <cmath>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/FrameHook.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace engine {

// State of one tween, shared by the list and the handles. A handle can therefore still ask about a
// tween that has left the list.
struct TweenData {
    const Object* target = nullptr;
    std::shared_ptr<LifeToken> token; // empty for tweens without a target
    float duration = 0;
    // Time already spent waiting; the tween starts once this reaches delay.
    float delay = 0;
    double delayElapsed = 0;
    double elapsed = 0; // within the current cycle
    // Total number of cycles to play; -1 repeats without end.
    int loops = 1;
    int cycle = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool realTime = false;
    bool started = false;
    bool appliedAtOnce = false; // a zero-duration tween set its end value on creation
    // Set when a step first handles the tween with its target alive. From then on SetDelay can no
    // longer turn an applied zero-duration tween back into a waiting one.
    bool stepped = false;
    bool done = false; // completed or killed: off the list at the end of the step
    // Set only by Finish, so it stays false for a tween killed without completion or one whose
    // target died.
    bool completed = false;
    // Captures the start value, which is why it has to run before the first apply.
    std::function<void()> onStart;
    // Takes eased progress, which may leave 0..1 in the middle of Back and Elastic curves.
    std::function<void(float)> apply;
    std::function<void()> onComplete;

    // A tween without a target has no token and counts as alive until it ends or is killed.
    bool TargetAlive() const { return !token || token->alive; }
};

namespace {

// Leaked on purpose: tweens may still be referenced while other statics are torn down at exit.
struct TweenList {
    std::vector<std::shared_ptr<TweenData>> active;
    // True while Step walks the list by index. Kills made in that time only set done, because
    // erasing would shift the elements under the loop.
    bool stepping = false;
};
TweenList& List() {
    static TweenList* list = new TweenList();
    return *list;
}

// Ties the list to the frame: the first callback runs one step with both the scaled and the
// unscaled delta, the second empties the list without running completion callbacks.
FrameHook& Hook() {
    static FrameHook* hook = new FrameHook(
        Application::Phase::Tweens, []() { Tweens::Step(Time::deltaTime, Time::unscaledDeltaTime); },
        []() { List().active.clear(); });
    return *hook;
}

// a * (1 - t) + b * t lands exactly on b at t = 1 and on a at t = 0.
float Mix(float _a, float _b, float _t) { return _a * (1 - _t) + _b * _t; }
Vector2 Mix(Vector2 _a, Vector2 _b, float _t) { return {Mix(_a.x, _b.x, _t), Mix(_a.y, _b.y, _t)}; }
Vector3 Mix(Vector3 _a, Vector3 _b, float _t) {
    return {Mix(_a.x, _b.x, _t), Mix(_a.y, _b.y, _t), Mix(_a.z, _b.z, _t)};
}
Color Mix(Color _a, Color _b, float _t) {
    return {Mix(_a.r, _b.r, _t), Mix(_a.g, _b.g, _t), Mix(_a.b, _b.b, _t), Mix(_a.a, _b.a, _t)};
}

// Eased progress of the current cycle; Yoyo runs every second cycle backwards.
float Progress(const TweenData& _d, double _cycleTime) {
    float t = _d.duration > 0 ? static_cast<float>(_cycleTime / _d.duration) : 1.0f;
    // The time is reversed before easing, so the way back retraces the same curve. With a duration
    // of 2, 0.5 s into cycle 1 gives t = 0.25, which becomes 0.75.
    if (_d.loopType == LoopType::Yoyo && _d.cycle % 2 == 1) t = 1 - t;
    return Easing::Evaluate(_d.ease, t);
}

void StartIfNeeded(TweenData& _d) {
    if (_d.started) return;
    // The flag is set before the call, so a getter that leads back here cannot run onStart twice.
    _d.started = true;
    if (_d.onStart) _d.onStart();
}

// The value at the end of the last cycle: the end, or the start for an even count of Yoyo cycles.
void ApplyFinal(TweenData& _d) {
    // Two Yoyo cycles end back at the start (0), three end at the end value (1). An endless tween
    // completed by a kill also goes to the end value.
    bool backwards = _d.loopType == LoopType::Yoyo && _d.loops > 0 && _d.loops % 2 == 0;
    _d.apply(backwards ? 0.0f : 1.0f);
}

// Both flags are set and the callback is moved out before it runs. A callback that kills its own
// tween thus finds it done, and completion cannot be reported twice.
void Finish(TweenData& _d) {
    _d.done = true;
    _d.completed = true;
    auto callback = std::move(_d.onComplete);
    _d.onComplete = nullptr;
    if (callback && _d.TargetAlive()) callback();
}

// Moves one tween forward by _dt seconds. Each return either leaves the tween waiting or has
// marked it done.
void Advance(TweenData& _d, double _dt) {
    if (_d.done) return;
    // A dead target ends the tween quietly: no setter and no completion callback.
    if (!_d.TargetAlive()) {
        _d.done = true;
        return;
    }
    _d.stepped = true;
    // Make has already set the value, so only the completion is left to report.
    if (_d.appliedAtOnce) {
        Finish(_d);
        return;
    }
    // A negative or NaN delta counts as no time passed; a NaN added to elapsed would never go away
    // again.
    if (_dt < 0 || std::isnan(_dt)) _dt = 0;
    if (_d.delayElapsed < _d.delay) {
        _d.delayElapsed += _dt;
        if (_d.delayElapsed < _d.delay) return;
        // The part of the frame beyond the delay goes into the first cycle. With a delay of 0.5
        // and 0.49 waited, a step of 0.02 starts the tween 0.01 s in.
        _dt = _d.delayElapsed - _d.delay;
    }
    StartIfNeeded(_d);
    // A setter may destroy the target; nothing runs on it afterwards.
    if (!_d.TargetAlive()) {
        _d.done = true;
        return;
    }
    _d.elapsed += _dt;
    // Accumulated frame steps land a hair short of the duration; count that as the end.
    const double eps = 1e-6;
    // A zero-duration tween that was given a delay ends here. It must not reach the loop below,
    // where subtracting a duration of 0 would make no headway; an endless loop count is therefore
    // ignored too.
    if (_d.duration <= 0) {
        ApplyFinal(_d);
        if (_d.TargetAlive())
            Finish(_d);
        else
            _d.done = true;
        return;
    }
    // One long frame can cover several cycles. With a duration of 1, three loops and elapsed at
    // 2.25, two passes leave cycle 2 at 0.25, and only that last position is applied.
    while (_d.elapsed + eps >= _d.duration) {
        // Never true for endless tweens, whose loop count is -1.
        bool last = _d.loops > 0 && _d.cycle + 1 >= _d.loops;
        if (last) {
            ApplyFinal(_d);
            if (_d.TargetAlive())
                Finish(_d);
            else
                _d.done = true;
            return;
        }
        // A cycle ended by the small tolerance would leave a slightly negative time, which is
        // raised to 0.
        _d.elapsed = std::max(0.0, _d.elapsed - _d.duration);
        _d.cycle++;
        // Keep the cycle counter small for endless loops, keeping its parity for Yoyo.
        if (_d.loops < 0 && _d.cycle >= 2) _d.cycle -= 2;
    }
    _d.apply(Progress(_d, _d.elapsed));
    if (!_d.TargetAlive()) _d.done = true;
}

// Ends one tween but leaves it on the list; the callers compact. With _complete it captures the
// start value if the tween had not begun, applies the final value and runs the callback, checking
// between these steps that the target still lives.
void KillOne(TweenData& _d, bool _complete) {
    if (_d.done) return;
    if (!_d.TargetAlive()) {
        _d.done = true;
        return;
    }
    if (!_complete) {
        _d.done = true;
        return;
    }
    StartIfNeeded(_d);
    if (_d.TargetAlive()) ApplyFinal(_d);
    if (_d.TargetAlive())
        Finish(_d);
    else
        _d.done = true;
}

// Must not run while Step is walking the list.
void Compact() {
    auto& v = List().active;
    std::erase_if(v, [](const std::shared_ptr<TweenData>& _d) { return _d->done; });
}

} // namespace

// --- Tween handle ---
Tween& Tween::SetEase(Ease _ease) {
    // Read afresh at each step, so changing the ease midway makes the value jump to the new curve
    // at once.
    if (mData) mData->ease = _ease;
    return *this;
}

Tween& Tween::SetDelay(float _seconds) {
    if (!mData || mData->done) return *this;
    if (std::isnan(_seconds) || _seconds < 0) {
        Log::Warning("[Tween] SetDelay: bad delay, using 0");
        _seconds = 0;
    }
    // Compared with the time already waited, so a delay set on a moving tween holds it where it is
    // until that total is reached.
    mData->delay = _seconds;
    // A zero-duration tween applied its end on creation; with a delay it waits like any other.
    if (_seconds > 0 && mData->appliedAtOnce && !mData->stepped) {
        // Puts back the start value captured on creation. Clearing started makes the tween capture
        // it again after the delay, when the target may hold something else.
        mData->apply(0.0f);
        mData->appliedAtOnce = false;
        mData->started = false;
    }
    return *this;
}

Tween& Tween::SetLoops(int _loops, LoopType _type) {
    if (!mData) return *this;
    // Valid counts are -1 for endless and 1 or more for the total number of plays.
    if (_loops == 0 || _loops < -1) {
        Log::Warning("[Tween] SetLoops: bad loop count " + std::to_string(_loops) + ", playing once");
        _loops = 1;
    }
    mData->loops = _loops;
    mData->loopType = _type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> _callback) {
    // Replaces an earlier callback. A zero-duration tween can still receive one here, since its
    // completion waits for the next step.
    if (mData && !mData->done) mData->onComplete = std::move(_callback);
    return *this;
}

Tween& Tween::SetUpdate(bool _realTime) {
    // True makes the tween follow the unscaled delta, so it keeps moving while timeScale is 0.
    if (mData) mData->realTime = _realTime;
    return *this;
}

void Tween::Kill(bool _complete) {
    if (!mData) return;
    KillOne(*mData, _complete);
    // Inside a step the record stays on the list, and Step removes it when its walk is over.
    if (!List().stepping) Compact();
}

bool Tween::IsActive() const { return mData && !mData->done && mData->TargetAlive(); }
bool Tween::IsComplete() const { return mData && mData->completed; }
float Tween::duration() const { return mData ? mData->duration : 0; }
// For identification only: the pointer does not keep the object alive and may outlast it, so ask
// IsActive before following it.
const Object* Tween::target() const { return mData ? mData->target : nullptr; }

// --- Tweens ---
void Tweens::Install() { Hook().Ensure(); }

// Common end of all the factory functions. A tween with a positive duration touches nothing yet:
// its start value is read in the step in which it begins to move.
Tween Tweens::Make(const Object* _target, float _duration, std::function<void()> _onStart,
                   std::function<void(float)> _apply, Ease _ease) {
    Install();
    auto d = std::make_shared<TweenData>();
    // A NaN or negative duration becomes 0, so the tween jumps to its end instead of being
    // refused.
    if (std::isnan(_duration) || _duration < 0) {
        Log::Warning("[Tween] bad duration, using 0");
        _duration = 0;
    }
    d->target = _target;
    if (_target) d->token = _target->lifeToken();
    d->duration = _duration;
    d->ease = _ease;
    d->onStart = std::move(_onStart);
    d->apply = std::move(_apply);
    if (_duration <= 0 && d->TargetAlive()) {
        // Applied now; the completion callback follows in the next tweens step.
        StartIfNeeded(*d);
        d->apply(1.0f);
        d->appliedAtOnce = true;
    }
    // Appending is allowed during a step, because Step fixed its count beforehand and holds no
    // reference into the vector.
    List().active.push_back(d);
    return Tween(d);
}

namespace {
template <class V>
Tween MakeValue(const Object* _target, std::function<V()> _get, std::function<void(V)> _set, V _end, float _duration) {
    // The empty handle returned here accepts every chained call and does nothing.
    if (!_get || !_set) {
        Log::Error("[Tween] To: missing getter or setter");
        return Tween();
    }
    // Held by shared pointer because one closure writes the start value and the other reads it;
    // captured by value, each would have its own copy.
    auto start = std::make_shared<V>();
    return Tweens::Make(
        _target, _duration, [start, _get]() { *start = _get(); },
        [start, _set, _end](float _p) { _set(Mix(*start, _end, _p)); });
}
} // namespace

// The To overloads differ only in the value type, which selects the matching Mix.
Tween Tweens::To(const Object* _target, std::function<float()> _get, std::function<void(float)> _set, float _end,
                 float _duration) {
    return MakeValue<float>(_target, std::move(_get), std::move(_set), _end, _duration);
}
Tween Tweens::To(const Object* _target, std::function<Vector2()> _get, std::function<void(Vector2)> _set, Vector2 _end,
                 float _duration) {
    return MakeValue<Vector2>(_target, std::move(_get), std::move(_set), _end, _duration);
}
Tween Tweens::To(const Object* _target, std::function<Vector3()> _get, std::function<void(Vector3)> _set, Vector3 _end,
                 float _duration) {
    return MakeValue<Vector3>(_target, std::move(_get), std::move(_set), _end, _duration);
}
Tween Tweens::To(const Object* _target, std::function<Color()> _get, std::function<void(Color)> _set, Color _end,
                 float _duration) {
    return MakeValue<Color>(_target, std::move(_get), std::move(_set), _end, _duration);
}

int Tweens::Kill(const Object* _target, bool _complete) {
    // Tweens without a target store null, so a null argument would otherwise match all of them.
    if (!_target) return 0;
    int count = 0;
    // Completion callbacks may start or kill tweens: walk a snapshot.
    auto snapshot = List().active;
    for (auto& d : snapshot) {
        // The life check matters besides the address: a new object may occupy the memory of a dead
        // one, whose old tweens must not be counted as its own.
        if (d->done || d->target != _target || !d->TargetAlive()) continue;
        KillOne(*d, _complete);
        ++count;
    }
    if (!List().stepping) Compact();
    return count;
}

// Transform tweens are registered under their game object, so this ends every tween of that
// object, not only those moving the transform.
int Tweens::Kill(const Transform* _transform, bool _complete) {
    return _transform ? Kill(static_cast<const Object*>(_transform->gameObject()), _complete) : 0;
}

int Tweens::KillAll(bool _complete) {
    int count = 0;
    // Tweens started by a completion callback are not in the copy and survive.
    auto snapshot = List().active;
    for (auto& d : snapshot) {
        if (d->done) continue;
        KillOne(*d, _complete);
        ++count;
    }
    if (!List().stepping) Compact();
    return count;
}

// Counts tweens still in their delay. A null argument asks about tweens without a target.
bool Tweens::IsTweening(const Object* _target) {
    for (auto& d : List().active)
        if (!d->done && d->target == _target && d->TargetAlive()) return true;
    return false;
}

// Leaves out ended tweens that are still on the list until the next compaction.
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& d : List().active)
        if (!d->done && d->TargetAlive()) ++n;
    return n;
}

void Tweens::Step(float _gameDelta, float _realDelta) {
    auto& list = List();
    // A callback that calls Step again gets no nested pass, which would advance tweens twice in
    // one frame.
    if (list.stepping) return;
    list.stepping = true;
    // Tweens started by callbacks during this step join the list behind the end and wait a frame.
    size_t count = list.active.size();
    // The second condition covers a list emptied by a callback during the walk.
    for (size_t i = 0; i < count && i < list.active.size(); ++i) {
        auto d = list.active[i]; // keeps the tween alive while its callback runs
        Advance(*d, d->realTime ? _realDelta : _gameDelta);
    }
    list.stepping = false;
    Compact();
}

// --- transform helpers ---
namespace tween_detail {
// Logs the failed call by name and returns an empty handle, so the caller's chained setters still
// work.
Tween NullTarget(const char* _what) {
    Log::Error(std::string("[Tween] ") + _what + ": no target");
    return Tween();
}
} // namespace tween_detail

namespace {
// The game object serves as the key, in line with Tweens::Kill for a transform.
const Object* KeyOf(Transform* _t) { return _t->gameObject(); }

// The transform lives inside its game object: reach it only while the object lives.
struct TransformRef {
    Ref<GameObject> object;
    Transform* get() const { return object ? object->transform() : nullptr; }
};

// Shared body for whole-vector properties. Plain function pointers choose the property; both
// closures look the transform up anew at each call and do nothing to it once the object is gone.
Tween Vec3Tween(Transform* _t, const char* _what, Vector3 (*_get)(Transform*), void (*_set)(Transform*, Vector3),
                Vector3 _end, float _duration) {
    if (!_t) return tween_detail::NullTarget(_what);
    TransformRef ref{Ref<GameObject>(_t->gameObject())};
    return Tweens::To(
        KeyOf(_t), [ref, _get]() { return ref.get() ? _get(ref.get()) : Vector3(); },
        [ref, _set](Vector3 _v) {
            if (auto t = ref.get()) _set(t, _v);
        },
        _end, _duration);
}

// One axis of a vector property; the other axes keep whatever they hold at each step.
Tween AxisTween(Transform* _t, const char* _what, Vector3 (*_get)(Transform*), void (*_set)(Transform*, Vector3),
                int _axis, float _end, float _duration) {
    if (!_t) return tween_detail::NullTarget(_what);
    TransformRef ref{Ref<GameObject>(_t->gameObject())};
    auto pick = [](Vector3 _v, int _a) { return _a == 0 ? _v.x : (_a == 1 ? _v.y : _v.z); };
    return Tweens::To(
        KeyOf(_t), [ref, _get, _axis, pick]() { return ref.get() ? pick(_get(ref.get()), _axis) : 0.0f; },
        [ref, _get, _set, _axis](float _x) {
            auto t = ref.get();
            if (!t) return;
            // Reading the whole vector back at each step lets an x tween and a y tween run on one
            // transform without undoing each other.
            Vector3 v = _get(t);
            (_axis == 0 ? v.x : (_axis == 1 ? v.y : v.z)) = _x;
            _set(t, v);
        },
        _end, _duration);
}

// Free functions around the transform's members, so that one helper can serve position, rotation
// and scale in world or local space.
Vector3 GetPos(Transform* _t) { return _t->position(); }
void SetPos(Transform* _t, Vector3 _v) { _t->SetPosition(_v); }
Vector3 GetLocalPos(Transform* _t) { return _t->localPosition(); }
void SetLocalPos(Transform* _t, Vector3 _v) { _t->SetLocalPosition(_v); }
Vector3 GetEuler(Transform* _t) { return _t->eulerAngles(); }
void SetEuler(Transform* _t, Vector3 _v) { _t->SetEulerAngles(_v); }
Vector3 GetLocalEuler(Transform* _t) { return _t->localEulerAngles(); }
void SetLocalEuler(Transform* _t, Vector3 _v) { _t->SetLocalEulerAngles(_v); }
Vector3 GetScale(Transform* _t) { return _t->localScale(); }
void SetScale(Transform* _t, Vector3 _v) { _t->SetLocalScale(_v); }

// Moves in a straight line from start to end and adds the hop height to y on top of it.
Tween JumpTween(Transform* _t, const char* _what, Vector3 (*_get)(Transform*), void (*_set)(Transform*, Vector3),
                Vector3 _end, float _power, int _numJumps, float _duration) {
    if (!_t) return tween_detail::NullTarget(_what);
    if (_numJumps < 1) {
        Log::Warning(std::string("[Tween] ") + _what + ": jump count below 1, using 1");
        _numJumps = 1;
    }
    TransformRef ref{Ref<GameObject>(_t->gameObject())};
    auto start = std::make_shared<Vector3>();
    return Tweens::Make(
        KeyOf(_t), _duration,
        [ref, start, _get]() {
            if (auto t = ref.get()) *start = _get(t);
        },
        [ref, start, _set, _end, _power, _numJumps](float _p) {
            auto t = ref.get();
            if (!t) return;
            Vector3 v = Mix(*start, _end, _p);
            // Each hop is a parabola over its share of the way: up fast, down fast, 0 at both ends.
            float clamped = std::min(1.0f, std::max(0.0f, _p));
            // The whole part counts finished hops and the fraction is the place within the current
            // one. With two jumps, progress 0.25 gives h = 0.5 and 4 * 0.5 * 0.5 = 1, the full
            // _power; progress 0.5 gives h = 0, a landing.
            float hops = clamped * static_cast<float>(_numJumps);
            float h = hops - std::floor(hops);
            if (clamped < 1.0f) v.y += _power * 4.0f * h * (1.0f - h);
            _set(t, v);
        });
}

// Signed turn of at most 180 degrees. From 350 to 10 the difference of -340 becomes 20; from 10 to
// 350 it becomes -20.
float ShortestDelta(float _from, float _to) {
    float d = std::fmod(_to - _from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

Tween RotateTween(Transform* _t, const char* _what, Vector3 (*_get)(Transform*), void (*_set)(Transform*, Vector3),
                  Vector3 _end, float _duration) {
    if (!_t) return tween_detail::NullTarget(_what);
    TransformRef ref{Ref<GameObject>(_t->gameObject())};
    auto start = std::make_shared<Vector3>();
    // The end angles rewritten so that a plain blend takes the short way on each axis: from 350 to
    // 10 it holds 370, and the tween passes 360 instead of turning back through 180.
    auto via = std::make_shared<Vector3>();
    return Tweens::Make(
        KeyOf(_t), _duration,
        [ref, start, via, _get, _end]() {
            if (auto t = ref.get()) *start = _get(t);
            *via = {start->x + ShortestDelta(start->x, _end.x), start->y + ShortestDelta(start->y, _end.y),
                    start->z + ShortestDelta(start->z, _end.z)};
        },
        [ref, start, via, _set, _end](float _p) {
            auto t = ref.get();
            if (!t) return;
            // At the very end the exact requested angles, not their wrapped equivalent.
            _set(t, _p == 1.0f ? _end : Mix(*start, *via, _p));
        });
}
} // namespace

// Each DO function only pairs a property with a helper; the name passed along appears in the log
// when the transform is null.
Tween DOMove(Transform* _t, Vector3 _end, float _d) { return Vec3Tween(_t, "DOMove", GetPos, SetPos, _end, _d); }
Tween DOMoveX(Transform* _t, float _end, float _d) { return AxisTween(_t, "DOMoveX", GetPos, SetPos, 0, _end, _d); }
Tween DOMoveY(Transform* _t, float _end, float _d) { return AxisTween(_t, "DOMoveY", GetPos, SetPos, 1, _end, _d); }
Tween DOLocalMove(Transform* _t, Vector3 _end, float _d) {
    return Vec3Tween(_t, "DOLocalMove", GetLocalPos, SetLocalPos, _end, _d);
}
Tween DOLocalMoveX(Transform* _t, float _end, float _d) {
    return AxisTween(_t, "DOLocalMoveX", GetLocalPos, SetLocalPos, 0, _end, _d);
}
Tween DOLocalMoveY(Transform* _t, float _end, float _d) {
    return AxisTween(_t, "DOLocalMoveY", GetLocalPos, SetLocalPos, 1, _end, _d);
}
Tween DOJump(Transform* _t, Vector3 _end, float _power, int _numJumps, float _d) {
    return JumpTween(_t, "DOJump", GetPos, SetPos, _end, _power, _numJumps, _d);
}
Tween DOLocalJump(Transform* _t, Vector3 _end, float _power, int _numJumps, float _d) {
    return JumpTween(_t, "DOLocalJump", GetLocalPos, SetLocalPos, _end, _power, _numJumps, _d);
}
Tween DORotate(Transform* _t, Vector3 _end, float _d) {
    return RotateTween(_t, "DORotate", GetEuler, SetEuler, _end, _d);
}
Tween DOLocalRotate(Transform* _t, Vector3 _end, float _d) {
    return RotateTween(_t, "DOLocalRotate", GetLocalEuler, SetLocalEuler, _end, _d);
}
Tween DOScale(Transform* _t, float _end, float _d) {
    return Vec3Tween(_t, "DOScale", GetScale, SetScale, Vector3(_end, _end, _end), _d);
}
Tween DOScale(Transform* _t, Vector3 _end, float _d) { return Vec3Tween(_t, "DOScale", GetScale, SetScale, _end, _d); }
Tween DOScaleX(Transform* _t, float _end, float _d) {
    return AxisTween(_t, "DOScaleX", GetScale, SetScale, 0, _end, _d);
}
Tween DOScaleY(Transform* _t, float _end, float _d) {
    return AxisTween(_t, "DOScaleY", GetScale, SetScale, 1, _end, _d);
}
Tween DOScaleZ(Transform* _t, float _end, float _d) {
    return AxisTween(_t, "DOScaleZ", GetScale, SetScale, 2, _end, _d);
}

Tween DOShakeScale(Transform* _t, float _duration, float _strength, int _vibrato, float _randomness, bool _fadeOut) {
    return DOShakeScale(_t, _duration, Vector3(_strength, _strength, _strength), _vibrato, _randomness, _fadeOut);
}

// Shakes the x and y scale through a row of random offsets and returns to the starting scale. The
// offsets are drawn once at the start, so further loops repeat the same shake.
Tween DOShakeScale(Transform* _t, float _duration, Vector3 _strength, int _vibrato, float _randomness, bool _fadeOut) {
    if (!_t) return tween_detail::NullTarget("DOShakeScale");
    if (_vibrato < 1) {
        Log::Warning("[Tween] DOShakeScale: vibrato below 1, using 1");
        _vibrato = 1;
    }
    _randomness = std::min(180.0f, std::max(0.0f, std::isnan(_randomness) ? 0.0f : _randomness));
    TransformRef ref{Ref<GameObject>(_t->gameObject())};
    struct Shake {
        Vector3 start;
        std::vector<Vector2> keys; // offsets at equal steps; first and last are 0
    };
    auto shake = std::make_shared<Shake>();
    // _vibrato works as shakes per second: 10 over 0.5 s gives 5 segments. At least two are needed
    // for one key to lie between the two zero ends.
    int segments = std::max(2, static_cast<int>(std::lround(_vibrato * std::max(0.0f, _duration))));
    auto tween = Tweens::Make(
        KeyOf(_t), _duration,
        [ref, shake, segments, _strength, _randomness, _fadeOut]() {
            if (auto t = ref.get()) shake->start = t->localScale();
            // One key more than segments, all zero; the loop below fills only the inner ones, so
            // the shake leaves and rejoins the start without a jump.
            shake->keys.assign(segments + 1, Vector2());
            float angle = Random::Range(0.0f, 360.0f);
            for (int i = 1; i < segments; ++i) {
                // With fading and 5 segments the inner keys weigh 0.8, 0.6, 0.4 and 0.2.
                float fall = _fadeOut ? 1.0f - static_cast<float>(i) / segments : 1.0f;
                // Each shake swings roughly back the other way, off by up to _randomness degrees.
                if (i > 1) angle += 180.0f + Random::Range(-_randomness, _randomness);
                float rad = angle * 3.14159265f / 180.0f;
                shake->keys[i] = {std::cos(rad) * _strength.x * fall, std::sin(rad) * _strength.y * fall};
            }
        },
        [ref, shake, segments](float _p) {
            auto t = ref.get();
            if (!t) return;
            // At the ends, and for progress an ease carries beyond them, the captured scale is
            // restored exactly.
            if (_p >= 1.0f || _p <= 0.0f || shake->keys.empty()) {
                t->SetLocalScale(shake->start);
                return;
            }
            float pos = _p * segments;
            // The product may round up to segments; the limit keeps key i + 1 inside the array.
            int i = std::min(segments - 1, static_cast<int>(pos));
            Vector2 off = Vector2::Lerp(shake->keys[i], shake->keys[i + 1], pos - static_cast<float>(i));
            t->SetLocalScale({shake->start.x + off.x, shake->start.y + off.y, shake->start.z});
        },
        Ease::Linear);
    return tween;
}

} // namespace engine
