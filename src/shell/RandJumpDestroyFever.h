#pragma once
#include <cstddef>
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"

// The five fever letters, in the order of the era record's fever slots.
enum class FeverName { F = 0, E1 = 1, V = 2, E2 = 3, R = 4 };

// A dropped fever letter: hops away, shakes, flies to the fever counter, lights its letter there and is destroyed.
class RandJumpDestroyFever : public engine::Behaviour {
public:
    ~RandJumpDestroyFever() override;
    FeverName feverName = FeverName::F;
    bool isSame = false;
    bool xJump = true;
    bool yJump = true;
    float time = 0.5f;
    float power = 1;
    int numJump = 1;
    float minPos = 0.3f;
    float maxPos = 0.8f;
    float mXPosScale = 1;
    float mYPosScale = 1;
    float LastXPosRatio = 0.5f;
    bool mIsFeverOk = false; // this letter completes the set

    void Set(bool _isFeverOk, bool _isSame, float _power, float _xPosScale, float _yPosScale);
    engine::Routine JumpCol();
    // The screen point ratios the flight ends at, for an aspect ratio.
    [[nodiscard]] engine::Vector2 FlightRatio(float _screenOrtho) const;

    // The main screen's side of an arrival: the fever time starts when the letter completes the set, and the
    // letter's image lights up. Any controller with the main screen's fever members will do.
    template <class C> static void Arrive(C* _controller, FeverName _name, bool _isFeverOk);
};

template <class C> void RandJumpDestroyFever::Arrive(C* _controller, FeverName _name, bool _isFeverOk) {
    if (!_controller) return;
    if (_isFeverOk) _controller->StartRoutine(_controller->FeverTimeCol(), "FeverTimeCol");
    const auto i = static_cast<size_t>(_name);
    if (i < _controller->feverImgList.size())
        if (auto* img = _controller->feverImgList[i].get()) img->SetEnabled(true);
}
