/*
 * Evaluates the easing curves at their ends, outside their range and at chosen points in between,
 * and compares the results with known values. The ends are compared exactly, because a value that
 * is eased to its target must land on it; the points between get a small tolerance for float
 * rounding.
 */
#include <gtest/gtest.h>
#include "engine/tween/Ease.h"

using namespace engine;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the values running from 0 to kCount - 1 without
    // gaps.
    for (int i = 0; i < Easing::kCount; ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << Easing::Name(e);
        // Out-of-range progress clamps to the ends.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f) << Easing::Name(e);
        EXPECT_EQ(Easing::Evaluate(e, 2.0f), 1.0f) << Easing::Name(e);
    }
}

// Values worked out by hand from the standard curve definitions.
TEST(Ease, SampledValuesMatchTheStandardFormulas) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOut curves squeeze the In curve into the first half: InQuad at 0.5 is 0.25, so InOutQuad
    // at 0.25 is 0.125. InOutBack differs, as it uses a larger overshoot. Back and Elastic leave
    // the range 0 to 1 on purpose.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::Flash, 0.1f, 0.0f},
        {Ease::Flash, 0.2f, 1.0f},
        {Ease::Flash, 0.4f, 0.0f},
        {Ease::Flash, 0.99f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f) << Easing::Name(c.ease) << " at " << c.t;
}

// Tweens that choose no ease depend on this.
TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }
