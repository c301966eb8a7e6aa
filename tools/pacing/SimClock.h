// SimClock: game time for the pacing players, run through the engine's own frames.
//
// Every wait runs engine frames of at most the engine's longest game-time step (0.1 s), so
// routines (a tile's regrowth, the crafting game's time bonus) resume exactly as they would in
// play, only without rendering or waiting for the wall clock.
//
// Depends on: engine (Engine, Time).
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

class SimClock {
public:
    /// Runs frames until `seconds` more of game time have passed.
    void Wait(double seconds) {
        _target += seconds;
        while (_now + 1e-9 < _target) {
            const double step = std::min<double>(Time::maximumDeltaTime(), _target - _now);
            Engine::RunFrame(step);
            _now += step;
        }
    }
    /// Game seconds since the run began.
    double Now() const { return _now; }

private:
    double _now = 0;
    double _target = 0;
};
