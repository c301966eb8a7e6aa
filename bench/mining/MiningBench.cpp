// MiningBench: the cost of digging in the real "KovaniGame" scene, headless.
//
// "StrongestAttack": one attack of the obsidian pickaxe (4 cells deep, 28 damage) on the full
// level, through the command and the event as the pickaxe sends it: the band of 12 cells, the
// destroyed tiles with their collider rebuilds, props, the effects and the restore routines.
// Attacks move over the level so each meets whole tiles; the level is rebuilt (untimed)
// every 48 attacks. "FrameWith20Restores": one whole frame (physics, UI, routines, render
// skipped) of the scene while 20 destroyed tiles wait to come back.
#include <benchmark/benchmark.h>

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

void StartEngine() {
    Log::SetEchoToStderr(false);
    Engine::Init(1);
    Prefs::UseMemory();
    UI::Install();
    Audio::Install(Audio::Backend::Silent);
    Resources::SetSearchRoots({TRIO_DATA_DIR, TRIO_ASSETS_DIR});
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

void StrongestAttack(benchmark::State& state) {
    StartEngine();
    KovaniApp& app = KovaniApp::Interface();
    LoadLevel();
    int n = 0;
    for (auto _ : state) {
        if (n == 48) {
            state.PauseTiming();
            LoadLevel();
            n = 0;
            state.ResumeTiming();
        }
        // 48 places 6 cells apart in x and 8 apart in depth, all in the stone below the dirt.
        const float x = -24.5f + static_cast<float>(n % 8) * 6;
        const float y = -3.5f - static_cast<float>(n / 8) * 8;
        app.SendCommand(AttackMineMapCommand({x, y, 0}, {0, -1}, 4, 28));
        ++n;
    }
    StopEngine();
}
BENCHMARK(StrongestAttack)->Unit(benchmark::kMicrosecond);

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
