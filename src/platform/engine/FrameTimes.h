// FrameTimes: where one frame's time went, and their summary over a second.
//
// The engine measures every frame (Engine::lastFrameTimes): the physics steps, the layout hooks,
// the render hooks, and everything else as logic (Start, input, Update, routines, tweens,
// LateUpdate, destroys). FrameStatsWindow adds frames up until a second of real time has
// passed and then hands out their averages: the frame meter shows them and --frame-stats
// writes them, one line a second. Pure and allocation-free; the clock is the caller's.
#pragma once

#include <optional>

/// Milliseconds of one frame by part.
struct FrameTimes {
    double logicMs = 0;
    double physicsMs = 0;
    double layoutMs = 0;
    double drawMs = 0;
    double totalMs = 0;  // the whole of Engine::RunFrame
};

/// One second's frames: how many, their rate and their average parts.
struct FrameSummary {
    int frames = 0;
    double seconds = 0;  // real time they covered
    double fps = 0;
    FrameTimes average;
    double worstMs = 0;  // the slowest frame's total
};

class FrameStatsWindow {
public:
    /// Seconds of real time a summary covers.
    static constexpr double WINDOW_SECONDS = 1.0;

    /// Adds one frame that took `realDeltaSeconds` of real time since the one before; once
    /// the window is full, answers its summary and starts the next.
    std::optional<FrameSummary> Add(const FrameTimes& frame, double realDeltaSeconds);

private:
    FrameTimes _sum;
    double _seconds = 0;
    double _worst = 0;
    int _frames = 0;
};
