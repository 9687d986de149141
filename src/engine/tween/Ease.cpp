/*
 * Maps a tween's linear progress to eased progress. Evaluate is the way in: it turns NaN into 0,
 * settles everything at or beyond the two ends itself, and passes only values strictly between 0
 * and 1 to Eval, which picks the formula. The formulas run in double and the result is narrowed to
 * float at the end. The functions hold no changing state, so calls may come in any order.
 */
#include "engine/tween/Ease.h"
#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;

// Four parabolas of equal steepness, each narrower and raised higher, so that neighbours meet at
// 1, where the ball hits the floor. The second is centred on 1.5 / 2.75 and raised by 0.75: at its
// edges the offset is 0.5 / 2.75, which adds 0.25 and gives 1.
double OutBounce(double _t) {
    const double n1 = 7.5625, d1 = 2.75;
    if (_t < 1 / d1) return n1 * _t * _t;
    if (_t < 2 / d1) {
        _t -= 1.5 / d1;
        return n1 * _t * _t + 0.75;
    }
    if (_t < 2.5 / d1) {
        _t -= 2.25 / d1;
        return n1 * _t * _t + 0.9375;
    }
    _t -= 2.625 / d1;
    return n1 * _t * _t + 0.984375;
}

double Eval(Ease _e, double t) {
    switch (_e) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The in-out curves squeeze the In shape into the first half and its mirror image into the
        // second, meeting at 0.5. Here t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
        return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic:
        return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart:
        return std::pow(t, 4);
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart:
        return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case Ease::InQuint:
        return std::pow(t, 5);
    case Ease::OutQuint:
        return 1 - std::pow(1 - t, 5);
    case Ease::InOutQuint:
        return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
    // The exponential curves never reach their ends on their own, so the ends are pinned.
    case Ease::InExpo:
        return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
        return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack:
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case Ease::InOutBack: {
        const double c2 = kBack * 1.525;
        return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                       : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    case Ease::InElastic:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        // The sine repeats every 0.3 of progress while the power of two grows its swing towards
        // the end.
        return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
    case Ease::OutElastic:
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        const double c5 = 2 * kPi / 4.5;
        return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                       : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
    }
    case Ease::InBounce:
        // The In form is the Out form mirrored in both time and value.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: {
        // 2n equal segments alternating start, end, start, end ...: the value shows n times.
        if (t >= 1) return 1;
        // With three blinks there are six segments: t = 0.4 gives segment 2 and shows the start, t
        // = 0.5 gives segment 3 and shows the end.
        int segment = static_cast<int>(t * 2 * Easing::kFlashCount);
        return segment % 2 == 0 ? 0 : 1;
    }
    }
    // Reached only by a value outside the enum, which is then treated as linear.
    return t;
}
} // namespace

float Easing::Evaluate(Ease _ease, float _t) {
    double t = std::isnan(_t) ? 0.0 : _t;
    // Every curve starts and ends exactly on its ends, whatever rounding the formula has.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(Eval(_ease, t));
}

const char* Easing::Name(Ease _ease) {
    static const char* names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce", "Flash"};
    int i = static_cast<int>(_ease);
    // The table is indexed by the enum value, so its order must follow Ease exactly; a new ease
    // needs its name at the same position.
    return (i >= 0 && i < kCount) ? names[i] : "Unknown";
}

} // namespace engine
