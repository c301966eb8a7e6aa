// BigNumber: digits below 10,000, then 万, 亿 and 万亿 with two decimals, rolling over to the
// next unit when rounding reaches it; the saturated maximum marked; nothing negative shown.
#include "upgrade/BigNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "upgrade/Bonuses.h"

namespace {

using WeaponUpgrade::BigNumberText;

// Each case pairs a value with the exact text expected for it, covering the unit borders, rounding
// and unusable input, while a separate test covers the values that get a "+" mark.
struct NumberCase {
    double value;
    std::string text;
};

class BigNumberFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(BigNumberFormat, Writes) {
    EXPECT_EQ(BigNumberText(GetParam().value), GetParam().text) << GetParam().value;
}

// Rounding comes before the choice of unit: 9999.4 stays 9999, but 9999.5 rounds to 10000 and
// becomes 1.00万. Likewise 99999999 is 9999.9999万, which two decimals would turn into 10000.00万, so
// it reads 1.00亿.
INSTANTIATE_TEST_SUITE_P(
    Cases, BigNumberFormat,
    ::testing::Values(NumberCase{0, "0"}, NumberCase{7.4, "7"}, NumberCase{9999, "9999"},
                      NumberCase{9999.4, "9999"}, NumberCase{9999.5, "1.00万"},
                      NumberCase{10000, "1.00万"}, NumberCase{32152632, "3215.26万"},
                      NumberCase{99999999, "1.00亿"}, NumberCase{150000000, "1.50亿"},
                      NumberCase{660330000000.0, "6603.30亿"}, NumberCase{3.2e12, "3.20万亿"},
                      NumberCase{-5, "0"}, NumberCase{-32152632, "0"},
                      NumberCase{std::nan(""), "0"}));

TEST(BigNumber, TheSaturatedMaximumReadsAsTheMaximum) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(BigNumberText(max), "21.47亿+");
    // One below the maximum has the same digits, so the "+" alone tells the two apart.
    EXPECT_EQ(BigNumberText(max - 1), "21.47亿");
    EXPECT_EQ(BigNumberText(int32_t{-40}), "0");
    EXPECT_EQ(WeaponUpgrade::BoundedNumberText(WeaponUpgrade::ATTACK_BONUS_LIMIT,
                                               WeaponUpgrade::ATTACK_BONUS_LIMIT),
              "10.00亿+");
    EXPECT_EQ(WeaponUpgrade::BoundedNumberText(5e8f, WeaponUpgrade::ATTACK_BONUS_LIMIT), "5.00亿");
    // No unit follows 万亿, so larger values, infinity included, stop at 9999.99万亿 with the mark.
    EXPECT_EQ(BigNumberText(1e20), "9999.99万亿+");
    EXPECT_EQ(BigNumberText(std::numeric_limits<double>::infinity()), "9999.99万亿+");
}

}  // namespace
