// EngineTest: a fixture that runs the engine headless for one test.
//
// Each test starts with fresh clocks, a seeded random generator and an empty world, and
// ends with everything destroyed (persistent objects too). Frames advance by exactly 1/60 s
// of real time, as in headless runs of the program.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    void SetUp() override {
        Log::SetEchoToStderr(false);
        Engine::Init(12345);
    }
    void TearDown() override {
        Engine::Shutdown();
        Log::SetEchoToStderr(true);
    }

    /// Runs `frames` frames of 1/60 s each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            Engine::RunFrame(FRAME_SECONDS);
    }
    /// Runs frames until at least `seconds` of real time have passed.
    void AdvanceSeconds(double seconds) {
        const double end = Time::unscaledTimeAsDouble() + seconds - 1e-9;
        while (Time::unscaledTimeAsDouble() < end)
            Engine::RunFrame(FRAME_SECONDS);
    }
};
