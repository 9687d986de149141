#pragma once
#include <string>

namespace engine {

// Easing curves: progress 0..1 in, eased progress out (f(0) = 0, f(1) = 1; Back and Elastic
// overshoot in between). Flash blinks between start and end and lands on the end.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
};

// Used by a tween that chooses no ease.
constexpr Ease kDefaultEase = Ease::OutQuad;

class Easing {
public:
    // _t is clamped to 0..1.
    static float Evaluate(Ease _ease, float _t);
    static const char* Name(Ease _ease);
    static constexpr int kCount = static_cast<int>(Ease::Flash) + 1;
    // Number of blinks of Flash.
    static constexpr int kFlashCount = 3;
};

} // namespace engine
