// Ease: Penner's easing equations, written out here.
//
// We write the fifteen formulas ourselves rather than take them from a tweening package:
// they are a few lines each, the package on this system (tweeny) brings a 16-bit integer
// time model we do not use, and owning them lets us pin the end points to exactly 0 and 1,
// which the completion of every tween relies on.
#include "platform/tween/Ease.h"

#include <cmath>

namespace {

constexpr float PI_F = 3.14159265358979323846f;
constexpr float BACK_OVERSHOOT = 1.70158f;                        // 10 % overshoot
constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;  // same 10 % for each half
constexpr float ELASTIC_PERIOD = 0.3f;                            // fraction of the whole tween

float Square(float x) {
    return x * x;
}
float Cube(float x) {
    return x * x * x;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * Square(t - 1.5f / d) + 0.75f;
    if (t < 2.5f / d) return n * Square(t - 2.25f / d) + 0.9375f;
    return n * Square(t - 2.625f / d) + 0.984375f;
}

float OutElastic(float t) {
    // With amplitude 1 the phase shift is a quarter period, so the curve starts at 0.
    constexpr float shift = ELASTIC_PERIOD / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * PI_F) / ELASTIC_PERIOD) + 1;
}

float InOutBack(float t) {
    constexpr float c = BACK_IN_OUT_OVERSHOOT;
    if (t < 0.5f) return Square(2 * t) * ((c + 1) * 2 * t - c) / 2;
    return (Square(2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
}

float Curve(Ease ease, float t) {
    constexpr float c1 = BACK_OVERSHOOT;
    constexpr float c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - Square(-2 * t + 2) / 2;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1 - Cube(1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * Cube(t) : 1 - Cube(-2 * t + 2) / 2;
        case Ease::InBack:
            return c3 * Cube(t) - c1 * Square(t);
        case Ease::OutBack:
            return 1 + c3 * Cube(t - 1) + c1 * Square(t - 1);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InSine:
            return 1 - std::cos(t * PI_F / 2);
        case Ease::OutSine:
            return std::sin(t * PI_F / 2);
        case Ease::InOutSine:
            return -(std::cos(PI_F * t) - 1) / 2;
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Pinned ends: a tween's first and last frames must land exactly on its values.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    return Curve(ease, t);
}
