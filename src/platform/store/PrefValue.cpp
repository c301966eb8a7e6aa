// PrefValue: type names and text forms of stored values.
#include "platform/store/PrefValue.h"

#include <cmath>

#include "platform/engine/FloatChars.h"

// Maps a stored value to its type and its text, and reads both back from text. The parsers answer
// none for text they reject.
PrefType PrefTypeOf(const PrefValue& value) {
    // index() is the position in the variant (0 to 2), not the PrefType number (1 to 3);
    // reordering PrefValue's alternatives would mislabel values.
    switch (value.index()) {
        case 0:
            return PrefType::Int;
        case 1:
            return PrefType::Float;
        default:
            return PrefType::String;
    }
}

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    // Reached only when the enum holds a number outside its named values.
    return "string";
}

std::optional<PrefType> ParsePrefType(std::string_view name) {
    if (name == "int") return PrefType::Int;
    if (name == "float") return PrefType::Float;
    if (name == "string") return PrefType::String;
    return std::nullopt;
}

namespace {

std::string FloatText(float value) {
    // NaN and the infinities get fixed words here, so ShortestFloatText sees finite numbers only.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return ShortestFloatText(value);  // the shortest text that reads back as the same float
}

}  // namespace

std::string PrefValueText(const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
    return std::get<std::string>(value);
}

std::optional<PrefValue> ParsePrefValue(PrefType type, std::string_view text) {
    switch (type) {
        case PrefType::Int:
            // The test is on the result's presence, not the number, so "0" gives the value 0
            // rather than none.
            if (auto i = ParseInt32Chars(text)) return PrefValue(*i);
            return std::nullopt;
        case PrefType::Float:
            if (auto f = ParseFloatChars(text)) return PrefValue(*f);
            return std::nullopt;
        case PrefType::String:
            return PrefValue(std::string(text));
    }
    return std::nullopt;
}
