// AppArt: the game's own icon, as the desktop's application menu and the browser's home
// screen show it: one picture drawn at each size they ask for ("App/Icon<size>"), so every
// size stays sharp. Depends on Output.h and Look.h.
#pragma once

#include <array>

class Output;

/// The icon's sizes: the desktop's hicolor folders (16 to 512) and the web app's 192.
constexpr std::array<int, 9> APP_ICON_SIZES{16, 24, 32, 48, 64, 128, 192, 256, 512};

/// Draws and writes the icon at every size of APP_ICON_SIZES.
void GenerateAppArt(Output& output);
