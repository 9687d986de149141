/*
 * Checks that adding two engine vectors sums their z components.
 */
#include <gtest/gtest.h>
#include "engine/util/Vector.h"

TEST(Smoke, VectorArithmetic) {
    engine::Vector3 a{1, 2, 3};
    EXPECT_EQ((a + a).z, 6.0f);
}
