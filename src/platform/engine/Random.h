// Random: the seedable uniform random numbers of the games.
//
// One generator for the whole run; headless runs seed it (--seed) so a script replays the
// same game. Range(int, int) excludes its maximum; RangeInclusive, Range(float, float) and
// value include both ends.
#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

class Random {
public:
    static void InitState(uint32_t seed);
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// An integer in [minInclusive, maxInclusive], both ends included (drawn in 64 bits, so
    /// a maximum at the int limit needs no "+ 1" that would overflow); minInclusive when the
    /// range is empty. It draws exactly what Range(min, max + 1) draws.
    static int32_t RangeInclusive(int32_t minInclusive, int32_t maxInclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1], both ends included.
    static float value();
    /// A point inside the circle of radius 1.
    static Vector2 insideUnitCircle();
};
