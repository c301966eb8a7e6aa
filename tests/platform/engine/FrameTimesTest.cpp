// The frame's own timing: a second of frames summed into one summary, the parts of a frame
// adding up to its whole, and hooks that change the hook list while their phase runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTimes.h"

TEST(FrameStatsWindow, SummarisesEachSecondOfFramesAndStartsAfresh) {
    FrameStatsWindow window;
    const FrameTimes frame{1, 2, 3, 4, 10};
    for (int i = 0; i < 59; ++i)
        EXPECT_FALSE(window.Add(frame, 1.0 / 60));
    FrameTimes slow = frame;
    slow.totalMs = 40;
    const auto summary = window.Add(slow, 1.0 / 60);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->frames, 60);
    EXPECT_NEAR(summary->fps, 60, 1e-6);
    EXPECT_NEAR(summary->average.logicMs, 1, 1e-9);
    EXPECT_NEAR(summary->average.drawMs, 4, 1e-9);
    EXPECT_NEAR(summary->average.totalMs, (59 * 10 + 40) / 60.0, 1e-9);
    EXPECT_EQ(summary->worstMs, 40);
    // The next window starts empty: two frames of half a second make it.
    EXPECT_FALSE(window.Add(frame, 0.5));
    const auto next = window.Add(frame, 0.5);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->frames, 2);
    EXPECT_NEAR(next->fps, 2, 1e-9);
    EXPECT_EQ(next->worstMs, 10);
}

class FrameTimesTest : public EngineTest {};

TEST_F(FrameTimesTest, TheLastFramesPartsAddUpToItsWhole) {
    Step(3);
    const FrameTimes& t = Engine::lastFrameTimes();
    for (double part : {t.logicMs, t.physicsMs, t.layoutMs, t.drawMs})
        EXPECT_GE(part, 0);
    EXPECT_NEAR(t.logicMs + t.physicsMs + t.layoutMs + t.drawMs, t.totalMs, 1e-6);
}

TEST_F(FrameTimesTest, AHookMayRemoveItselfAndAddAnotherWhileItsPhaseRuns) {
    std::vector<std::string> calls;
    int self = 0, added = 0;
    self = Engine::AddHook(FramePhase::AfterFrame, [&] {
        calls.push_back("self");
        Engine::RemoveHook(self);
        added = Engine::AddHook(FramePhase::AfterFrame, [&] { calls.push_back("added"); });
    });
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));  // the new one waits a frame
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
    Engine::RemoveHook(added);
}
