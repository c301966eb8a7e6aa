// WindowSettings: the desktop window follows the player's settings — the remembered size at
// start (unless --window names one), full screen at start and whenever it is switched — and
// remembers its size when the player resizes it.
//
// Depends on: render Window, shell GameSettings.
#pragma once

class Window;

namespace WindowSettings {

/// Applies the remembered size and full screen to `window`, and lets the settings switch it.
/// `sizeGiven`: the command line named a size, which wins over the remembered one.
void Apply(Window& window, bool sizeGiven);
/// Remembers the window's size if the player changed it (not while full screen).
void Remember(const Window& window);
/// Detaches the settings from the window (it is about to close).
void Detach();

}  // namespace WindowSettings
