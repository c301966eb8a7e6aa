// FloatChars: the shortest text that reads back as the same float, and strict parsing of a
// whole number text, exactly as std::to_chars and std::from_chars do them. Where the C++
// library lacks their floating-point forms (libc++ 13 of the browser build), a twin over
// snprintf and strtod gives the very same results; both are always built so tests can hold
// the twin to the standard's answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The shortest text that parses back to value: fixed or scientific, whichever is shorter
/// (fixed on a tie; a whole number in fixed form shows its exact digits), "inf", "-inf" and
/// "nan" for the special values. 0.1f gives "0.1", 1e10f "1e+10", 123456789.0f "123456792".
std::string ShortestFloatText(float value);
/// The float the whole text names in from_chars' general form (no leading space or '+',
/// no hex); none when anything is left over or the value is out of range.
std::optional<float> ParseFloatChars(std::string_view text);
/// As ParseFloatChars, for a double.
std::optional<double> ParseDoubleChars(std::string_view text);
/// The 32-bit integer the whole text names (an optional '-', then decimal digits); none when
/// the text is empty, anything is left over or the value is out of range.
std::optional<int32_t> ParseInt32Chars(std::string_view text);

namespace float_chars_detail {
// The twin over the C library, used where the C++ library has no floating-point to_chars.
std::string ShortestFloatTextPortable(float value);
std::optional<float> ParseFloatPortable(std::string_view text);
std::optional<double> ParseDoublePortable(std::string_view text);
}  // namespace float_chars_detail
