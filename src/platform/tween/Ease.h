// Ease: the easing curves of the tween module (Penner's equations).
//
// Each curve maps progress t in 0..1 to an eased progress; 0 maps to 0 and 1 to 1 exactly,
// and the back and elastic curves leave 0..1 on the way (that is their point). Input outside
// 0..1 is clamped. Depends on nothing but <cmath>.
#pragma once

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,   // overshoot 1.70158: dips to -0.1 before it rises
    OutBack,  // overshoot 1.70158: peaks at 1.1 past the end, then settles
    InOutBack,
    OutElastic,  // amplitude 1, period 0.3
    OutBounce,
    InSine,
    OutSine,
    InOutSine,
};

/// The eased progress of curve `ease` at progress t (0..1, clamped).
float Evaluate(Ease ease, float t);
