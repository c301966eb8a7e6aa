// Value types of the engine: 2D/3D vectors (32-bit floats), integer grid positions,
// colours and rectangles, with the handful of operations the games use.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Small value types that are passed by copy, plus float helpers in Mathf. Vector2 and Vector3
// convert into each other implicitly: z becomes 0 one way and is dropped the other. The Lerp
// functions limit t to 0..1, while LerpUnclamped extrapolates. Equality on these types compares
// components exactly, so computed floats are better compared through Mathf::Approximately.
constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with the squared limit, such
    // as 25 for a length of 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// This vector scaled to length 1, or zero when it is (almost) zero.
    Vector2 normalized() const {
        const float m = magnitude();
        // The threshold avoids dividing by zero or by a length too small to give a dependable
        // direction. {3, 4} has length 5 and becomes {0.6, 0.8}.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.magnitude();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// The vector with at most the given length.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float m = v.magnitude();
        // With maxLength 5, {6, 8} has length 10 and becomes {3, 4}. The m > 0 test matters when
        // maxLength is negative, where a zero vector would otherwise be divided by zero.
        return m > maxLength && m > 0 ? Vector2{v.x / m * maxLength, v.y / m * maxLength} : v;
    }
    /// Signed angle from a to b in degrees, counter-clockwise positive.
    static float SignedAngle(Vector2 a, Vector2 b) {
        // The arguments are the cross and dot products. Both scale with the two lengths, so the
        // inputs need not be normalized. From right() to up() the cross is 1 and the dot 0, giving
        // 90; swapped, it gives -90.
        return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * RAD2DEG;
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D one at z 0

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }

    constexpr Vector2 xy() const { return {x, y}; }
    constexpr operator Vector2() const {
        return {x, y};
    }  // NOLINT: drops z like the engine's 2D games expect
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Counts z as well, so two points at the same x and y but different depths are apart; convert
    // both to Vector2 for the distance in the plane.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector2Int {
    int32_t x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
};

/// A grid position: three 32-bit signed integers.
struct Vector3Int {
    int32_t x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vector3Int&) const = default;
    // Compares x first, then y, then z, so {1, 9, 9} comes before {2, 0, 0}. This is a strict
    // order that agrees with ==, as std::map and std::set keys require.
    constexpr bool operator<(const Vector3Int& o) const {
        if (x != o.x) return x < o.x;
        if (y != o.y) return y < o.y;
        return z < o.z;
    }
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
};

// Lets Vector3Int be a key of unordered containers. Each coordinate has its own odd multiplier, so
// positions with swapped coordinates do not collide by design; different positions may still share
// a hash, and == then decides.
struct Vector3IntHash {
    size_t operator()(const Vector3Int& v) const {
        // Going through uint32_t turns -1 into 4294967295 instead of sign-extending it into a
        // wider size_t, and the unsigned products wrap without undefined behaviour.
        return (static_cast<size_t>(static_cast<uint32_t>(v.x)) * 73856093u) ^
               (static_cast<size_t>(static_cast<uint32_t>(v.y)) * 19349663u) ^
               (static_cast<size_t>(static_cast<uint32_t>(v.z)) * 83492791u);
    }
};

/// A colour with components in 0..1 (alpha 1 is opaque).
struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    /// A colour from 0xRRGGBB and an alpha in 0..1.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Each channel is shifted down, masked to 8 bits and divided by 255: 0xFF8000 gives r 1, g
        // about 0.502 and b 0. Bits above the lowest 24 are ignored.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
    static Color Lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Tints channel by channel, alpha included. Nothing is clamped, so components above 1 carry
    // through.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

/// An axis-aligned rectangle: x, y of its lower-left corner, width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside, so a point on the border shared by two adjacent
        // rectangles is in both.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons mean that rectangles which only touch do not overlap: x ranges 0..1
        // and 1..2 fail because 1 < 1 is false.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself makes the value arrive exactly, without overshoot: from 0 to 10
    // in steps of 3 it goes 3, 6, 9, 10. A negative maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value but never falls below 1e-6. Near 1000 it is about
    // 0.001, while 0 and 0.00001 still differ.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
/// The angle in (-180, 180] equivalent to the given one, in degrees.
inline float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference and stays within 360 either way, so one correction is
    // enough. From 350 to 10 the difference is -340, which becomes 20; exactly -180 becomes 180.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
inline int RoundToInt(float v) {
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(v));
}
inline int FloorToInt(float v) {
    // Rounds down for negatives too: -0.5 gives -1, where a plain cast would give 0.
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
}  // namespace Mathf
