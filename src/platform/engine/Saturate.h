// Saturating arithmetic for money and counts.
//
// C++ signed overflow is undefined, and a wrapped sum would turn a rich player poor. Every
// addition or multiplication of money, prices and stack counts goes through these helpers,
// which clamp at the limits of a 32-bit signed integer instead of wrapping.
#pragma once

#include <cstdint>
#include <limits>

/// a + b, clamped to [INT32_MIN, INT32_MAX].
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

/// a - b, clamped to [INT32_MIN, INT32_MAX].
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    const int64_t diff = int64_t{a} - int64_t{b};
    if (diff > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (diff < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(diff);
}

/// a * b, clamped to [INT32_MIN, INT32_MAX].
constexpr int32_t SaturatingMul(int32_t a, int32_t b) {
    const int64_t product = int64_t{a} * int64_t{b};
    if (product > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (product < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);
}
