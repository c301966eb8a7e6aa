// Easing curves: exact end points, known values, overshoot of the back and elastic curves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/Ease.h"

namespace {

// The end-point test walks this list, so a new curve is checked for exact ends only once it is
// added here.
const std::vector<Ease> ALL_EASES = {
    Ease::Linear,     Ease::InQuad,     Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,   Ease::InOutCubic, Ease::InBack,  Ease::OutBack,   Ease::InOutBack,
    Ease::OutElastic, Ease::OutBounce,  Ease::InSine,  Ease::OutSine,   Ease::InOutSine,
};

// The curve's output at its extreme, and the progress t at which that sample was taken.
struct Peak {
    float value;
    float at;
};

// Samples the curve finely and returns its highest (or lowest) point.
Peak Extreme(Ease ease, bool highest) {
    // The sample at t = 0 seeds the search, so the loop starts at 1. With the strict comparison
    // the first of several equal samples wins, and the position is exact to one step of 0.0001.
    Peak best{Evaluate(ease, 0), 0};
    for (int i = 1; i <= 10000; ++i) {
        const float t = i / 10000.0f;
        const float v = Evaluate(ease, t);
        if (highest ? v > best.value : v < best.value) best = {v, t};
    }
    return best;
}

}  // namespace

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease ease : ALL_EASES) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Compared without a tolerance, because a tween has to land on its end value exactly and
        // not just near it.
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);  // out of range is clamped
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so a clamp has to handle it on purpose; the expected
        // result is the start of the curve.
        EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f);
    }
}

TEST(Ease, CurvesPassThroughTheirKnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The numbers follow from the formulas. InOutQuad gives 2 * 0.25^2 = 0.125 at 0.25 and mirrors
    // it to 1 - 0.125 = 0.875 at 0.75. InBack at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 =
    // -0.0876975, and OutBack is 1 minus that.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " t " << c.t);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, OutBackOvershootsTheEndByTenPercentAndInBackDipsBelowZero) {
    // Overshoot 1.70158 is the classic constant chosen for a 10 % swing past the end.
    const Peak high = Extreme(Ease::OutBack, true);
    EXPECT_NEAR(high.value, 1.1f, 5e-4f);
    EXPECT_NEAR(high.at, 0.58f, 0.01f);
    // InBack is OutBack turned around, 1 - f(1 - t), so a peak of 1.1 at 0.58 becomes a low of
    // -0.1 at 0.42.
    const Peak low = Extreme(Ease::InBack, false);
    EXPECT_NEAR(low.value, -0.1f, 5e-4f);
    EXPECT_NEAR(low.at, 0.42f, 0.01f);
}

TEST(Ease, OutElasticSwingsPastTheEndAndSettles) {
    EXPECT_GT(Extreme(Ease::OutElastic, true).value, 1.3f);
    // The swing fades as 2^(-10t): at 0.7 it is at most 2^-7, about 0.008, which fits within the
    // tolerance of 0.01.
    for (float t = 0.7f; t < 1.0f; t += 0.01f)
        EXPECT_NEAR(Evaluate(Ease::OutElastic, t), 1, 0.01f);
}

TEST(Ease, PlainCurvesNeverLeaveZeroToOneAndNeverGoBack) {
    // Back and elastic curves are left out because they leave 0..1, and the bounce because it
    // falls back between its hits.
    const Ease plain[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad,
                          Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InSine,
                          Ease::OutSine, Ease::InOutSine};
    for (Ease ease : plain) {
        SCOPED_TRACE(static_cast<int>(ease));
        float last = 0;
        for (int i = 1; i <= 1000; ++i) {
            const float v = Evaluate(ease, i / 1000.0f);
            // The small slack absorbs float rounding between neighbouring samples; the upper limit
            // of 1 has none.
            EXPECT_GE(v, last - 1e-6f);
            EXPECT_LE(v, 1.0f);
            last = v;
        }
    }
}
