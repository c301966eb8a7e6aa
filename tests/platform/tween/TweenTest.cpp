// Tweens: values over time, delays, relative ends, time scale, kills and their objects.
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "platform/engine/Component.h"

namespace {

// Builds a tween in the named frame phase, once.
class BuildsTween : public Component {
public:
    // Set by the test between AddComponent and the first Step. The default builds the tween in
    // Update.
    bool inLateUpdate = false;
    bool built = false;

protected:
    void Update() override {
        if (!inLateUpdate) Build();
    }
    void LateUpdate() override {
        if (inLateUpdate) Build();
    }

private:
    void Build() {
        // Update and LateUpdate come round every frame; without this guard each frame would add
        // another tween to the same object.
        if (built) return;
        built = true;
        // 60 units in one second at linear speed are one unit per frame, so the x position counts
        // the frames the tween has run.
        Tweens::LocalMoveX(transform(), 60, 1).SetEase(Ease::Linear);
    }
};

}  // namespace

// ---- Timing ------------------------------------------------------------------------------

TEST_F(TweenTest, HoldsItsCreationValueUntilTheFirstTweensPhaseThenEndsExactlyOnTime) {
    Transform& t = NewObject();
    t.SetLocalPosition({2, 7, 1});
    int completions = 0;
    // The setters return the tween itself, so the address taken at the end of the chain is that of
    // the running tween.
    TweenRef tween = &Tweens::LocalMove(t, {12, 7, 1}, 1).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    // Building a tween writes nothing to its object; the first value arrives with the first frame.
    EXPECT_EQ(t.localPosition().x, 2);

    Step(30);
    // Halfway through the 60 frames: 2 + 10 * 0.5 = 7.
    EXPECT_NEAR(t.localPosition().x, 7, 1e-4f);
    Step(29);
    EXPECT_TRUE(tween);
    EXPECT_LT(t.localPosition().x, 12);
    Step(1);  // the 60th frame of 1/60 s ends the one-second tween
    EXPECT_FALSE(tween);
    EXPECT_EQ(t.localPosition(), (Vector3{12, 7, 1}));
    EXPECT_EQ(completions, 1);
    // A few frames more show that the completion does not repeat.
    Step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenBuiltInUpdateMovesThatFrameOneBuiltInLateUpdateMovesTheNext) {
    auto& early = GameObject::Create("early").AddComponent<BuildsTween>();
    auto& late = GameObject::Create("late").AddComponent<BuildsTween>();
    late.inLateUpdate = true;

    // Tweens advance after Update and before LateUpdate. The tween built in Update is therefore
    // one unit along in this frame, and the one built in LateUpdate waits for the next.
    Step(1);
    EXPECT_NEAR(early.transform().localPosition().x, 1, 1e-4f);  // 1/60 of 60 units
    EXPECT_EQ(late.transform().localPosition().x, 0);
    Step(1);
    EXPECT_NEAR(late.transform().localPosition().x, 1, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds) {
    Transform& t = NewObject();
    // The delay takes 30 frames and the move 60, so the tween ends in frame 90.
    TweenRef tween = &Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);

    Step(15);
    t.SetLocalPosition({4, 0, 0});  // moved by someone else while the tween waits
    Step(15);
    EXPECT_EQ(t.localPosition().x, 4);
    Step(30);
    EXPECT_NEAR(t.localPosition().x, 7, 1e-4f);  // halfway from 4, not from 0
    // Frame 89, the last one in which the tween is alive.
    Step(29);
    EXPECT_TRUE(tween);
    Step(1);
    EXPECT_FALSE(tween);
    EXPECT_EQ(t.localPosition().x, 10);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheValueAtTheStartNotAtTheBuild) {
    Transform& t = NewObject();
    t.SetLocalPosition({0, 1, 0});
    // Y is 1 at the build and 2 when the delay ends, so the end is 2 + 0.5 = 2.5 and not 1.5. The
    // tween writes only y, which leaves the x of 3 set below alone.
    Tweens::LocalMoveY(t, 0.5f, 0.2f).SetRelative().SetDelay(0.1f);
    t.SetLocalPosition({3, 2, 0});  // before the tween starts

    AdvanceSeconds(0.35);
    EXPECT_EQ(t.localPosition(), (Vector3{3, 2.5f, 0}));
}

