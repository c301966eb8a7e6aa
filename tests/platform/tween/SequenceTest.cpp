// Sequences: appended, joined and delayed steps, callbacks, unscaled clocks and kills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/engine/Log.h"

using SequenceTest = TweenTest;

// ---- Placement and timing ----------------------------------------------------------------

TEST_F(SequenceTest, AppendedStepsFollowEachOtherAndAJoinedOneStartsWithThePrevious) {
    Transform& t = NewObject();
    int completions = 0;
    Sequence& seq = Tweens::Sequence();
    // The X move fills 0..1 s, the joined Y move 0..0.5 s beside it, and the scale 1..2 s. The
    // joined step is the shorter one, so it adds nothing to the length of 2 s.
    seq.Append(Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear))
        .Join(Tweens::LocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 3, 1).SetEase(Ease::Linear))
        .OnComplete([&] { ++completions; });
    // The reference turns false once the sequence has ended, which lets the test find the exact
    // frame of the end.
    SequenceRef ref = &seq;
    EXPECT_FLOAT_EQ(seq.duration(), 2);
    EXPECT_EQ(Tweens::PlayingCount(), 1u);  // its tweens do not run on their own

    // A frame is 1/60 s, so 15 frames are 0.25 s: a quarter of the X move but half of the Y move.
    Step(15);
    EXPECT_NEAR(t.localPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-4f);
    Step(45);
    EXPECT_EQ(t.localPosition(), (Vector3{1, 1, 0}));
    EXPECT_NEAR(t.localScale().x, 1, 1e-4f);  // the appended scale begins only now
    Step(30);
    EXPECT_NEAR(t.localScale().x, 2, 1e-3f);
    // This makes 15 + 45 + 30 + 29 = 119 frames, one short of the 120 that two seconds take.
    Step(29);
    EXPECT_TRUE(ref);
    Step(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, IntervalsDelayTheStepsAfterThemAndCallbacksRunAtTheirPlace) {
    Transform& t = NewObject();
    std::vector<std::string> events;
    // Each callback records the frame it ran in, so the test checks both the order and the timing.
    // The first one runs in frame 1, not while the sequence is being built.
    Tweens::Sequence()
        .AppendCallback([&] { events.push_back("start@" + std::to_string(Time::frameCount())); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("mid@" + std::to_string(Time::frameCount())); })
        .Append(Tweens::LocalMoveX(t, 1, 0.25f).SetEase(Ease::Linear))
        .OnComplete([&] { events.push_back("end@" + std::to_string(Time::frameCount())); });

    // The interval of 0.5 s ends in frame 30, so nothing has moved after 29. The move then takes
    // 15 frames and ends in frame 45, which is 29 + 16.
    Step(29);
    EXPECT_EQ(t.localPosition().x, 0);
    Step(16);
    EXPECT_EQ(events, (std::vector<std::string>{"start@1", "mid@30", "end@45"}));
    EXPECT_EQ(t.localPosition().x, 1);
}

TEST_F(SequenceTest, ARelativeStepTakesItsStartWhenTheSequenceReachesIt) {
    // A swing that turns +80, -160, +80 from wherever it is ends where it began.
    Transform& pick = NewObject("pick");
    // This angle differs from the one at the start of the sequence, to tell the two apart: a start
    // taken at the build would end the first turn at 95 instead of 30 + 80 = 110.
    pick.SetLocalEulerAngles({0, 0, 15});
    Sequence& swing = Tweens::Sequence();
    swing.Append(Tweens::Rotate(pick, 80, 0.1f).SetRelative())
        .Append(Tweens::Rotate(pick, -160, 0.1f).SetRelative())
        .Append(Tweens::Rotate(pick, 80, 0.1f).SetRelative());
    pick.SetLocalEulerAngles({0, 0, 30});  // turned again before the sequence starts

    Step(6);
    EXPECT_NEAR(pick.localEulerAngles().z, 110, 1e-3f);
    Step(6);
    // The second turn goes on from the end of the first: 110 - 160 = -50. The third brings it back
    // to 30.
    EXPECT_NEAR(pick.localEulerAngles().z, -50, 1e-3f);
    Step(6);
    EXPECT_FLOAT_EQ(pick.localEulerAngles().z, 30);

    // A "by" step after an absolute one starts from where the absolute one ended.
    Transform& label = NewObject("label");
    Tweens::Sequence()
        .Append(Tweens::LocalMoveY(label, 5, 0.2f))
        .Append(Tweens::LocalMoveY(label, 0.5f, 0.2f).SetRelative());
    // Both steps take 0.2 s. The result is 5 + 0.5; a start value read at the build would give
    // 0.5.
    AdvanceSeconds(0.4);
    EXPECT_FLOAT_EQ(label.localPosition().y, 5.5f);
}

TEST_F(SequenceTest, DelayOfTheSequenceAndOfItsTweensCountOnItsTimeline) {
    Transform& t = NewObject();
    Sequence& seq = Tweens::Sequence();
    // The inner delay belongs to the tween, the outer one to the sequence.
    seq.Append(Tweens::LocalMoveX(t, 1, 0.5f).SetDelay(0.25f)).SetDelay(0.25f);
    // The duration counts the tween's delay and its run, 0.25 + 0.5, but not the delay of the
    // sequence itself. That one still shifts everything, so the move runs from 0.5 s to 1 s, or
    // from frame 30 to frame 60.
    EXPECT_FLOAT_EQ(seq.duration(), 0.75f);
    Step(29);  // both delays have not yet passed
    EXPECT_EQ(t.localPosition().x, 0);
    Step(31);
    EXPECT_EQ(t.localPosition().x, 1);
}

