#pragma once
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

// A dropped pickup's motion: it grows from nothing while it hops away from where it fell, may linger, then
// flies to its counter on the screen and is destroyed. The coin, dia and stone pickup and the fever letter
// differ only in the hooks.
class RandJumpFlyObject : public engine::Behaviour {
public:
    ~RandJumpFlyObject() override;
    bool isSame = false; // one hop distance for both axes
    bool xJump = true;
    bool yJump = true;
    float time = 0.5f; // of the hop
    float power = 1;   // hop height
    int numJump = 1;
    float minPos = 0.3f;
    float maxPos = 0.8f;
    float mXPosScale = 1;
    float mYPosScale = 1;
    float LastXPosRatio = 0.1f;

    engine::Routine JumpCol();
    // The screen point ratios the flight ends at, for an aspect ratio.
    [[nodiscard]] virtual engine::Vector2 FlightRatio(float _screenOrtho) const = 0;
    // The world point the flight ends at, fixed when the flight starts: the counter's screen point with the
    // camera's offset of that moment.
    [[nodiscard]] engine::Vector3 FlightTarget() const;

protected:
    // The shared part of the set-ups: hop power (0 keeps the setting), hop mode and scales, then the sequence.
    void Begin(bool _isSame, float _power, float _xPosScale, float _yPosScale);
    // Hooks of the sequence: before the first frame, as the hop starts (with its landing point), after the hop
    // (returns how long to linger), and on arrival just before the object is destroyed.
    virtual void OnAppear() {}
    virtual void OnHop(engine::Vector3 /*_landing*/) {}
    virtual float OnLinger() { return 0; }
    virtual void OnArrive() {}
};
