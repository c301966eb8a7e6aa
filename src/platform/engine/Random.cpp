// Random: the seedable random numbers (see Random.h).
#include "platform/engine/Random.h"

#include <cmath>
#include <random>

namespace {
// Feeds the draws from one shared generator with a fixed starting seed, so the same calls in the
// same order repeat the same results until InitState reseeds it.
std::mt19937& Generator() {
    static std::mt19937 generator(12345u);
    return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without drawing, which leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int64_t> dist(minInclusive, int64_t{maxExclusive} - 1);
    return static_cast<int>(dist(Generator()));
}

int32_t Random::RangeInclusive(int32_t minInclusive, int32_t maxInclusive) {
    // A range of one value still takes its number, as Range(n, n + 1) does, so a script
    // replays the same game whichever of the two a roll uses.
    if (maxInclusive < minInclusive) return minInclusive;
    std::uniform_int_distribution<int64_t> dist(minInclusive, maxInclusive);
    return static_cast<int32_t>(dist(Generator()));
}

float Random::value() {
    // 2^24 + 1 evenly spaced values from 0 to 1, both ends reachable.
    constexpr uint32_t STEPS = 1u << 24;
    std::uniform_int_distribution<uint32_t> dist(0, STEPS);
    return static_cast<float>(dist(Generator())) / static_cast<float>(STEPS);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, 2 * PI);
    // The square root spreads points evenly over the area: a quarter of the draws fall within
    // radius 0.5, which encloses a quarter of the disc.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}
