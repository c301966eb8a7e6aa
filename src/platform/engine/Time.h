// Time: the clocks of the frame.
//
// Game time is scaled by timeScale and its per-frame delta is clamped to maximumDeltaTime so
// a stall does not make the world jump; real (unscaled) time is neither scaled nor clamped.
// Inside FixedUpdate, deltaTime() is the fixed step. The engine sets these once per frame.
#pragma once

#include <cstdint>

class Time {
public:
    /// Seconds of game time per fixed step: physics, triggers and FixedUpdate run at this rate.
    static constexpr double FIXED_STEP_SECONDS = 0.02;

    /// Seconds of game time since the run began.
    static float time() { return static_cast<float>(s_time); }
    static double timeAsDouble() { return s_time; }
    /// Seconds of game time of this frame (the fixed step inside FixedUpdate).
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    /// Seconds of real time since the run began.
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    /// Seconds of real time of this frame.
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float timeScale() { return s_timeScale; }
    /// Sets how fast game time runs against real time (0 pauses it).
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    /// Seconds of game time per fixed step (FIXED_STEP_SECONDS).
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    /// Largest game-time delta of one frame, in seconds.
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static int64_t frameCount() { return s_frameCount; }
    static bool inFixedTimeStep() { return s_inFixedStep; }

private:
    friend class Engine;
    static void Reset();

    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline float s_timeScale = 1;
    static inline float s_fixedDeltaTime = static_cast<float>(FIXED_STEP_SECONDS);
    static inline float s_maximumDeltaTime = 0.1f;
    static inline int64_t s_frameCount = 0;
    static inline bool s_inFixedStep = false;
};

inline void Time::Reset() {
    s_time = s_unscaledTime = 0;
    s_deltaTime = s_unscaledDeltaTime = 0;
    s_timeScale = 1;
    s_frameCount = 0;
    s_inFixedStep = false;
}
