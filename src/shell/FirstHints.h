// FirstHints: the first time each game is entered, a short overlay of its controls for the
// input in use — its keys (as bound now), the pad's sticks and buttons (named by the pad's
// family), or the on-screen sticks and buttons on touch.
//
// The overlay never stands in the way: it takes no pointer, holds no pause, and the first key,
// pad button, stick push, click or touch both dismisses it and reaches the game as usual.
// Shown once, it is marked seen in the store (one key per game, saved at once) and does not
// come back unless the settings ask for every game's hints again (ShowAgain).
//
// Depends on: engine SceneManager and hooks, ui (Canvas, Text, Input), store Prefs, shell
// KeyBindings and ShellUi.
#pragma once

#include <string>
#include <vector>

#include "shell/KeyBindings.h"

namespace FirstHints {

/// Over the game's canvases, under the pause.
inline constexpr int SORTING_ORDER = 880;

/// One line of a game's hints: what it does and how, per input.
struct Hint {
    std::string what;    // "搜索 / 全部拾取"
    std::string action;  // its action ("search"; several space-separated), or ""

    std::string keys;   // the keys when no action names them ("1-9"); "-" in keys, pad and
                        // touch alike: a line without a how
    std::string pad;    // the pad's way ("左摇杆"), or "" to name the action's button
    std::string touch;  // the touch way ("左下摇杆")
};

/// Gives `sceneName` its hints (the game and its lines).
void Register(std::string sceneName, GameKeys game, std::vector<Hint> hints);
/// Watches scene loads (once per run).
void Install();
/// The store key that says the game's hints were shown.
std::string SeenKey(GameKeys game);
/// Every game shows its hints again on its next entry.
void ShowAgain();
/// The lines the overlay shows for the device used last.
std::vector<std::string> Lines(GameKeys game, const std::vector<Hint>& hints);

}  // namespace FirstHints