TEST_F(TweenTest, ScaledTweensPauseWithTimeScaleZeroUnscaledOnesGoOn) {
    Transform& scaled = NewObject("scaled");
    Transform& unscaled = NewObject("unscaled");
    Tweens::Scale(scaled, 2, 0.5f);
    Tweens::Scale(unscaled, 2, 0.5f).SetUpdate(UpdateMode::Unscaled);
    bool scaledCall = false;
    bool unscaledCall = false;
    Tweens::DelayedCall(0.5f, [&] { scaledCall = true; });
    // The last argument picks the unscaled clock; the call above leaves it at its scaled default.
    Tweens::DelayedCall(
        0.5f, [&] { unscaledCall = true; }, true);

    Time::SetTimeScale(0);
    AdvanceSeconds(1);
    EXPECT_EQ(scaled.localScale(), Vector3::one());
    EXPECT_EQ(unscaled.localScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(scaledCall);
    EXPECT_TRUE(unscaledCall);

    Time::SetTimeScale(1);
    // No scaled time passed during the pause, so the scaled tween and call still need their full
    // 0.5 s.
    AdvanceSeconds(0.5);
    EXPECT_EQ(scaled.localScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, AZeroSecondTweenLandsOnItsEndAtTheFirstPhase) {
    Transform& t = NewObject();
    bool done = false;
    // Elapsed time over duration has no meaning at zero seconds, so this case has to go straight
    // to the end value and still report its completion.
    Tweens::LocalMoveX(t, 5, 0).OnComplete([&] { done = true; });
    Step(1);
    EXPECT_EQ(t.localPosition().x, 5);
    EXPECT_TRUE(done);
}

// ---- Values ------------------------------------------------------------------------------

TEST_F(TweenTest, MoveReachesTheWorldPositionUnderAMovedParent) {
    Transform& parent = NewObject("parent");
    parent.SetLocalPosition({100, 0, 0});
    Transform& child = GameObject::Create("child", &parent).transform();
    // The target is given in world space: with the parent at x = 100, world 110 becomes local 10.
    Tweens::Move(child, {110, 5, 0}, 0.5f);
    AdvanceSeconds(0.5);
    EXPECT_EQ(child.position(), (Vector3{110, 5, 0}));
    EXPECT_EQ(child.localPosition(), (Vector3{10, 5, 0}));
}

TEST_F(TweenTest, GenericTweensOvershootWithBackCurvesAndLandOnTheEnd) {
    // Colours and vectors are blended unclamped: a back curve must be able to pass the end.
    GameObject& owner = GameObject::Create("owner");
    Color tint = Color::black().WithAlpha(0);
    Vector2 anchored{0, 0};
    // The getter supplies the start value and the setter receives each new one. Both refer to
    // local variables, so the tween must be over or cleared before the test body's variables are
    // used again.
    Tweens::To(
        &owner, [&] { return tint; }, [&](Color c) { tint = c; }, Color{0.5f, 0.5f, 0.5f, 1}, 1)
        .SetEase(Ease::OutBack);
    Tweens::To(
        &owner, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{100, 0}, 1)
        .SetEase(Ease::OutBack);

    Step(42);  // t = 0.7, past the peak of the overshoot
    // OutBack at 0.7 is about 1.08, so alpha passes 1 and x reaches about 108. A blend that clamps
    // its progress would stop at 1 and 100.
    EXPECT_GT(tint.a, 1.0f);
    EXPECT_GT(anchored.x, 100.0f);
    Step(18);
    EXPECT_EQ(tint, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(anchored, (Vector2{100, 0}));
}

TEST_F(TweenTest, RotationsTurnTheShortWayOrThroughTheWholeDifference) {
    // Halfway is the angle after 30 of the 60 frames, final the one after all of them. Both are
    // compared as plain numbers, so 360 and 0 are different results here.
    struct Case {
        float start;
        float end;
        RotateMode mode;
        bool relative;
        float halfway;
        float final;
    };
    // In the fifth row the angle stays at -90 because 270 is the same direction, yet the last
    // frame writes 270 as given. In the last row a relative 200 is not shortened to -160: halfway
    // is 30 + 100 and the end 30 + 200.
    const Case cases[] = {
        {350, 10, RotateMode::Shortest, false, 360, 10},    // +20 across 360
        {350, 10, RotateMode::Full, false, 180, 10},        // -340 the long way
        {10, 350, RotateMode::Shortest, false, 0, 350},     // -20 across 0
        {-90, 270, RotateMode::Full, false, 90, 270},       // a whole turn
        {-90, 270, RotateMode::Shortest, false, -90, 270},  // already there: no turn
        {30, 200, RotateMode::Shortest, true, 130, 230},    // "by" turns exactly its value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.end);
        Transform& t = NewObject();
        t.SetLocalEulerAngles({0, 180, c.start});
        // The mode and the relative flag are set after the tween is built but before its first
        // frame, when the start value is read.
        Tweens::Rotate(t, c.end, 1)
            .SetEase(Ease::Linear)
            .SetRotateMode(c.mode)
            .SetRelative(c.relative);
        Step(30);
        EXPECT_NEAR(t.localEulerAngles().z, c.halfway, 1e-3f);
        Step(30);
        EXPECT_EQ(t.localEulerAngles(), (Vector3{0, 180, c.final}));  // x and y untouched
    }
}

// ---- Kill and lifetime -------------------------------------------------------------------

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCompletionKillCompleteJumpsToTheEnd) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    int completions = 0;
    Tween& stopped =
        Tweens::LocalMoveX(a, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    TweenRef stoppedRef = &stopped;
    Tween& finished = Tweens::LocalMoveX(b, 10, 1).OnComplete([&] { ++completions; });
    TweenRef finishedRef = &finished;

    Step(30);
    stopped.Kill();
    EXPECT_FALSE(stoppedRef);
    // The end value is written and the completion runs inside this call, before any further frame.
    finished.Kill(true);
    EXPECT_FALSE(finishedRef);
    EXPECT_EQ(b.localPosition().x, 10);
    // Only the finished tween counted; the stopped one was killed without its completion.
    EXPECT_EQ(completions, 1);

    const float where = a.localPosition().x;
    // Enough frames for the stopped tween to have reached its end, had it still been running.
    Step(60);
    EXPECT_EQ(a.localPosition().x, where);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::PlayingCount(), 0u);
}

TEST_F(TweenTest, KillAllStopsEverythingOfOneTargetAndNothingElse) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    bool anyCallback = false;
    Tweens::LocalMoveX(a, 10, 1).OnComplete([&] { anyCallback = true; });
    Tweens::Rotate(a, 90, 1);
    // A delayed call moves nothing, so it belongs to an object only through the target passed as
    // its last argument.
    Tweens::DelayedCall(
        0.5f, [&] { anyCallback = true; }, false, &a);
    Sequence& swing = Tweens::Sequence();  // no target of its own, but it moves a
    swing.Append(Tweens::Scale(a, 3, 1)).OnComplete([&] { anyCallback = true; });
    Tweens::LocalMoveX(b, 10, 1);

    // The four are the move, the rotation, the delayed call and the sequence. The scale inside the
    // sequence is not counted on its own.
    EXPECT_EQ(Tweens::KillAll(&a), 4);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(Tweens::IsTweening(&b));
    AdvanceSeconds(1.5);
    EXPECT_FALSE(anyCallback);
    // KillAll came before the first frame, so the object still has its original values.
    EXPECT_EQ(a.localPosition().x, 0);
    EXPECT_EQ(a.localScale(), Vector3::one());
    EXPECT_EQ(b.localPosition().x, 10);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectDiesQuietly) {
    GameObject& go = GameObject::Create("doomed");
    Transform* raw = &go.transform();  // the setter would touch freed memory if it ran
    bool completed = false;
    bool delayedRan = false;
    Tweens::LocalMoveX(*raw, 10, 1).OnComplete([&] { completed = true; });
    Tweens::DelayedCall(
        0.5f, [&] { delayedRan = true; }, false, &go);
    // An interval touches no object, so this sequence is tied to the doomed one only by the target
    // given when it is created.
    Tweens::Sequence(&go).AppendInterval(0.5f).OnComplete([&] { completed = true; });

    // All three are under way by now, but none has reached its end.
    Step(10);
    Destroy(go);
    Step(1);  // destroyed at the end of this frame
    AdvanceSeconds(1.5);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(delayedRan);
    EXPECT_EQ(Tweens::PlayingCount(), 0u);
}

