// Engine: runs one frame of the whole program, in a fixed order that is part of the contract:
//
//   1. apply a pending scene change        7. tweens and tween delayed calls  (hook)
//   2. Start for newly enabled components  8. LateUpdate
//   3. fixed steps: FixedUpdate, physics   9. destroy what was destroyed
//      step and trigger callbacks (hook)  10. layout                          (hook)
//   4. input to the event system (hook)   11. render (hook), flush the log
//   5. Update
//   6. routines resume, delayed calls run
//
// Modules that live outside the core (physics, UI, tweens, render) join through hooks, so
// the core never includes them. Headless runs pass a fixed frame time of 1/60 s.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/FrameTimes.h"

#include "platform/engine/FixedStepPolicy.h"

enum class FramePhase {
    BeforeFrame,  // before anything else (the host bridge hands over queued callbacks here)
    PhysicsStep,  // once per fixed step, after FixedUpdate: step the world, deliver triggers
    Input,
    Tweens,
    Layout,
    Render,
    AfterFrame,
    Shutdown,  // once, from Engine::Shutdown: modules drop their per-run state
};

class Engine {
public:
    /// Resets the clocks and the fixed-step accumulator; seeds the random numbers.
    static void Init(uint32_t seed = 12345);
    /// Runs the Shutdown hooks, destroys every object, persistent ones too, and forgets
    /// pending scene changes.
    static void Shutdown();

    /// Runs one frame that took `realDeltaSeconds` of real time.
    static void RunFrame(double realDeltaSeconds);

    /// Adds a hook to a phase; hooks of a phase run in ascending `order`. Returns its id.
    static int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    static void RemoveHook(int id);

    /// Number of fixed steps the last frame ran.
    static int lastFixedSteps();
    /// Where the last frame's time went (set before its AfterFrame hooks run, which is where
    /// the frame meter and --frame-stats read it).
    static const FrameTimes& lastFrameTimes();
};