// ---- Clocks ------------------------------------------------------------------------------

TEST_F(SequenceTest, AnUnscaledSequenceRunsUnderTimeScaleZeroAndDrivesItsTweensByItsClock) {
    Transform& panel = NewObject("panel");
    Transform& other = NewObject("other");
    bool shown = false;
    Tweens::Sequence()
        .Append(Tweens::Scale(panel, 1.5f, 0.5f).SetEase(Ease::OutBack))
        .SetUpdate(UpdateMode::Unscaled)
        .OnComplete([&] { shown = true; });
    // The tween's own clock is ignored once a scaled sequence drives it.
    Tweens::Sequence().Append(Tweens::Scale(other, 2, 0.5f).SetUpdate(UpdateMode::Unscaled));

    // Frames go on at time scale zero, but scaled time stands still, so only the first sequence
    // advances.
    Time::SetTimeScale(0);
    AdvanceSeconds(0.5);
    EXPECT_TRUE(shown);
    EXPECT_EQ(panel.localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    // Still at its starting scale although the tween itself asked for the unscaled clock.
    EXPECT_EQ(other.localScale(), Vector3::one());
}

// ---- Kill and lifetime -------------------------------------------------------------------

TEST_F(SequenceTest, KillStopsEveryStepWithoutAnyCompletion) {
    Transform& t = NewObject();
    int completions = 0;
    Sequence& seq = Tweens::Sequence();
    // The step's completion, the callback and the sequence's completion share one counter, so a
    // single zero at the end rules out all three.
    seq.Append(Tweens::LocalMoveX(t, 1, 0.5f).OnComplete([&] { ++completions; }))
        .AppendCallback([&] { ++completions; })
        .Append(Tweens::LocalMoveY(t, 1, 0.5f))
        .OnComplete([&] { ++completions; });
    SequenceRef ref = &seq;

    Step(10);
    seq.Kill();
    // The reference is empty as soon as Kill returns, without waiting for another frame.
    EXPECT_FALSE(ref);
    const Vector3 where = t.localPosition();
    // Longer than the whole sequence of 1 s, so a step that was still alive would show up.
    AdvanceSeconds(1.5);
    EXPECT_EQ(t.localPosition(), where);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::PlayingCount(), 0u);
}

TEST_F(SequenceTest, KillCompleteRunsTheRemainingStepsInOrderThenTheCompletion) {
    Transform& t = NewObject();
    std::vector<std::string> events;
    Sequence& seq = Tweens::Sequence();
    seq.Append(Tweens::LocalMoveX(t, 1, 0.5f).OnComplete([&] { events.push_back("x"); }))
        .AppendCallback([&] { events.push_back("call"); })
        .Append(Tweens::LocalMoveY(t, 2, 0.5f).OnComplete([&] { events.push_back("y"); }))
        .OnComplete([&] { events.push_back("done"); });
    Step(10);
    // Only 10 of the 60 frames have passed, so the first move is cut short and the rest has not
    // begun. All of it finishes inside this call, without another Step.
    seq.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"x", "call", "y", "done"}));
    EXPECT_EQ(t.localPosition(), (Vector3{1, 2, 0}));
}

TEST_F(SequenceTest, ANewSequenceStartsFromWhereTheKilledOneStopped) {
    // A panel hidden while it still pops in shrinks from its current size, not from full size.
    Transform& panel = NewObject("panel");
    panel.SetLocalScale(Vector3::zero());
    SequenceRef show = &Tweens::Sequence().Append(Tweens::Scale(panel, 1, 0.5f));
    Step(10);
    // Read back rather than computed, since the first sequence runs on the default ease and this
    // test should not depend on its shape.
    const float halfway = panel.localScale().x;
    show->Kill();

    Tweens::Sequence().Append(Tweens::Scale(panel, 0, 0.5f).SetEase(Ease::Linear));
    // Half of the 30 frames on a linear curve halve the starting size. Had the new tween started
    // from full size, the result would be 0.5.
    Step(15);
    EXPECT_NEAR(panel.localScale().x, halfway / 2, 1e-4f);
}

TEST_F(SequenceTest, ASequenceDiesQuietlyWhenATweenStillToRunLosesItsObject) {
    Transform& keeper = NewObject("keeper");
    GameObject& doomed = GameObject::Create("doomed");
    Transform* raw = &doomed.transform();
    bool completed = false;
    bool keeperDone = false;
    Tweens::Sequence()
        .Append(Tweens::LocalMoveX(keeper, 1, 0.2f).OnComplete([&] { keeperDone = true; }))
        .Append(Tweens::LocalMoveX(*raw, 1, 0.5f))
        .OnComplete([&] { completed = true; });

    // The doomed object belongs to the second step, which has not been reached yet. Its loss ends
    // the whole sequence, including the first step, whose own object is still alive.
    Destroy(doomed);
    AdvanceSeconds(1);
    EXPECT_FALSE(keeperDone);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::PlayingCount(), 0u);
}

TEST_F(SequenceTest, ATweenAlreadyInASequenceOrFinishedCannotJoinAnother) {
    // Must exist before the second Append, or the refusal it looks for would go unrecorded.
    LogCapture log;
    Transform& t = NewObject();
    Tween& move = Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear);
    Sequence& first = Tweens::Sequence();
    first.Append(move);
    Sequence& second = Tweens::Sequence();
    second.Append(move);
    EXPECT_TRUE(log.Contains("cannot"));
    // The refused tween adds no time to the second sequence; the first one keeps it and goes on
    // driving it.
    EXPECT_FLOAT_EQ(second.duration(), 0);

    AdvanceSeconds(0.25);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);  // driven once per frame, not twice
}
