/*
 * Checks the bounds and the repeatability of Random. The generator is static state shared by the
 * tests, so each one seeds it first and does not depend on what ran before.
 */
#include "engine/util/Random.h"
#include <gtest/gtest.h>
#include <set>

using engine::Random;

namespace {

TEST(Random, ReversedIntRangeYieldsAboveMaxUpToMin) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(300, 250);
        ASSERT_GE(v, 251);
        ASSERT_LE(v, 300);
        seen.insert(v);
    }
    // The second argument stays excluded when the range is reversed, so 250 never appears and 251
    // to 300 leaves fifty values. The draws far outnumber them, so all are expected to turn up.
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Random, IntRangeExcludesMaximumAndEqualBoundsReturnMinimum) {
    Random::InitState(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(Random::Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // Equal bounds leave no value below the maximum, so the minimum itself is returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-2, -2), -2);
}

TEST(Random, FloatRangeIsInclusiveAndCircleIsInside) {
    Random::InitState(11);
    for (int i = 0; i < 5000; ++i) {
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        auto p = Random::insideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(99);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i)
        a.push_back(Random::Range(0, 1000000));
    Random::InitState(99);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000000), a[static_cast<size_t>(i)]);
}

} // namespace
