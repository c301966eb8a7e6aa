// FrameStatsWindow: a second of frames summed and averaged (see FrameTimes.h).
#include "platform/engine/FrameTimes.h"

#include <algorithm>

// Adds frames into running sums until they cover WINDOW_SECONDS, then returns their averages and
// starts empty again; until then the result is nullopt.
std::optional<FrameSummary> FrameStatsWindow::Add(const FrameTimes& frame,
                                                  double realDeltaSeconds) {
    _sum.logicMs += frame.logicMs;
    _sum.physicsMs += frame.physicsMs;
    _sum.layoutMs += frame.layoutMs;
    _sum.drawMs += frame.drawMs;
    _sum.totalMs += frame.totalMs;
    _worst = std::max(_worst, frame.totalMs);
    _seconds += std::max(realDeltaSeconds, 0.0);
    ++_frames;
    // The tolerance lets sixty frames of 1/60 s fill the window even if rounding leaves their sum
    // just under 1.
    if (_seconds + 1e-9 < WINDOW_SECONDS) return std::nullopt;
    FrameSummary s;
    s.frames = _frames;
    s.seconds = _seconds;
    // 60 frames over 1.2 s give 50 fps.
    s.fps = _frames / _seconds;
    const double n = _frames;
    s.average = {_sum.logicMs / n, _sum.physicsMs / n, _sum.layoutMs / n, _sum.drawMs / n,
                 _sum.totalMs / n};
    s.worstMs = _worst;
    *this = FrameStatsWindow();
    return s;
}
