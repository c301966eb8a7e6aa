// Cost of one engine frame with many idle components (they override Update and do nothing),
// shown or hidden before their first frame, and of the frame that destroys N objects at once
// (siblings under one parent, each with a component): the cost per object must stay flat as N
// grows.
#include <benchmark/benchmark.h>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

class Idle : public Component {
protected:
    void Update() override {}
    void FixedUpdate() override {}
};

/// Frames of `count` idle components, ten per object like a small scene of widgets and
/// behaviours; `hidden` hides each object right after building it, before its first frame, as
/// a menu hides most of its panels (a frame should then cost nothing for them).
void FramesOfIdleObjects(benchmark::State& state, bool hidden) {
    Log::SetEchoToStderr(false);
    Engine::Init();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count / 10; ++i) {
        GameObject& go = GameObject::Create("idle");
        for (int j = 0; j < 10; ++j)
            go.AddComponent<Idle>();
        if (hidden) go.SetActive(false);
    }
    Engine::RunFrame(1.0 / 60.0);
    for (auto _ : state)
        Engine::RunFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Shutdown();
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
    FramesOfIdleObjects(state, false);
}

void BM_FrameWithComponentsHiddenBeforeStart(benchmark::State& state) {
    FramesOfIdleObjects(state, true);
}

void BM_DestroyManyInOneFrame(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine::Init();
    const int count = static_cast<int>(state.range(0));
    GameObject& parent = GameObject::Create("parent");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            GameObject::Create("item", &parent.transform()).AddComponent<Idle>();
        Engine::RunFrame(1.0 / 60.0);
        for (const auto& child : parent.children())
            Destroy(child.get());
        state.ResumeTiming();
        Engine::RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Shutdown();
}

}  // namespace

BENCHMARK(BM_DestroyManyInOneFrame)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithComponentsHiddenBeforeStart)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
