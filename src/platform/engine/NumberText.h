// Number text shared by every game: fixed decimals ("F2"), whole numbers ("F0") and the
// general form of a 32-bit float (at most 7 significant digits, no trailing zeros).
#pragma once

#include <string>

/// value with exactly `decimals` digits after the point, rounded half away from zero
/// ("F2": 1.2345 gives "1.23"; "F0": 2.5 gives "3").
std::string FormatFixed(double value, int decimals);

/// The shortest general text of a 32-bit float, at most 7 significant digits, no trailing
/// zeros and no exponent for ordinary sizes: 0.05f * 100 gives "5", 2.5f gives "2.5".
std::string FormatFloat(float value);
