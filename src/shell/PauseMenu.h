// PauseMenu: the pause of every game scene — a dimmed screen with 继续 (resume), 设置
// (settings) and 主页 (home) while the game stands still.
//
// A game scene becomes pausable when it is given its way home (SetHome, wired at start-up).
// In such a scene the pause opens on a pad's Start button and when the window loses focus (the
// page hidden, in the browser); games also open it from their own Escape handling (Open).
// While it is open it holds GamePause under PAUSE_REASON, so characters, countdowns and the
// game-time gains stop, and it takes every pointer and key (a modal capture): Escape, Start or
// B resume; up/down (keys, D-pad) move the focus between its buttons and Enter or A presses
// the focused one. Home resumes first and then runs the scene's own way home, so whatever the
// game does on leaving (a raid given up loses its goods) happens as from its home button.
// The panel belongs to the scene: a scene load takes it away with the pause it held.
//
// Depends on: engine (GamePause, SceneManager, Engine hooks), ui (Input, Canvas, Button),
// shell ShellUi.
#pragma once

#include <functional>
#include <string>

namespace PauseMenu {

/// Over every game canvas, under the curtain, the toasts and the notices.
inline constexpr int SORTING_ORDER = 900;
/// The reason the open pause holds GamePause under.
inline constexpr const char* PAUSE_REASON = "pause";
/// The pad button that opens and closes the pause.
inline constexpr const char* PAD_START = "pad start";

/// Makes `sceneName` pausable; `goHome` is what its home button does.
void SetHome(std::string sceneName, std::function<void()> goHome);
/// What the settings button opens (none: the button is hidden).
void SetSettingsAction(std::function<void()> openSettings);
/// Hooks the pad's Start and a lost focus into the frame (once per run).
void Install();
/// Opens the pause in the active scene if it is pausable; false when it is not or is open.
bool Open();
/// Closes the pause and lets the game go on (nothing happens when it is not open).
void Resume();
/// Whether the pause is open.
bool isOpen();

}  // namespace PauseMenu
