// Engine: the frame in its fixed order, hooks and fixed steps (see Engine.h).
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <memory>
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
    // Shared: a hook running may remove itself or others, and must not be freed meanwhile.
    std::vector<std::shared_ptr<Hook>> hooks;
    int nextHook = 0;
    FixedStepPolicy fixedSteps{Time::FIXED_STEP_SECONDS, 8};
    int lastFixedSteps = 0;
    FrameTimes lastTimes;
    // The hooks of the phase being run, one list per nesting depth; their capacity is kept,
    // so running hooks allocates nothing frame after frame.
    std::vector<std::vector<std::shared_ptr<Hook>>> running;
    size_t depth = 0;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunHooks(FramePhase phase) {
    // The phase's hooks are taken first: a hook may add or remove hooks.
    EngineState& s = State();
    if (s.running.size() <= s.depth) s.running.resize(s.depth + 1);
    std::vector<std::shared_ptr<Hook>>& list = s.running[s.depth];
    list.clear();
    for (const auto& h : s.hooks) {
        if (h->phase == phase) list.push_back(h);
    }
    ++s.depth;
    // By index: a nested RunHooks may grow `running`, but never touches this depth's list.
    for (size_t i = 0; i < s.running[s.depth - 1].size(); ++i) {
        const std::shared_ptr<Hook> hook = s.running[s.depth - 1][i];
        hook->fn();
    }
    s.running[s.depth - 1].clear();
    --s.depth;
}

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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
    s.hooks.push_back(std::make_shared<Hook>(Hook{id, phase, order, std::move(hook)}));
    std::stable_sort(s.hooks.begin(), s.hooks.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(State().hooks, [&](const auto& h) { return h->id == id; });
}

const FrameTimes& Engine::lastFrameTimes() {
    return State().lastTimes;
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

    const Clock::time_point frameStart = Clock::now();
    RunHooks(FramePhase::BeforeFrame);
    SceneManager::ApplyPendingChange();
    world.RunStarts();

    const Clock::time_point physicsStart = Clock::now();
    const int steps = s.fixedSteps.Advance(gameDelta);
    s.lastFixedSteps = steps;
    Time::s_inFixedStep = true;
    for (int i = 0; i < steps; ++i) {
        world.RunFixedUpdate();
        RunHooks(FramePhase::PhysicsStep);
    }
    Time::s_inFixedStep = false;
    Time::s_time += gameDelta;
    const double physicsMs = MillisecondsSince(physicsStart);

    RunHooks(FramePhase::Input);
    world.RunUpdate();
    world.RunRoutines();
    world.RunDelayedCalls();
    RunHooks(FramePhase::Tweens);
    world.RunLateUpdate();
    world.RunDestroys();
    const Clock::time_point layoutStart = Clock::now();
    RunHooks(FramePhase::Layout);
    const Clock::time_point drawStart = Clock::now();
    RunHooks(FramePhase::Render);
    const Clock::time_point frameEnd = Clock::now();

    FrameTimes& t = s.lastTimes;
    t.layoutMs = std::chrono::duration<double, std::milli>(drawStart - layoutStart).count();
    t.drawMs = std::chrono::duration<double, std::milli>(frameEnd - drawStart).count();
    t.totalMs = std::chrono::duration<double, std::milli>(frameEnd - frameStart).count();
    t.physicsMs = physicsMs;
    t.logicMs = std::max(0.0, t.totalMs - t.physicsMs - t.layoutMs - t.drawMs);
    RunHooks(FramePhase::AfterFrame);
    Log::Flush();
}
