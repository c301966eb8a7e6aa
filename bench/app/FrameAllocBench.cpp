// FrameAllocBench: heap allocations per frame in steady state, counted by a replaced global
// operator new while trio runs a scene headless exactly as the program does.
//
//   bench_frame_allocs menu|mining|digging [FRAMES]
//
// "menu": the menu at rest; "mining": the mining game at rest; "digging": the mining game
// while the attack stick is held down (one attack every swing); "raid" and "crafting": those
// games' scenes at rest. The first 120 frames (the
// scene's start, first layouts, first pictures) are not counted; then FRAMES frames (default
// 300) are, from the start of Engine::RunFrame to its end. Prints one line:
//   "<scene>: <N> allocations per frame (<total> in <frames> frames)".
// TRIO_ALLOC_TRACE=N prints the call stacks of the first N counted allocations on stderr
// (link with -rdynamic, or read them with addr2line), to find where they come from.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "app/App.h"
#include "app/AppOptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<unsigned long long> g_allocations{0};
long g_traces = 0;                    // stacks still to print
thread_local bool g_tracing = false;  // backtrace() may allocate itself

void Trace() {
    if (g_traces <= 0 || g_tracing) return;
    --g_traces;
    g_tracing = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char separator[] = "----\n";
    (void)!write(2, separator, sizeof separator - 1);
    backtrace_symbols_fd(frames, depth, 2);
    g_tracing = false;
}

void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        Trace();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int WARM_UP_FRAMES = 120;

struct Scenario {
    const char* name;
    const char* scene;
    const char* script;  // what the driver does once the scene runs
};

constexpr Scenario SCENARIOS[] = {
    {"menu", "Main", "advance 20\nexpect-scene Main\nquit\n"},
    {"mining", "KovaniGame", "advance 20\nexpect-scene KovaniGame\nquit\n"},
    {"digging", "KovaniGame",
     "advance 1\ntouch-at 1 down AttackJoystick\ntouch-at 1 move AttackJoystick 0 -110\n"
     "advance 20\nquit\n"},
    // The campus raid and the crafting game at rest: the run fails (exit status 1) while
    // their scenes are not there.
    {"raid", "Game", "expect-scene Game\nadvance 20\nquit\n"},
    {"crafting", "WeaponUpgrade", "expect-scene WeaponUpgrade\nadvance 20\nquit\n"},
};

}  // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "menu";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
    const Scenario* scenario = nullptr;
    for (const Scenario& s : SCENARIOS) {
        if (which == s.name) scenario = &s;
    }
    if (!scenario || frames <= 0 || frames > 1000) {
        std::fprintf(
            stderr, "usage: bench_frame_allocs menu|mining|digging|raid|crafting [FRAMES<=1000]\n");
        return 2;
    }
    const auto dir = std::filesystem::temp_directory_path() / "trio_frame_allocs";
    std::filesystem::create_directories(dir);
    const auto script = dir / (which + ".script");
    std::ofstream(script) << scenario->script;
    const auto prefs = dir / (which + ".sqlite");
    std::filesystem::remove(prefs);

    if (const char* traces = std::getenv("TRIO_ALLOC_TRACE")) g_traces = std::atol(traces);
    int frame = 0;
    Engine::AddHook(FramePhase::BeforeFrame, [&] {
        ++frame;
        if (frame == WARM_UP_FRAMES + 1) g_counting = true;
    });
    Engine::AddHook(
        FramePhase::AfterFrame,
        [&] {
            if (frame == WARM_UP_FRAMES + frames) g_counting = false;
        },
        1000);

    AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.scene = scenario->scene;
    options.script = script.string();
    options.prefs = prefs.string();
    Log::SetEchoToStderr(false);
    const int status = App(options).Run();
    const unsigned long long total = g_allocations.load();
    std::printf("%s: %.2f allocations per frame (%llu in %d frames)\n", scenario->name,
                static_cast<double>(total) / frames, total, frames);
    return status;
}
