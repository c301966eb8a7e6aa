// FrameStatsFile: --frame-stats FILE, the frame meter's figures written once a second as CSV.
//
// Columns: second (real time since the file was opened, at the end of the window), frames,
// fps, then the average milliseconds of logic, physics, layout, drawing and the whole frame,
// and the slowest frame's milliseconds. Headless runs count their fixed 1/60 s frames as the
// clock, so "second" is simulated time there while the milliseconds are measured.
#pragma once

#include <string>

namespace FrameStatsFile {

/// The header line of the file.
inline constexpr const char* HEADER =
    "second,frames,fps,logic_ms,physics_ms,layout_ms,draw_ms,frame_ms,worst_ms";

/// Starts writing to `path` (replaced if it exists); false, with a log line, when it cannot
/// be opened. The file is closed on the engine's shutdown.
bool Open(const std::string& path);

}  // namespace FrameStatsFile
