// BigNumber: the short form of large numbers (see BigNumber.h).
#include "upgrade/BigNumber.h"

#include <cmath>
#include <limits>

#include "platform/engine/NumberText.h"

namespace WeaponUpgrade {
namespace {

constexpr double FIRST_UNIT = 1e4;

struct Unit {
    double size;
    const char* name;
};
constexpr Unit UNITS[] = {{1e4, "万"}, {1e8, "亿"}, {1e12, "万亿"}};  // each 10^4 of the last
constexpr const char* BEYOND = "9999.99万亿+";                        // what no unit holds any more

}  // namespace

std::string BigNumberText(double value) {
    if (!(value > 0)) return "0";  // negative, zero and not a number
    const double whole = std::round(value);
    if (whole < FIRST_UNIT) return FormatFixed(whole, 0);
    const size_t last = std::size(UNITS) - 1;
    for (size_t i = 0; i <= last; ++i) {
        const double scaled = std::round(value / UNITS[i].size * 100) / 100;
        // 99,999,999 is "1.00亿", not "10000.00万".
        const bool fits = scaled < UNITS[1].size / UNITS[0].size;
        if (!fits && i < last) continue;
        if (!fits) return BEYOND;
        return FormatFixed(scaled, 2) + UNITS[i].name;
    }
    return BEYOND;
}

std::string BigNumberText(int32_t count) {
    const std::string text = BigNumberText(static_cast<double>(count));
    return count == std::numeric_limits<int32_t>::max() ? text + "+" : text;
}

std::string BoundedNumberText(float value, float limit) {
    const std::string text = BigNumberText(static_cast<double>(value));
    return value >= limit ? text + "+" : text;
}

}  // namespace WeaponUpgrade
