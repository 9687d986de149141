#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/util/Color.h"
#include "engine/util/Vector.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

struct TweenData;

// Handle of one running tween. Setters chain: DOMove(t, p, 0.5f).SetEase(Ease::OutSine).OnComplete(f).
// A tween reads its start value when it starts (after its delay), reaches its end value exactly,
// and dies silently with its target (no callback runs for a destroyed target).
// Calls on an empty, finished or killed handle do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenData> _data) : mData(std::move(_data)) {}

    Tween& SetEase(Ease _ease);
    // Game (or real) seconds before the tween starts; negative values count as 0.
    Tween& SetDelay(float _seconds);
    // _loops cycles in all (1 = play once, -1 = forever); a Yoyo cycle runs backwards every second time.
    Tween& SetLoops(int _loops, LoopType _type = LoopType::Restart);
    // Runs once, in the tweens phase, when the tween ends by itself or through Kill(true).
    Tween& OnComplete(std::function<void()> _callback);
    // true: advances in real time, also while the time scale is 0.
    Tween& SetUpdate(bool _realTime);

    // Stops the tween; with _complete its end value is applied and OnComplete runs first.
    void Kill(bool _complete = false);
    void Complete() { Kill(true); }
    // Running or waiting for its delay.
    bool IsActive() const;
    bool IsComplete() const;
    float duration() const;
    const Object* target() const;

private:
    std::shared_ptr<TweenData> mData;
};

// The tween list. Tweens advance in the Application's Tweens phase (installed on first use).
class Tweens {
public:
    // Generic tweens of a value through a getter and a setter. _target keys the tween for Kill and
    // for dying with its object; it may be nullptr (then only the handle or KillAll stop it).
    static Tween To(const Object* _target, std::function<float()> _get, std::function<void(float)> _set, float _end,
                    float _duration);
    static Tween To(const Object* _target, std::function<Vector2()> _get, std::function<void(Vector2)> _set,
                    Vector2 _end, float _duration);
    static Tween To(const Object* _target, std::function<Vector3()> _get, std::function<void(Vector3)> _set,
                    Vector3 _end, float _duration);
    static Tween To(const Object* _target, std::function<Color()> _get, std::function<void(Color)> _set, Color _end,
                    float _duration);

    // Kills the tweens of a target; with _complete their end values are applied and callbacks run.
    // Returns how many were killed.
    static int Kill(const Object* _target, bool _complete = false);
    // A transform's tweens are keyed by its game object.
    static int Kill(const Transform* _transform, bool _complete = false);
    static int KillAll(bool _complete = false);
    static bool IsTweening(const Object* _target);
    static int ActiveCount();

    // One step of every tween: game-time tweens by _gameDelta, real-time ones by _realDelta.
    // The Tweens phase calls it with Time::deltaTime and Time::unscaledDeltaTime.
    static void Step(float _gameDelta, float _realDelta);
    // Registers the Tweens-phase step (done on the first tween; call it after Application::Reset
    // only to be explicit).
    static void Install();

    // The shared machinery of the typed helpers below.
    static Tween Make(const Object* _target, float _duration, std::function<void()> _onStart,
                      std::function<void(float)> _apply, Ease _ease = kDefaultEase);
};

// --- transform tweens (keyed by the transform's game object) ---
Tween DOMove(Transform* _t, Vector3 _end, float _duration);
Tween DOMoveX(Transform* _t, float _end, float _duration);
Tween DOMoveY(Transform* _t, float _end, float _duration);
Tween DOLocalMove(Transform* _t, Vector3 _end, float _duration);
Tween DOLocalMoveX(Transform* _t, float _end, float _duration);
Tween DOLocalMoveY(Transform* _t, float _end, float _duration);
// _numJumps hops of height _power on the way to _end (world, or local for DOLocalJump).
Tween DOJump(Transform* _t, Vector3 _end, float _power, int _numJumps, float _duration);
Tween DOLocalJump(Transform* _t, Vector3 _end, float _power, int _numJumps, float _duration);
// Euler angles in degrees; each axis turns the short way, and lands exactly on the given angles.
Tween DORotate(Transform* _t, Vector3 _endEuler, float _duration);
Tween DOLocalRotate(Transform* _t, Vector3 _endEuler, float _duration);
Tween DOScale(Transform* _t, float _end, float _duration);
Tween DOScale(Transform* _t, Vector3 _end, float _duration);
Tween DOScaleX(Transform* _t, float _end, float _duration);
Tween DOScaleY(Transform* _t, float _end, float _duration);
Tween DOScaleZ(Transform* _t, float _end, float _duration);
// Shakes the local scale (x and y) around its start value and returns to it exactly.
// _vibrato: shakes per second; _randomness: 0..180 degrees of direction change; _fadeOut: the
// strength falls to 0 over the duration. Linear unless another ease is set.
Tween DOShakeScale(Transform* _t, float _duration, float _strength = 1, int _vibrato = 10, float _randomness = 90,
                   bool _fadeOut = true);
Tween DOShakeScale(Transform* _t, float _duration, Vector3 _strength, int _vibrato = 10, float _randomness = 90,
                   bool _fadeOut = true);

