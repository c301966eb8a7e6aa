// PacingPlot: draws a pacing run as a PNG — time in minutes along the bottom, the tier as a
// step line on the left scale and the income per minute (log scale) on the right — with the
// asset generator's drawing kit and the UI font.
//
// Depends on: PacingLog, tools/artgen (Canvas, Shape, Text, Output).
#pragma once

#include <string>

#include "PacingLog.h"

/// Writes the plot to `file` (a path ending in .png); false when it cannot be written.
bool WritePacingPlot(const PacingLog& log, const std::string& title, const std::string& file);
