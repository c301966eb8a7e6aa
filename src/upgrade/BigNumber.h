// BigNumber: how the crafting game writes its large numbers — damage, hit points, 丹药,
// costs and counts — so they stay short enough for their boxes.
//
// Below 10,000 a number is its whole digits ("9999"). From there it is counted in 万
// (ten thousand) with two decimals ("3215.26万"), from 100,000,000 in 亿 ("1.50亿") and from
// 10^12 in 万亿; a value that rounds up to the next unit is written in it ("1.00亿", never
// "10000.00万"). A value at its saturated maximum is followed by "+" ("21.47亿+"), since the
// true figure may lie beyond it. Nothing negative is ever written: zero, negative and
// not-a-number values read "0".
//
// Depends on: engine NumberText.
#pragma once

#include <cstdint>
#include <string>

namespace WeaponUpgrade {

/// The rule above for a whole or fractional value (fractions round to whole numbers below
/// 10,000).
std::string BigNumberText(double value);
/// A count or sum of 丹药; INT32_MAX, where sums saturate, reads as the maximum.
std::string BigNumberText(int32_t count);
/// A bonus that stops at `limit`: at or past it the text reads as the maximum.
std::string BoundedNumberText(float value, float limit);

}  // namespace WeaponUpgrade
