// Random: deterministic random numbers and value noise for the asset generator.
//
// Everything the generator draws or plays must come out byte for byte the same on every
// build, so nothing here uses std::random_device or the standard distributions (whose
// results may differ between library versions). Depends on nothing but <cstdint>.
#pragma once

#include <cmath>
#include <cstdint>

/// A small, fast generator (splitmix64); the same seed always gives the same sequence.
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}

    /// The next 64 random bits.
    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    float Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }
    /// Uniform in [low, high).
    float Range(float low, float high) { return low + (high - low) * Uniform(); }
    /// Uniform integer in [low, high], both included.
    int Int(int low, int high) {
        const auto span = static_cast<uint64_t>(high - low + 1);
        return low + static_cast<int>(Next() % span);
    }

private:
    uint64_t _state;
};

/// A hash of a lattice point to [0, 1).
inline float LatticeValue(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

/// Smoothly interpolated value noise in [0, 1); one lattice cell per unit of x and y.
inline float ValueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    const float sx = tx * tx * (3.0f - 2.0f * tx);
    const float sy = ty * ty * (3.0f - 2.0f * ty);
    const float top = LatticeValue(ix, iy, seed) +
                      (LatticeValue(ix + 1, iy, seed) - LatticeValue(ix, iy, seed)) * sx;
    const float bottom = LatticeValue(ix, iy + 1, seed) +
                         (LatticeValue(ix + 1, iy + 1, seed) - LatticeValue(ix, iy + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}

/// Value noise summed over octaves (each half the size and weight), in [0, 1).
inline float FractalNoise(float x, float y, uint32_t seed, int octaves) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * ValueNoise(x, y, seed + static_cast<uint32_t>(octave) * 1013u);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        weight *= 0.5f;
    }
    return sum / total;
}
