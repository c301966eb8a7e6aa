// NumberText: the games' shared number formats (see NumberText.h).
#include "platform/engine/NumberText.h"

#include <cmath>
#include <cstdio>
#include <string>

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    if (!std::isfinite(value))
        return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // printf rounds half to even on the binary value; round half away from zero on the
    // decimal value instead, as players read "2.5 -> 3".
    const double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // A tiny nudge keeps 1.005-style values that are stored just below the half from
    // rounding down when their decimal text says they are at the half.
    scaled = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, scaled / scale);
    std::string text = buffer;
    if (text.rfind("-", 0) == 0 && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);  // "-0.00" reads as "0.00"
    }
    return text;
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // %.7g rounds to 7 significant digits; the float's own noise (0.05f * 100 = 5.0000001)
    // disappears there. Large and tiny magnitudes fall back to exponent form like %g.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    std::string text = buffer;
    if (text == "-0") text = "0";
    return text;
}
