#pragma once
#include <cstddef>
#include "shell/RandJumpFlyObject.h"

// The five fever letters, in the order of the era record's fever slots.
enum class FeverName { F = 0, E1 = 1, V = 2, E2 = 3, R = 4 };

// A dropped fever letter: hops away, shakes, flies to the fever counter, lights its letter there and is destroyed.
class RandJumpDestroyFever : public RandJumpFlyObject {
public:
    RandJumpDestroyFever() { LastXPosRatio = 0.5f; }
    ~RandJumpDestroyFever() override;
    FeverName feverName = FeverName::F;
    bool mIsFeverOk = false; // this letter completes the set

    void Set(bool _isFeverOk, bool _isSame, float _power, float _xPosScale, float _yPosScale);
    [[nodiscard]] engine::Vector2 FlightRatio(float _screenOrtho) const override;

    // The main screen's side of an arrival: the fever time starts when the letter completes the set, and the
    // letter's image lights up. Any controller with the main screen's fever members will do.
    template <class C> static void Arrive(C* _controller, FeverName _name, bool _isFeverOk);

protected:
    float OnLinger() override;
    void OnArrive() override;
};

template <class C> void RandJumpDestroyFever::Arrive(C* _controller, FeverName _name, bool _isFeverOk) {
    if (!_controller) return;
    if (_isFeverOk) _controller->StartRoutine(_controller->FeverTimeCol(), "FeverTimeCol");
    const auto i = static_cast<size_t>(_name);
    if (i < _controller->feverImgList.size())
        if (auto* img = _controller->feverImgList[i].get()) img->SetEnabled(true);
}
