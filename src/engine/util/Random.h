#pragma once
#include <cstdint>
#include "engine/util/Vector.h"

namespace engine {

// One seedable generator for the whole game (single thread).
class Random {
public:
    static void InitState(uint64_t _seed);
    // Maximum excluded. Reversed bounds draw from (max, min]: Range(300, 250) yields 251..300.
    // Equal bounds return the minimum.
    static int Range(int _min, int _max);
    // Both ends inclusive.
    static float Range(float _min, float _max);
    // Uniform in [0, 1].
    static float value();
    static Vector2 insideUnitCircle();
};

} // namespace engine
