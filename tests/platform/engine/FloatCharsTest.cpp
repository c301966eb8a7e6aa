// Float text and parsing: the standard forms, and the portable twin of the browser build held
// to the very same answers as the standard library's.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/engine/FloatChars.h"

using float_chars_detail::ParseDoublePortable;
using float_chars_detail::ParseFloatPortable;
using float_chars_detail::ShortestFloatTextPortable;

// Checks floats turned into text and numbers read back from text, first against fixed tables and
// then, for floats, against random bit patterns. The float tables run through both the default
// functions and their portable twins, so a twin that drifts from the expected answer fails in
// builds that use the other one. The random tests start from fixed seeds and print the failing
// bits, so a failure can be repeated. The integer parser has its own table at the end.
struct TextCase {
    float value;
    const char* text;
};

class ShortestText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ShortestText, IsTheShortestRoundTripFixedOrScientific) {
    EXPECT_EQ(ShortestFloatText(GetParam().value), GetParam().text);
    EXPECT_EQ(ShortestFloatTextPortable(GetParam().value), GetParam().text);
}

// The shorter of the fixed and scientific forms wins, and a tie goes to fixed: 0.001 and 1e-03
// both take five characters, so the text is 0.001, while 0.0001 takes six against five for 1e-04.
// Floats near 123456789 lie 8 apart, so that value is stored as 123456792 and fixed form prints it
// in full.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortestText,
    ::testing::Values(TextCase{0.1f, "0.1"}, TextCase{1.0f, "1"}, TextCase{100.0f, "100"},
                      TextCase{-2.5f, "-2.5"}, TextCase{0.0f, "0"}, TextCase{-0.0f, "-0"},
                      TextCase{1e10f, "1e+10"}, TextCase{123456789.0f, "123456792"},
                      TextCase{0.001f, "0.001"}, TextCase{0.0001f, "1e-04"},
                      TextCase{1e-5f, "1e-05"}, TextCase{3.4028235e38f, "3.4028235e+38"},
                      TextCase{1e-45f, "1e-45"},
                      TextCase{std::numeric_limits<float>::infinity(), "inf"},
                      TextCase{-std::numeric_limits<float>::infinity(), "-inf"},
                      TextCase{std::nanf(""), "nan"}));

TEST(ShortestText, PortableTwinMatchesTheStandardOnRandomFloats) {
#if !defined(__cpp_lib_to_chars)
    GTEST_SKIP() << "this C++ library has no floating-point to_chars to compare with";
#else
    std::mt19937 random(20);
    for (int i = 0; i < 200000; ++i) {
        // One draw gives 32 bits, exactly one float, so tiny subnormals, huge values and
        // infinities turn up as well as ordinary numbers.
        const uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // A NaN carries a sign and payload that libraries may write differently, so it has no
        // single expected text.
        if (std::isnan(value)) continue;
        char expected[32];
        auto end = std::to_chars(expected, expected + sizeof expected, value).ptr;
        // to_chars writes no terminating zero, so the expected string is cut at the end pointer it
        // returns.
        ASSERT_EQ(ShortestFloatTextPortable(value), std::string(expected, end)) << bits;
    }
#endif
}

TEST(ShortestText, ReadsBackAsTheSameFloatOnRandomFloats) {
    std::mt19937 random(21);
    for (int i = 0; i < 20000; ++i) {
        const uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value)) continue;
        const std::optional<float> back = ParseFloatChars(ShortestFloatText(value));
        ASSERT_TRUE(back.has_value()) << bits;
        // Comparing bytes tells -0 from 0, which == would accept as the same value.
        ASSERT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << ShortestFloatText(value);
    }
}

struct ParseCase {
    const char* text;
    std::optional<float> value;
};

class FloatParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FloatParsing, TakesOnlyAWholeGeneralFormNumber) {
    const ParseCase& c = GetParam();
    for (auto parsed : {ParseFloatChars(c.text), ParseFloatPortable(c.text)}) {
        // This must stop the test on a mismatch, because the next lines dereference parsed
        // whenever a value is expected.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
        if (c.value) {
            EXPECT_EQ(*parsed, *c.value) << c.text;
        }
    }
}

// Refusals cover text that is only partly a number (0x10 would stop after its 0), signs and spaces
// that the format does not take, and 1e50, which is well formed but beyond the float maximum of
// about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatParsing,
    ::testing::Values(ParseCase{"1.5", 1.5f}, ParseCase{"-0.25", -0.25f}, ParseCase{".5", 0.5f},
                      ParseCase{"2e3", 2000.0f}, ParseCase{"1E-2", 0.01f},
                      ParseCase{"inf", std::numeric_limits<float>::infinity()},
                      ParseCase{"", std::nullopt}, ParseCase{" 1", std::nullopt},
                      ParseCase{"+1", std::nullopt}, ParseCase{"1 ", std::nullopt},
                      ParseCase{"0x10", std::nullopt}, ParseCase{"1.5abc", std::nullopt},
                      ParseCase{"-", std::nullopt}, ParseCase{"1e50", std::nullopt}));

// NaN is unequal even to itself, so it cannot be a row of the table, which compares with
// EXPECT_EQ.
TEST(FloatParsing, NanParsesAsNan) {
    ASSERT_TRUE(ParseFloatChars("nan").has_value());
    EXPECT_TRUE(std::isnan(*ParseFloatChars("nan")));
    ASSERT_TRUE(ParseFloatPortable("nan").has_value());
    EXPECT_TRUE(std::isnan(*ParseFloatPortable("nan")));
}

TEST(FloatParsing, DoubleReadsBackTheShortestTextOfAFloatExactly) {
    // The JSON writer widens a float through its shortest text: 0.1f becomes the double 0.1.
    EXPECT_EQ(*ParseDoubleChars(ShortestFloatText(0.1f)), 0.1);
    // Widening 0.1f directly would give about 0.100000001490116, so exact equality with 0.1 holds
    // only by way of the text.
    EXPECT_EQ(*ParseDoublePortable(ShortestFloatTextPortable(0.1f)), 0.1);
    EXPECT_FALSE(ParseDoublePortable("1e999").has_value());
}

TEST(IntParsing, TakesOnlyAWholeDecimalInt32) {
    const struct {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"-17", -17},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},  // out of range
        {"", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
    };
    // An empty optional equals only another empty one, so this single comparison checks both
    // refusals and values, and keeps a parsed 0 apart from a failure.
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt32Chars(c.text), c.value) << '"' << c.text << '"';
}
