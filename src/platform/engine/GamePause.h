// GamePause: stops game time while anything asks for it.
//
// Several things may pause at once (a question dialog, the pause panel, the window losing
// focus); each holds the pause under its own reason and releases only that, so one closing
// never resumes the game under another. While any reason is held, Time's scale is 0: game
// time, fixed steps, game-time routines and tweens stand still; real-time clocks (panel
// animations, the curtain) go on. The scale in force before the first hold comes back when
// the last is released. A scene load releases every hold, since what held it is gone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class GamePause {
public:
    /// Holds the pause under `reason`; holding the same reason twice is one hold.
    static void Hold(std::string_view reason);
    /// Releases `reason`'s hold; the game resumes once no reason is held.
    static void Release(std::string_view reason);
    static bool IsPaused();
    static bool IsHeld(std::string_view reason);
    /// Releases every hold and restores the scale (scene loads, shut-down, tests).
    static void ReleaseAll();

private:
    struct State {
        std::vector<std::string> reasons;
        float resumeScale = 1;
    };
    static State& S();
};
