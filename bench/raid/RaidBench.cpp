// RaidBench: one frame of a raid, headless (logic and physics; render skipped), with 30
// enemies, 10 allies and 50 bullets in flight, and the heap allocations such a frame makes
// once the pools are warm.
//
// "RaidCrowd/N": the same fight in an arena of N fighters (RaidArena::Layout::For).
// "RaidFrame": the real "Game" scene (HUD, camera, managers) on the arena of RaidArena.h:
// enemies chase and hit the player, allies hit enemies, 50 bullets fly. Counters:
// "allocsPerFrame" (operator new calls per frame, measured over 600 frames once the
// fight has settled), "bulletsInFlight", "fighters".
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "RaidArena.h"

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/host/HostBridge.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/RenderResources.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UI.h"
#include "raid/RaidTemplates.h"
#include "shell/LoadingManager.h"
#include "shell/ShellObjects.h"

// ---- Counting allocations ------------------------------------------------------------------
// The global operator new counts while asked to; new and delete both go to malloc and free,
// which the compiler cannot see pairs, hence the silenced warning.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Brindor;

constexpr double FRAME = 1.0 / 60.0;

/// A data folder whose Brindor/Maps/Map1.tmj is the arena of `fighters`.
std::string ArenaRoot(int fighters) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("trio_bench_raid_arena_" + std::to_string(fighters));
    RaidArena::WriteMap(root, RaidArena::Layout::For(fighters));
    return root.string();
}

// ---- The raid ----------------------------------------------------------------------------

class Raid {
public:
    explicit Raid(int arenaFighters = RaidArena::FIGHTERS) {
        Log::SetEchoToStderr(false);
        Engine::Init(7);
        Prefs::UseMemory();
        UI::Install();
        Audio::Install(Audio::Backend::Silent);
        Resources::SetSearchRoots({ArenaRoot(arenaFighters), TRIO_DATA_DIR, TRIO_ASSETS_DIR});
        Resources::ClearCache();
        RenderResources::Install();
        Physics2D::Install();
        Tweens::Install();
        HostBridge::Install(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}));
        ShellObjects::Install();
        RegisterRaid();
        LoadingManager::Find()->loadingMapName = "Map1";
        SceneManager::LoadNow(RAID_SCENE);
        Engine::RunFrame(FRAME);
        fighters = RaidArena::MakeFightEndless();
    }
    ~Raid() {
        Engine::Shutdown();
        Physics2D::Reset();
        Log::SetEchoToStderr(true);
    }

    /// One frame, after topping the bullets in flight up to BULLETS; answers the frame's
    /// own seconds (the turret's top-up left out).
    double Frame() {
        bulletsInFlight = _turret.TopUp();
        g_counting = counting;  // only the raid's own frame is counted, not the turret above
        const auto start = std::chrono::steady_clock::now();
        Engine::RunFrame(FRAME);
        const auto end = std::chrono::steady_clock::now();
        g_counting = false;
        return std::chrono::duration<double>(end - start).count();
    }

    bool counting = false;

    int fighters = 0;
    int bulletsInFlight = 0;

private:
    RaidArena::Turret _turret;
};

void RaidFrame(benchmark::State& state) {
    Raid raid;
    for (int i = 0; i < RaidArena::SETTLING_FRAMES; ++i)  // every pool full, every text drawn
        raid.Frame();
    g_allocations = 0;
    raid.counting = true;
    constexpr int MEASURED = 600;
    for (int i = 0; i < MEASURED; ++i)
        raid.Frame();
    raid.counting = false;
    const double perFrame = static_cast<double>(g_allocations.load()) / MEASURED;

    for (auto _ : state)
        raid.Frame();
    state.counters["allocsPerFrame"] = perFrame;
    state.counters["bulletsInFlight"] = raid.bulletsInFlight;
    state.counters["fighters"] = raid.fighters;
}
BENCHMARK(RaidFrame)->Unit(benchmark::kMicrosecond);

// The frame's growth with the crowd: arenas of 41 to 1,011 fighters as crowded as the small
// one, measured after 5 s of the fight (the crowd has met; the small arena's hit-number pool
// is still growing, which RaidFrame leaves out). Only the frame is timed: the turret's top-up
// walks every object to count the bullets in flight, which is the benchmark's, not the game's.
void RaidCrowd(benchmark::State& state) {
    Raid raid(static_cast<int>(state.range(0)));
    constexpr int SETTLING = 300;
    for (int i = 0; i < SETTLING; ++i)
        raid.Frame();
    for (auto _ : state)
        state.SetIterationTime(raid.Frame());
    state.counters["fighters"] = raid.fighters;
}
BENCHMARK(RaidCrowd)->Arg(41)->Arg(111)->Arg(311)->Arg(1011)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
