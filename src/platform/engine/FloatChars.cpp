// FloatChars: std::to_chars/from_chars for floats where the library has them, and the
// portable twin (see FloatChars.h).
#include "platform/engine/FloatChars.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace float_chars_detail {

namespace {

// from_chars' general form starts with an optional '-' and then a digit, a point or the
// letters of inf/nan; strtod would also take spaces, '+' and hex, which from_chars refuses.
bool StartsLikeFromChars(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    const char c = text.front();
    if (c == '0' && text.size() > 1 && (text[1] == 'x' || text[1] == 'X')) return false;
    return (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

template <class Number>
std::optional<Number> ParsePortable(std::string_view text, Number (*parse)(const char*, char**)) {
    if (!StartsLikeFromChars(text)) return std::nullopt;
    const std::string copy(text);  // strtod wants a terminated string
    char* end = nullptr;
    errno = 0;
    const Number value = parse(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // strtod also reports a subnormal result as a range error; from_chars takes those.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    return value;
}

float ToFloat(const char* text, char** end) {
    return std::strtof(text, end);
}

double ToDouble(const char* text, char** end) {
    return std::strtod(text, end);
}

// The fixed-point text of the digits 0.D x 10^(exponent + 1).
std::string FixedText(const std::string& digits, int exponent) {
    const int whole = exponent + 1;
    if (whole <= 0) return "0." + std::string(static_cast<size_t>(-whole), '0') + digits;
    if (static_cast<int>(digits.size()) <= whole)
        return digits + std::string(static_cast<size_t>(whole) - digits.size(), '0');
    return digits.substr(0, static_cast<size_t>(whole)) + "." +
           digits.substr(static_cast<size_t>(whole));
}

std::string ScientificText(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

}  // namespace

std::string ShortestFloatTextPortable(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The correctly rounded text with the fewest digits that reads back as the same float.
    char text[48];
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    std::string_view all(text);
    const bool negative = all.front() == '-';
    if (negative) all.remove_prefix(1);
    const size_t e = all.find('e');
    std::string digits;
    for (char c : all.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(std::string(all.substr(e + 1)).c_str());
    std::string fixed = FixedText(digits, exponent);
    const std::string scientific = ScientificText(digits, exponent);
    if (fixed.size() > scientific.size()) return (negative ? "-" : "") + scientific;
    // A whole number in fixed form shows its exact digits (123456792, not 123456790), as
    // to_chars does; it has as many digits as the shortest form padded with zeros.
    if (exponent + 1 >= static_cast<int>(digits.size())) {
        std::snprintf(text, sizeof text, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = text;
    }
    return (negative ? "-" : "") + fixed;
}

std::optional<float> ParseFloatPortable(std::string_view text) {
    return ParsePortable<float>(text, ToFloat);
}

std::optional<double> ParseDoublePortable(std::string_view text) {
    return ParsePortable<double>(text, ToDouble);
}

}  // namespace float_chars_detail

// Integer from_chars is in every C++ library we build with; only its floating-point forms are
// missing in some.
namespace {

template <class Number>
std::optional<Number> ParseStandard(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, number);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return number;
}

}  // namespace

std::optional<int32_t> ParseInt32Chars(std::string_view text) {
    return ParseStandard<int32_t>(text);
}

#if defined(__cpp_lib_to_chars)

std::string ShortestFloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseFloatChars(std::string_view text) {
    return ParseStandard<float>(text);
}

std::optional<double> ParseDoubleChars(std::string_view text) {
    return ParseStandard<double>(text);
}

#else

std::string ShortestFloatText(float value) {
    return float_chars_detail::ShortestFloatTextPortable(value);
}

std::optional<float> ParseFloatChars(std::string_view text) {
    return float_chars_detail::ParseFloatPortable(text);
}

std::optional<double> ParseDoubleChars(std::string_view text) {
    return float_chars_detail::ParseDoublePortable(text);
}

#endif
