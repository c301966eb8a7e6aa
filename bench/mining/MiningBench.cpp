// MiningBench: the cost of digging in the real "KovaniGame" scene, headless.
//
// "StrongestAttack/1": one attack of the obsidian pickaxe (4 cells deep, 28 damage) on the
// full level, through the command and the event as the pickaxe sends it: the band of 12 cells,
// the destroyed tiles with their collider rebuilds, props, the effects and the restore
// routines, and then the frame that does its deferred work (destroys, layout; render skipped).
// The frame's cost at rest, measured untimed beforehand, is reported beside it as
// "idleFrameUs". Attacks come as fast as the pickaxe swings (every 0.26 s): the frames between
// two of them run untimed, animating the effects still out and giving them back to the pool
// as a player's frames do. They move over 48 places of the level, each meeting whole tiles:
// a tile comes back 10 s after it went, before the round of 48 (12.8 s) returns to it.
// "StrongestAttack/16" does the same on a level of 16 times the tiles (4 times as wide and as
// deep): the cost must stay flat.
// "FrameWith20Restores": one whole frame (physics, UI, routines, render skipped) of the scene while
// 20 destroyed tiles wait to come back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mining/container/AttackMineMapCommand.h"
#include "mining/container/KovaniApp.h"
#include "mining/map/KovaniMap.h"
#include "mining/model/PlayerModel.h"
#include "mining/scene/MiningRegistration.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/RenderResources.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UI.h"

using namespace KovaniWorld;

namespace {

constexpr double FRAME = 1.0 / 60.0;

/// A data folder holding only a level `scale` times as wide and as deep as the real one (the
/// real level repeated inside its walls), or "" for the real level.
std::string ScaledLevelRoot(int scale) {
    if (scale <= 1) return "";
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("trio_bench_level_x" + std::to_string(scale));
    fs::create_directories(root / "KovaniWorld/Map");
    std::ifstream in(std::string(TRIO_DATA_DIR) + "/KovaniWorld/Map/Map_01.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Line 0 is the header; the last line the floor. Each row's inside (between its walls)
    // repeats `scale` times across; the rows below the surface repeat `scale` times down.
    auto widen = [&](const std::string& row) {
        if (row.size() < 2) return row;
        const std::string inside = row.substr(1, row.size() - 2);
        std::string out(1, row.front());
        for (int i = 0; i < scale; ++i)
            out += inside;
        return out + row.back();
    };
    std::ofstream out(root / "KovaniWorld/Map/Map_01.txt");
    out << lines.front() << "\n";
    const size_t surface = 9;  // the first dirt row of the real level
    for (size_t r = 1; r < surface; ++r)
        out << widen(lines[r]) << "\n";
    for (int copy = 0; copy < scale; ++copy) {
        for (size_t r = surface; r + 1 < lines.size(); ++r)
            out << widen(lines[r]) << "\n";
    }
    out << widen(lines.back()) << "\n";
    return root.string();
}

void StartEngine(int levelScale = 1) {
    Log::SetEchoToStderr(false);
    Engine::Init(1);
    Prefs::UseMemory();
    UI::Install();
    Audio::Install(Audio::Backend::Silent);
    const std::string level = ScaledLevelRoot(levelScale);
    if (level.empty())
        Resources::SetSearchRoots({TRIO_DATA_DIR, TRIO_ASSETS_DIR});
    else
        Resources::SetSearchRoots({level, TRIO_DATA_DIR, TRIO_ASSETS_DIR});
    RenderResources::Install();
    Physics2D::Install();
    Tweens::Install();
    KovaniApp::ResetForTests();
    RegisterMining();
}

void StopEngine() {
    Engine::Shutdown();
    KovaniApp::ResetForTests();
    Physics2D::Reset();
}

KovaniMap& LoadLevel() {
    SceneManager::LoadNow(KOVANI_SCENE);
    Engine::RunFrame(FRAME);
    return *FindFirst<KovaniMap>();
}

/// Microseconds of one frame of the level at rest, the median of a few hundred.
double IdleFrameMicros() {
    std::vector<double> us;
    for (int i = 0; i < 300; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        Engine::RunFrame(FRAME);
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
    return us[us.size() / 2];
}

int64_t PropsHeld(KovaniApp& app) {
    int64_t held = 0;
    for (const auto& [uuid, count] : app.GetModel<PlayerModel>()->props())
        held += count;
    return held;
}

/// The n-th of the 48 attacks of a round and the frame that does its deferred work. Its own
/// function, never inlined, so that `valgrind --tool=callgrind
/// --toggle-collect=*AttackWithItsFrame*` counts the instructions of exactly the timed work.
[[gnu::noinline]] void AttackWithItsFrame(KovaniApp& app, int n) {
    // 48 places 6 cells apart in x and 8 apart in depth, all in the stone below the dirt.
    const float x = -24.5f + static_cast<float>(n % 8) * 6;
    const float y = -3.5f - static_cast<float>(n / 8) * 8;
    app.SendCommand(AttackMineMapCommand({x, y, 0}, {0, -1}, 4, 28));
    Engine::RunFrame(FRAME);  // the attack's deferred work
}

void StrongestAttack(benchmark::State& state) {
    // The argument is the factor of tiles: each side grows by its square root.
    StartEngine(static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0))))));
    KovaniApp& app = KovaniApp::Interface();
    KovaniMap* map = &LoadLevel();
    const double idle = IdleFrameMicros();
    // The obsidian pickaxe's gap between swings, in frames; one of them is timed.
    constexpr int SWING_FRAMES = 16;
    int n = 0;
    const int64_t propsBefore = PropsHeld(app);
    for (auto _ : state) {
        AttackWithItsFrame(app, n);
        n = (n + 1) % 48;
        state.PauseTiming();
        for (int i = 1; i < SWING_FRAMES; ++i)
            Engine::RunFrame(FRAME);
        state.ResumeTiming();
    }
    // Every destroyed tile gives the player one prop.
    const int64_t destroyed = PropsHeld(app) - propsBefore;
    state.counters["idleFrameUs"] = idle;
    state.counters["tilesPerAttack"] =
        static_cast<double>(destroyed) / static_cast<double>(state.iterations());
    state.counters["levelCells"] = static_cast<double>(map->cellCount());
    StopEngine();
}
BENCHMARK(StrongestAttack)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

void FrameWith20Restores(benchmark::State& state) {
    StartEngine();
    KovaniApp& app = KovaniApp::Interface();
    auto prepare = [&] {
        KovaniMap& map = LoadLevel();
        map.SetTileRestoreTime(1000);  // they stay pending for the whole run
        // Ten attacks to the right along the top dirt row, each band holding two tiles (the
        // cell above the surface is empty): 20 pending restores.
        for (int i = 0; i < 10; ++i)
            app.SendCommand(AttackMineMapCommand({-26.5f + i * 5.0f, 2.5f, 0}, {1, 0}, 1, 1000));
        for (int i = 0; i < 120; ++i)
            Engine::RunFrame(FRAME);  // the effects have gone
        return map.destroyedTiles().size();
    };
    const size_t pending = prepare();
    for (auto _ : state)
        Engine::RunFrame(FRAME);
    state.counters["pendingRestores"] = static_cast<double>(pending);
    StopEngine();
}
BENCHMARK(FrameWith20Restores)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