// --- colour targets: anything with a Color field `color` or color() / SetColor(Color) (sprites, images, texts) ---
template <class T>
concept ColorTweenableByMethod = requires(T& _t, Color _c) {
    { _t.color() } -> std::convertible_to<Color>;
    _t.SetColor(_c);
};
template <class T>
concept ColorTweenableByField = requires(T& _t, Color _c) {
    { _t.color } -> std::convertible_to<Color>;
    _t.color = _c;
};
template <class T>
concept ColorTweenable = ColorTweenableByMethod<T> || ColorTweenableByField<T>;
template <class T>
concept AnchorTweenableByMethod = requires(T& _t, Vector2 _v) {
    { _t.anchoredPosition() } -> std::convertible_to<Vector2>;
    _t.SetAnchoredPosition(_v);
};
template <class T>
concept AnchorTweenableByField = requires(T& _t, Vector2 _v) {
    { _t.anchoredPosition } -> std::convertible_to<Vector2>;
    _t.anchoredPosition = _v;
};

namespace tween_detail {
template <class T> const Object* TargetOf(T* _p) {
    if (!_p) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
        return static_cast<const Object*>(_p);
    else if constexpr (requires { _p->gameObject(); })
        return static_cast<const Object*>(_p->gameObject());
    else
        return nullptr;
}
template <class T> Color GetColor(T* _p) {
    if constexpr (ColorTweenableByMethod<T>)
        return _p->color();
    else
        return _p->color;
}
template <class T> void SetColor(T* _p, Color _c) {
    if constexpr (ColorTweenableByMethod<T>)
        _p->SetColor(_c);
    else
        _p->color = _c;
}
Tween NullTarget(const char* _what);
} // namespace tween_detail

template <class T>
requires ColorTweenable<T> && std::is_base_of_v<Object, T> Tween DOColor(T* _target, Color _end, float _duration) {
    if (!_target) return tween_detail::NullTarget("DOColor");
    Ref<T> ref(_target);
    return Tweens::To(
        tween_detail::TargetOf(_target), [ref]() { return ref ? tween_detail::GetColor(ref.get()) : Color(); },
        [ref](Color _c) {
            if (ref) tween_detail::SetColor(ref.get(), _c);
        },
        _end, _duration);
}

// Alpha only: the colour channels keep whatever they hold at each step.
template <class T>
requires ColorTweenable<T> && std::is_base_of_v<Object, T> Tween DOFade(T* _target, float _endAlpha, float _duration) {
    if (!_target) return tween_detail::NullTarget("DOFade");
    Ref<T> ref(_target);
    return Tweens::To(
        tween_detail::TargetOf(_target), [ref]() { return ref ? tween_detail::GetColor(ref.get()).a : 0.0f; },
        [ref](float _a) {
            if (ref) tween_detail::SetColor(ref.get(), tween_detail::GetColor(ref.get()).WithAlpha(_a));
        },
        _endAlpha, _duration);
}

// --- interface placement: anything with an anchored position (rect transforms) ---
namespace tween_detail {
template <class T> Vector2 GetAnchored(T* _p) {
    if constexpr (AnchorTweenableByMethod<T>)
        return _p->anchoredPosition();
    else
        return _p->anchoredPosition;
}
template <class T> void SetAnchored(T* _p, Vector2 _v) {
    if constexpr (AnchorTweenableByMethod<T>)
        _p->SetAnchoredPosition(_v);
    else
        _p->anchoredPosition = _v;
}
// Rect transforms may not be objects of their own: then the tween watches their game object.
template <class T> std::function<bool()> AliveCheck(T* _p) {
    if constexpr (std::is_base_of_v<Object, T>) {
        Ref<T> ref(_p);
        return [ref]() { return static_cast<bool>(ref); };
    } else {
        auto token = TargetOf(_p) ? TargetOf(_p)->lifeToken() : std::shared_ptr<LifeToken>();
        return [token]() { return token && token->alive; };
    }
}
} // namespace tween_detail

template <class T>
requires AnchorTweenableByMethod<T> || AnchorTweenableByField<T> Tween DOAnchorPos(T* _target, Vector2 _end,
                                                                                   float _duration) {
    if (!_target) return tween_detail::NullTarget("DOAnchorPos");
    auto alive = tween_detail::AliveCheck(_target);
    return Tweens::To(
        tween_detail::TargetOf(_target),
        [_target, alive]() { return alive() ? tween_detail::GetAnchored(_target) : Vector2(); },
        [_target, alive](Vector2 _v) {
            if (alive()) tween_detail::SetAnchored(_target, _v);
        },
        _end, _duration);
}

template <class T>
requires AnchorTweenableByMethod<T> || AnchorTweenableByField<T> Tween DOAnchorPosX(T* _target, float _end,
                                                                                    float _duration) {
    if (!_target) return tween_detail::NullTarget("DOAnchorPosX");
    auto alive = tween_detail::AliveCheck(_target);
    return Tweens::To(
        tween_detail::TargetOf(_target),
        [_target, alive]() { return alive() ? tween_detail::GetAnchored(_target).x : 0.0f; },
        [_target, alive](float _x) {
            if (alive()) tween_detail::SetAnchored(_target, Vector2(_x, tween_detail::GetAnchored(_target).y));
        },
        _end, _duration);
}

template <class T>
requires AnchorTweenableByMethod<T> || AnchorTweenableByField<T> Tween DOAnchorPosY(T* _target, float _end,
                                                                                    float _duration) {
    if (!_target) return tween_detail::NullTarget("DOAnchorPosY");
    auto alive = tween_detail::AliveCheck(_target);
    return Tweens::To(
        tween_detail::TargetOf(_target),
        [_target, alive]() { return alive() ? tween_detail::GetAnchored(_target).y : 0.0f; },
        [_target, alive](float _y) {
            if (alive()) tween_detail::SetAnchored(_target, Vector2(tween_detail::GetAnchored(_target).x, _y));
        },
        _end, _duration);
}

} // namespace engine
