// PrefValue: one typed value of the persistent key-value store, and its text forms.
//
// A key holds exactly one of int (32-bit signed), float (32-bit) or string (UTF-8 bytes,
// kept verbatim). The text forms serve the automation driver and log lines: floats are
// written in their shortest round-trip form ("0.5", "1", "1e+20"), so a value compared as
// text means the same float the game stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// The stored type of a key; the numbers are written to the store file and never change.
enum class PrefType : int32_t { Int = 1, Float = 2, String = 3 };

/// One stored value: int32, float or string.
using PrefValue = std::variant<int32_t, float, std::string>;

/// One key with its value, as listed by Prefs::Entries().
struct PrefEntry {
    std::string key;
    PrefValue value;
};

/// The type held by the value.
PrefType PrefTypeOf(const PrefValue& value);

/// "int", "float" or "string".
const char* PrefTypeName(PrefType type);

/// The type named "int", "float" or "string"; none for any other word.
std::optional<PrefType> ParsePrefType(std::string_view name);

/// The value as text: ints in decimal, floats in shortest round-trip form, strings verbatim.
std::string PrefValueText(const PrefValue& value);

/// The value of the given type read from text ("42", "0.5", any string); none if the text
/// is not a whole number in int32 range or not a float.
std::optional<PrefValue> ParsePrefValue(PrefType type, std::string_view text);