TEST_F(TweenTest, TweensKeepRunningWhileTheirObjectIsInactive) {
    GameObject& go = GameObject::Create("hidden");
    bool done = false;
    Tweens::Scale(go.transform(), 0, 0.5f).OnComplete([&] { done = true; });
    // Inactive is not destroyed: the tween manager drives the scale, so the value and the
    // completion arrive on time all the same.
    go.SetActive(false);
    AdvanceSeconds(0.5);
    EXPECT_TRUE(done);
    EXPECT_EQ(go.transform().localScale(), Vector3::zero());
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTimeAndCanBeCancelled) {
    std::vector<int> calls;
    Tweens::DelayedCall(0.25f, [&] { calls.push_back(1); });
    Tween& cancelled = Tweens::DelayedCall(0.25f, [&] { calls.push_back(2); });
    // 0.25 s are 15 frames, so both calls are due in the next one. The second is cancelled at the
    // last moment.
    Step(14);
    EXPECT_TRUE(calls.empty());
    cancelled.Kill();
    Step(1);
    EXPECT_EQ(calls, std::vector<int>{1});
    AdvanceSeconds(1);
    EXPECT_EQ(calls, std::vector<int>{1});
}

// ---- Callbacks and the manager -----------------------------------------------------------

TEST_F(TweenTest, CompletionMayKillOthersAndBuildNewTweensWhichStartNextFrame) {
    Transform& t = NewObject();
    Transform& other = NewObject("other");
    TweenRef victim = &Tweens::LocalMoveY(other, 10, 1);
    TweenRef follow;
    // This completion runs while the manager is working through its tweens, and it both removes
    // one and adds one. The manager has to bear both in the middle of its pass.
    Tweens::LocalMoveX(t, 1, 0.5f).OnComplete([&] {
        victim->Kill();
        follow = &Tweens::LocalMoveX(t, 0, 0.5f).SetEase(Ease::Linear);
    });

    AdvanceSeconds(0.5);
    EXPECT_FALSE(victim);
    // Asserted, because the checks below make no sense without the follow-up tween.
    ASSERT_TRUE(follow);
    EXPECT_EQ(t.localPosition().x, 1);  // the follow-up has not moved yet
    // Half of the follow-up's 30 frames, on the way from 1 back to 0.
    Step(15);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, ClearDropsEverythingAndTweensWorkAgainAfterAnEngineRestart) {
    bool ran = false;
    Tweens::DelayedCall(0.1f, [&] { ran = true; });
    // The pending call is dropped here, before the engine goes down; the wait of 0.5 s after the
    // restart is well past its 0.1 s.
    Tweens::Clear();
    Engine::Shutdown();
    Engine::Init(7);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(ran);

    Transform& t = NewObject();
    Tweens::LocalMoveX(t, 3, 0.2f);
    AdvanceSeconds(0.2);
    EXPECT_EQ(t.localPosition().x, 3);
}
