// Engine: the frame in its fixed order, hooks and fixed steps (see Engine.h).
#include "platform/engine/Engine.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {

struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};

struct EngineState {
    std::vector<Hook> hooks;
    int nextHook = 0;
    FixedStepPolicy fixedSteps{Time::FIXED_STEP_SECONDS, 8};
    int lastFixedSteps = 0;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<std::function<void()>> fns;
    for (auto& h : State().hooks) {
        if (h.phase == phase) fns.push_back(h.fn);
    }
    for (auto& fn : fns)
        fn();
}

}  // namespace

void Engine::Init(uint32_t seed) {
    Time::Reset();
    State().fixedSteps.Reset();
    Random::InitState(seed);
}

void Engine::Shutdown() {
    RunHooks(FramePhase::Shutdown);
    World::Get().DestroyEverything();
    SceneManager::Reset();
    Time::Reset();
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    EngineState& s = State();
    const int id = ++s.nextHook;
    s.hooks.push_back({id, phase, order, std::move(hook)});
    std::stable_sort(s.hooks.begin(), s.hooks.end(),
                     [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(State().hooks, [&](const Hook& h) { return h.id == id; });
}

int Engine::lastFixedSteps() {
    return State().lastFixedSteps;
}

void Engine::RunFrame(double realDeltaSeconds) {
    EngineState& s = State();
    World& world = World::Get();

    // Clocks: real time as measured, game time scaled and clamped.
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    ++Time::s_frameCount;
    Time::s_unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    Time::s_unscaledTime += realDeltaSeconds;
    const double gameDelta =
        std::min(realDeltaSeconds, static_cast<double>(Time::s_maximumDeltaTime)) *
        Time::s_timeScale;
    Time::s_deltaTime = static_cast<float>(gameDelta);

    RunHooks(FramePhase::BeforeFrame);
    SceneManager::ApplyPendingChange();
    world.RunStarts();

    const int steps = s.fixedSteps.Advance(gameDelta);
    s.lastFixedSteps = steps;
    Time::s_inFixedStep = true;
    for (int i = 0; i < steps; ++i) {
        world.RunFixedUpdate();
        RunHooks(FramePhase::PhysicsStep);
    }
    Time::s_inFixedStep = false;
    Time::s_time += gameDelta;

    RunHooks(FramePhase::Input);
    world.RunUpdate();
    world.RunRoutines();
    world.RunDelayedCalls();
    RunHooks(FramePhase::Tweens);
    world.RunLateUpdate();
    world.RunDestroys();
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::AfterFrame);
    Log::Flush();
}
