// FrameStatsFile: one CSV line a second of frame times (see FrameStatsFile.h).
#include "app/FrameStatsFile.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameTimes.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace FrameStatsFile {

namespace {

// Feeds each finished frame into a window and appends a CSV row whenever the window yields a
// summary. Opening writes the header and registers two hooks, one for frames and one for shutdown,
// which both reach the open file through State(). One file is open at a time, since opening
// another closes the earlier one first.
struct FileState {
    std::ofstream out;
    FrameStatsWindow window;
    double seconds = 0;
    int frameHook = 0;
    int shutdownHook = 0;
};

std::unique_ptr<FileState>& State() {
    static std::unique_ptr<FileState> state;
    return state;
}

// Does nothing when no file is open. The hooks go before the state because their ids are stored in
// it, and because AfterFrame uses the state without testing for null.
void Close() {
    auto& state = State();
    if (!state) return;
    Engine::RemoveHook(state->frameHook);
    Engine::RemoveHook(state->shutdownHook);
    state.reset();
}

void AfterFrame() {
    FileState& s = *State();
    const auto summary = s.window.Add(Engine::lastFrameTimes(), Time::unscaledDeltaTime());
    if (!summary) return;
    // Adds the real length of each window instead of assuming one second: windows of 1.004 and
    // 1.010 give 1.004 and then 2.014 in the first column.
    s.seconds += summary->seconds;
    const FrameTimes& a = summary->average;
    char line[200];
    std::snprintf(line, sizeof line, "%.3f,%d,%.2f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f\n", s.seconds,
                  summary->frames, summary->fps, a.logicMs, a.physicsMs, a.layoutMs, a.drawMs,
                  a.totalMs, summary->worstMs);
    s.out << line;
    s.out.flush();  // a run that is killed keeps every whole second it wrote
}

}  // namespace

bool Open(const std::string& path) {
    Close();
    // Filled as a local and moved into State() at the end, so a failed open leaves neither state
    // nor hooks behind. The earlier file is closed by then in either case.
    auto state = std::make_unique<FileState>();
    state->out.open(path, std::ios::trunc);
    if (!state->out) {
        Log::Warning("--frame-stats: cannot write " + path);
        return false;
    }
    state->out << HEADER << "\n";
    state->frameHook = Engine::AddHook(FramePhase::AfterFrame, AfterFrame);
    state->shutdownHook = Engine::AddHook(FramePhase::Shutdown, Close);
    State() = std::move(state);
    return true;
}

}  // namespace FrameStatsFile
