// SettingsScreen: the settings (设置) over any scene — music and effects volume each with its
// mute, the text size, reduced motion, full screen (where the window can have it), showing
// the first-time hints again, and each game's keys, which the player rebinds by pressing one.
//
// It opens over the menu and over a game's pause, takes every pointer and key while it is
// open (a modal capture) and hands the keys to its focus (arrows / D-pad, Enter / A, and
// Escape / B to close). A key row pressed waits for the next key: that key is bound if it is
// free, refused with a message naming who uses it otherwise; Escape gives up waiting. Every
// change is saved at once (GameSettings, KeyBindings).
//
// Depends on: shell (GameSettings, KeyBindings, ShellUi), ui (Button, Slider, FocusGroup,
// Input).
#pragma once

#include <functional>

namespace SettingsScreen {

/// Over the pause panel, under the curtain and the toasts.
inline constexpr int SORTING_ORDER = 950;

/// Opens the screen in the active scene (nothing happens when it is open).
void Open();
/// Closes it (nothing happens when it is not open).
void Close();
bool isOpen();
/// What the "show the hints again" button does (none: the button is hidden).
void SetHintsAction(std::function<void()> showHintsAgain);

}  // namespace SettingsScreen
