// Shared helpers: saturating money arithmetic, number text, random ranges and the log.
#include <gtest/gtest.h>

#include <set>

#include <climits>

#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Random.h"
#include "platform/engine/Saturate.h"

// Calls the helpers with chosen values and compares their results. The number-text cases are
// tables, each run through one test body. The random and log tests work on state shared by the
// whole program: random tests seed the generator first so that their draws repeat, and the log
// test turns the stderr echo off and then on again.
TEST(Saturating, AddAndMultiplyClampAtTheLimitsInsteadOfWrapping) {
    EXPECT_EQ(SaturatingAdd(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(SaturatingAdd(INT32_MIN, -1), INT32_MIN);
    // The true sum, 4000000000, is past 2147483647; wrapping would give -294967296.
    EXPECT_EQ(SaturatingAdd(2000000000, 2000000000), INT32_MAX);
    EXPECT_EQ(SaturatingAdd(5, -7), -2);
    EXPECT_EQ(SaturatingMul(100000, 100000), INT32_MAX);
    // The clamp follows the sign of the true product, here -10000000000.
    EXPECT_EQ(SaturatingMul(-100000, 100000), INT32_MIN);
    EXPECT_EQ(SaturatingMul(12, 34), 408);
    EXPECT_EQ(SaturatingSub(INT32_MIN, 1), INT32_MIN);
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

class FixedText : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedText, RoundsToTheGivenDecimals) {
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals), GetParam().text);
}

// Halves round away from zero: 2.5 gives 3 and 0.125 gives 0.13. The double nearest 1.005 lies
// slightly below it, so plain printf rounding would give 1.00 where 1.01 is wanted. A negative
// value that rounds to zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(Cases, FixedText,
                         ::testing::Values(FixedCase{12345 / 10000.0, 2, "1.23"},
                                           FixedCase{1.0, 2, "1.00"}, FixedCase{2.5, 0, "3"},
                                           FixedCase{0.125, 2, "0.13"},
                                           FixedCase{-0.001, 2, "0.00"},
                                           FixedCase{99999, 0, "99999"},
                                           FixedCase{1.005, 2, "1.01"}));

struct FloatCase {
    float value;
    const char* text;
};

class FloatText : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatText, UsesAtMostSevenSignificantDigitsWithoutTrailingZeros) {
    EXPECT_EQ(FormatFloat(GetParam().value), GetParam().text);
}

// In float, 0.3f * 100 comes to about 30.000002; seven significant digits hide that error, and the
// zeros left over are cut. 1234567 needs all seven digits and must not turn into exponent form.
INSTANTIATE_TEST_SUITE_P(Cases, FloatText,
                         ::testing::Values(FloatCase{0.05f * 100, "5"}, FloatCase{0.3f * 100, "30"},
                                           FloatCase{2.5f, "2.5"}, FloatCase{3.0f, "3"},
                                           FloatCase{0.1f, "0.1"}, FloatCase{-1.25f, "-1.25"},
                                           FloatCase{1234567.0f, "1234567"}, FloatCase{0.0f, "0"}));

TEST(RandomTest, AnInclusiveRangeReachesBothEndsEvenAtTheIntLimits) {
    Random::InitState(3);
    constexpr int32_t TOP = INT32_MAX, BOTTOM = INT32_MIN;
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        // Asking the exclusive form for this range would need TOP + 1, which overflows.
        seen.insert(Random::RangeInclusive(TOP - 1, TOP));
        seen.insert(Random::RangeInclusive(BOTTOM, BOTTOM + 1));
    }
    EXPECT_EQ(seen, (std::set<int32_t>{BOTTOM, BOTTOM + 1, TOP - 1, TOP}));
    EXPECT_EQ(Random::RangeInclusive(5, 5), 5);
    EXPECT_EQ(Random::RangeInclusive(5, 2), 5);  // an empty range answers its minimum

    // The same numbers as the exclusive range, one-value ranges included, so replays agree.
    for (const auto& [lo, hi] : {std::pair{1, 1}, std::pair{2, 9}, std::pair{-3, 0}}) {
        Random::InitState(11);
        const int32_t inclusive = Random::RangeInclusive(lo, hi);
        const float after = Random::value();
        Random::InitState(11);
        EXPECT_EQ(Random::Range(lo, hi + 1), inclusive);
        // Equal next draws show that both forms used up the same amount of the sequence. If only
        // one of them skipped its draw for a single-value range such as 1..1, every later number
        // would shift.
        EXPECT_EQ(Random::value(), after) << lo << ".." << hi;
    }
}

TEST(RandomTest, RangesKeepTheirBoundsAndASeedReplaysTheSequence) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the maximum is exclusive for integers";
        sawMin |= v == 0;
        const float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        // Unlike the integer form, the float form may return its maximum.
        ASSERT_LE(f, 2.0f);
        // The small margin allows for float rounding in the magnitude.
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawMin);
    // Equal ends leave an exclusive range empty, and it answers its minimum.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(99);
    const float a = Random::value();
    Random::InitState(99);
    EXPECT_EQ(Random::value(), a);
}

TEST(LogTest, CaptureSeesLinesAndHistoryKeepsThem) {
    Log::SetEchoToStderr(false);
    LogCapture capture;
    Log::Warning("[MapModel]: No MapConfig files found in ");
    Log::Info("plain line");
    EXPECT_TRUE(capture.Contains("[MapModel]: No MapConfig"));
    // Count matches part of a line, and only the second message contains this word.
    EXPECT_EQ(capture.Count("line"), 1);
    EXPECT_TRUE(Log::Contains("plain line"));
    Log::SetEchoToStderr(true);
}
