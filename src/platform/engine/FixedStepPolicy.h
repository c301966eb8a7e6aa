// FixedStepPolicy: how many fixed steps a frame runs.
//
// Feed it the frame's game-time delta (already scaled and clamped); it answers the number of
// fixed steps to run and keeps the remainder for the next frame. A cap on steps per frame
// keeps one stall from snowballing: time beyond the cap is dropped, not owed.
#pragma once

#include "platform/engine/Time.h"

class FixedStepPolicy {
public:
    explicit FixedStepPolicy(double stepSeconds = Time::FIXED_STEP_SECONDS,
                             int maxStepsPerFrame = 8)
        : _step(stepSeconds), _maxSteps(maxStepsPerFrame) {}

    /// Adds a frame's game-time delta (seconds) and answers how many steps to run now.
    int Advance(double gameDeltaSeconds) {
        if (gameDeltaSeconds > 0) _accumulator += gameDeltaSeconds;
        int steps = 0;
        // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
        while (_accumulator + 1e-9 >= _step && steps < _maxSteps) {
            _accumulator -= _step;
            ++steps;
        }
        if (steps == _maxSteps && _accumulator >= _step) _accumulator = 0;
        if (_accumulator < 0) _accumulator = 0;
        return steps;
    }
    /// Game time waiting for the next step, in seconds.
    double remainder() const { return _accumulator; }
    void Reset() { _accumulator = 0; }

private:
    double _step;
    int _maxSteps;
    double _accumulator = 0;
};
