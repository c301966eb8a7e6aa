// Text forms of stored values, as the automation driver compares and writes them.
#include "platform/store/PrefValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Pins the text form of stored values in both directions. Floats are written and parsed back, ints
// and strings are only written, and a table of texts fixes what the parser accepts for a type.
TEST(PrefValueText, FloatsUseTheShortestTextThatReadsBackTheSameFloat) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.5f, "0.5"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {0.0f, "0"},
        {1e20f, "1e+20"},
        {3.4028235e38f, "3.4028235e+38"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(PrefValueText(PrefValue(value)), text);
        auto back = ParsePrefValue(PrefType::Float, text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(std::get<float>(*back), value);
    }
    // NaN stays out of the table above because it never equals itself, so the read-back comparison
    // would fail.
    EXPECT_EQ(PrefValueText(PrefValue(std::numeric_limits<float>::quiet_NaN())), "nan");
}

TEST(PrefValueText, IntsAndStringsReadAsWritten) {
    // The smallest int32 is reached by subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(PrefValueText(PrefValue(int32_t{-2147483647 - 1})), "-2147483648");
    EXPECT_EQ(PrefValueText(PrefValue(std::string("撤离成功!"))), "撤离成功!");
}

TEST(ParsePrefValue, RefusesTextThatIsNotAValueOfTheType) {
    struct Case {
        PrefType type;
        const char* text;
        bool valid;
    };
    // 2147483648 is one past the int32 maximum, and "12abc" must fail although it starts with
    // digits. Empty text is refused as an int but is a valid string.
    const Case cases[] = {
        {PrefType::Int, "42", true},          {PrefType::Int, "-7", true},
        {PrefType::Int, "2147483648", false}, {PrefType::Int, "4.5", false},
        {PrefType::Int, "", false},           {PrefType::Int, "12abc", false},
        {PrefType::Float, "0.25", true},      {PrefType::Float, "1e3", true},
        {PrefType::Float, "x", false},        {PrefType::String, "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePrefValue(c.type, c.text).has_value(), c.valid)
            << PrefTypeName(c.type) << " '" << c.text << "'";
    }
    EXPECT_EQ(ParsePrefType("float"), PrefType::Float);
    EXPECT_EQ(ParsePrefType("double"), std::nullopt);
}

}  // namespace
