// FrameMeter: F3 shows, over everything, the frames per second and where a frame's
// milliseconds go (logic, physics, layout, drawing), averaged over each second.
//
// Installed once per run; it follows the engine's frames through an AfterFrame hook and
// builds its overlay (a persistent canvas above every other) the first time it is shown.
// Hidden it costs one summary a second and nothing else.
//
// Depends on: engine (Engine, FrameTimes, Time), ui (Canvas, Image, Text, Input).
#pragma once

#include <string>

#include "platform/engine/FrameTimes.h"

namespace FrameMeter {

/// Sorting order of the overlay's canvas: above the curtain and every notice.
inline constexpr int SORTING_ORDER = 2000;

/// Hooks the meter into the frame (again after Engine::Shutdown is harmless).
void Install();
/// Whether the overlay is showing.
bool shown();
/// Shows or hides the overlay (F3 toggles it).
void Show(bool show);
/// The overlay's text for one second's summary.
std::string Describe(const FrameSummary& summary);

}  // namespace FrameMeter
