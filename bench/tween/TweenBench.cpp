// Cost of one Tweens phase: advancing many running tweens by one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float LONG_SECONDS = 1e6f;  // the tweens never finish during the measurement

void BeginRun() {
    Log::SetEchoToStderr(false);
    Engine::Init();
    Tweens::Clear();
}

void EndRun() {
    Tweens::Clear();
    Engine::Shutdown();
}

// Transform moves, the commonest tween of the games (one std::function call each way).
void BM_TweensPhaseLocalMove(benchmark::State& state) {
    BeginRun();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform& t = GameObject::Create("moving").transform();
        Tweens::LocalMove(t, {100, 50, 0}, LONG_SECONDS).SetEase(Ease::OutBack);
    }
    Engine::RunFrame(1.0 / 60.0);  // sets the frame clocks and starts every tween
    for (auto _ : state)
        Tweens::Update();
    state.SetItemsProcessed(state.iterations() * count);
    EndRun();
}

// Plain float tweens of one object, as UI fades and fill amounts would be.
void BM_TweensPhaseFloat(benchmark::State& state) {
    BeginRun();
    const int count = static_cast<int>(state.range(0));
    GameObject& owner = GameObject::Create("owner");
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (float& v : values) {
        Tweens::Float(
            &owner, [&v] { return v; }, [&v](float x) { v = x; }, 1, LONG_SECONDS);
    }
    Engine::RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        Tweens::Update();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    EndRun();
}

// The same number of tweens, each inside a sequence of two.
void BM_TweensPhaseSequences(benchmark::State& state) {
    BeginRun();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 2; ++i) {
        Transform& t = GameObject::Create("seq").transform();
        Tweens::Sequence()
            .Append(Tweens::Scale(t, 2, LONG_SECONDS))
            .Join(Tweens::LocalMove(t, {1, 1, 0}, LONG_SECONDS));
    }
    Engine::RunFrame(1.0 / 60.0);
    for (auto _ : state)
        Tweens::Update();
    state.SetItemsProcessed(state.iterations() * count);
    EndRun();
}

}  // namespace

BENCHMARK(BM_TweensPhaseLocalMove)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweensPhaseFloat)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweensPhaseSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
