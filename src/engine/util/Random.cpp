/*
 * Draws its values from one shared 64-bit Mersenne Twister with a fixed starting seed, so the
 * sequence repeats from run to run for the same calls until InitState reseeds it.
 */
#include "engine/util/Random.h"
#include <cmath>
#include <random>

namespace engine {

namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g(0x5eedULL);
    return g;
}
} // namespace

void Random::InitState(uint64_t _seed) { Gen().seed(_seed); }

int Random::Range(int _min, int _max) {
    // Nothing is drawn here, so the sequence does not advance.
    if (_min == _max) return _min;
    if (_min < _max) {
        // The 64-bit type keeps the bound arithmetic from overflowing at the ends of the int
        // range.
        std::uniform_int_distribution<long long> d(_min, static_cast<long long>(_max) - 1);
        return static_cast<int>(d(Gen()));
    }
    // Reversed bounds: the maximum is excluded, the minimum included, mirrored: (max, min].
    std::uniform_int_distribution<long long> d(static_cast<long long>(_max) + 1, _min);
    return static_cast<int>(d(Gen()));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1.
    uint64_t bits = Gen()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float _min, float _max) { return _min + (_max - _min) * value(); }

Vector2 Random::insideUnitCircle() {
    for (;;) {
        float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
        // Corners of the square are rejected and redrawn, which keeps the points even over the
        // disc; about pi/4 of the tries pass.
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

} // namespace engine
