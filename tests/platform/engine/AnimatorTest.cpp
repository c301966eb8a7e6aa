// Animator: parameters drive transitions, states report name and length, events fire at their
// times and the current sprite frame follows the state's time.
#include "platform/engine/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

// A sprite with nothing but a name, which is all the tests compare.
std::shared_ptr<Sprite> Frame(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

// The fixture's graph moves between Idle and Run on a bool, enters Attack on a trigger, and leaves
// Attack for Idle when its time is up. Tests add further states and transitions to it, so a change
// here reaches them too, down to the count and order of clips.
class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        animator = &GameObject::Create("Figure").AddComponent<Animator>();
        animator->AddBool("Run");
        animator->AddTrigger("Attack");
        // The first state added is the one the animator starts in, so Idle has to stay ahead of
        // the others. The values after the name are the length in seconds at speed 1, the speed
        // and whether the state loops.
        animator->AddState({"Idle", 1.0f, 1.0f, true, {Frame("idle_0"), Frame("idle_1")}, {}});
        animator->AddState({"Run", 0.5f, 1.0f, true, {}, {}});
        animator->AddState({"Attack", 0.6f, 2.0f, false, {}, {}});
        animator->AddTransition({"Idle", "Run", {{AnimatorConditionMode::If, "Run"}}});
        animator->AddTransition({"Run", "Idle", {{AnimatorConditionMode::IfNot, "Run"}}});
        // The empty source name ties the transition to no particular state; the trigger alone
        // decides when it is taken.
        animator->AddTransition({"", "Attack", {{AnimatorConditionMode::If, "Attack"}}});
        // No condition is given, so the exit time alone ends Attack: 1.0 stands for one full
        // length of the state.
        animator->AddTransition({"Attack", "Idle", {}, true, 1.0f});
    }
    // Set anew in SetUp for each test; the game object owns the component, so it is not deleted
    // here.
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndFollowsBoolParameters) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetBool("Run", true);
    Step();
    EXPECT_EQ(animator->currentStateName(), "Run");
    animator->SetBool("Run", false);
    Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsUsedUpAndTheStateEndsAfterItsLengthAtItsSpeed) {
    animator->SetTrigger("Attack");
    Step();
    EXPECT_EQ(animator->currentStateName(), "Attack");
    // The transition clears the trigger. Left set, it would send the animator into Attack again
    // after the return to Idle.
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    EXPECT_FLOAT_EQ(animator->currentStateLength(), 0.3f);  // 0.6 s played at double speed
    // The frame that entered Attack already counts towards it: 1/60 + 0.27 is about 0.287 s, short
    // of 0.3 s. The next 0.02 s brings it to about 0.307 s.
    animator->Advance(0.27f);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    animator->Advance(0.02f);  // reaches the end (exit time 1)
    // A call of zero length lets the finished state's transition be taken without adding time.
    animator->Advance(0.0f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, FloatConditionsCompareWithTheirThreshold) {
    animator->AddFloat("Speed");
    animator->AddTransition({"Idle", "Run", {{AnimatorConditionMode::Greater, "Speed", 0.5f}}});
    // Exactly the threshold must not pass, since Greater is a strict comparison.
    animator->SetFloat("Speed", 0.5f);
    animator->Advance(0.01f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetFloat("Speed", 0.51f);
    // One Advance only: the bool Run is still false, so the condition for going back from Run to
    // Idle already holds and a further call could leave Run again.
    animator->Advance(0.01f);
    EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, FramesAreSpreadOverTheLengthAndReportedWhenTheyChange) {
    std::vector<std::string> seen;
    // The sprite may be null, because a state without frames has none to report.
    animator->onFrameChanged = [&](const std::shared_ptr<Sprite>& s) {
        seen.push_back(s ? s->name : "none");
    };
    EXPECT_EQ(animator->currentFrame()->name, "idle_0");
    animator->Advance(0.4f);
    EXPECT_TRUE(seen.empty());  // still the first half of the state
    // Two frames share 1 s, so the second begins at 0.5 s. The time goes from 0.4 to 0.6 s,
    // showing idle_1, and then to 1.1 s, which wraps to 0.1 s and idle_0.
    animator->Advance(0.2f);
    animator->Advance(0.5f);  // loops back to the first frame
    EXPECT_EQ(seen, (std::vector<std::string>{"idle_1", "idle_0"}));
    animator->Play("Run");  // a state without frames shows nothing
    EXPECT_EQ(animator->currentFrame(), nullptr);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTimes) {
    int starts = 0, middles = 0;
    AnimatorState& jump = animator->AddState({"Jump", 1.0f, 1.0f, false, {}, {}});
    jump.events.push_back({0.0f, [&] { ++starts; }});
    jump.events.push_back({0.5f, [&] { ++middles; }});
    animator->Play("Jump");
    // An event at time 0 fires within Play itself, before any Advance.
    EXPECT_EQ(starts, 1);
    animator->Advance(0.49f);
    EXPECT_EQ(middles, 0);
    animator->Advance(0.02f);
    animator->Advance(2.0f);  // a state that does not loop passes its events only once
    EXPECT_EQ(middles, 1);
    EXPECT_EQ(starts, 1);
}

/// A callable that counts how often it was copied, as a capture of a Ref is: each copy of a
/// capture that large is a heap block in std::function.
struct CountedCall {
    // The counters live outside the object, so every copy adds to the same totals.
    int* copies;
    int* calls;
    CountedCall(int* copies, int* calls) : copies(copies), calls(calls) {}
    // Declaring this constructor leaves the type without a move constructor, so a move counts as a
    // copy too.
    CountedCall(const CountedCall& other) : copies(other.copies), calls(other.calls) { ++*copies; }
    void operator()() const { ++*calls; }
};

TEST_F(AnimatorTest, FiringEventsNeverCopiesWhatTheirCallbacksCaptured) {
    int copies = 0, calls = 0;
    AnimatorState& jump = animator->AddState({"Jump", 1.0f, 1.0f, true, {}, {}});
    jump.events.push_back({0.5f, CountedCall(&copies, &calls)});
    // Storing the callback makes copies of its own; they are taken as the baseline so that only
    // copies made by playing and firing can fail the test.
    const int wired = copies;
    animator->Play("Jump");
    // Each call covers one whole pass of the 1 s loop and so crosses 0.5 s once, giving five
    // calls.
    for (int i = 0; i < 5; ++i)
        animator->Advance(1.0f);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(copies, wired);
}

TEST_F(AnimatorTest, GameTimeScaleZeroHoldsTheAnimation) {
    Time::SetTimeScale(0);
    animator->SetBool("Run", true);
    Step(10);
    // Only the time is checked, so this holds in whichever state the animator is.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

/// Records the animation events sent to its object by name.
class EventListener : public Component, public AnimationEventReceiver {
public:
    // Returning false means the event was not handled, which the animator logs when no receiver
    // takes it. The name is stored as a string because the view need not stay valid after the
    // call.
    bool OnAnimationEvent(std::string_view function) override {
        if (function == "Unknown") return false;
        heard.emplace_back(function);
        return true;
    }
    std::vector<std::string> heard;
};

TEST_F(AnimatorTest, NamedEventsReachTheReceiversOnTheObjectAndAnUnhandledOneIsLogged) {
    auto& listener = animator->gameObject().AddComponent<EventListener>();
    AnimatorState& swing = animator->AddState({"Swing", 1.0f, 1.0f, false, {}, {}});
    // The callback is left empty, so the name alone carries the event to the receivers.
    swing.events.push_back({0.1f, {}, "Open"});
    swing.events.push_back({0.9f, {}, "Close"});
    swing.events.push_back({0.95f, {}, "Unknown"});
    LogCapture log;
    animator->Play("Swing");
    animator->Advance(0.5f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Open"}));
    // One call crosses both 0.9 and 0.95 s. Close is heard, while Unknown is refused by the
    // listener and appears only in the log.
    animator->Advance(0.5f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Open", "Close"}));
    EXPECT_TRUE(log.Contains("handles the event 'Unknown'"));
}

TEST_F(AnimatorTest, CurvesMoveTheChildAtTheirPathLinearlyBetweenKeys) {
    GameObject& arm = GameObject::Create("Arm", &animator->transform());
    AnimatorState& swing = animator->AddState({"Swing", 1.0f, 1.0f, false, {}, {}});
    swing.curves.push_back({"Arm", AnimatedProperty::LocalRotationZ, {{0, 90}, {0.5f, -30}}});
    swing.curves.push_back({"Arm", AnimatedProperty::LocalPositionX, {{0, 0}, {1, 2}}});
    // A path that matches no child must not keep the other curves from moving theirs.
    swing.curves.push_back({"Missing", AnimatedProperty::LocalPositionY, {{0, 5}}});
    animator->Play("Swing");
    // Play applies the pose at time 0 at once, without waiting for an Advance.
    EXPECT_FLOAT_EQ(arm.transform().localEulerAngles().z, 90);
    animator->Advance(0.25f);
    // 0.25 s is halfway to the key at 0.5 s: 90 + (-30 - 90) * 0.5 = 30. The position is a quarter
    // of the way from 0 to 2, so 0.5.
    EXPECT_FLOAT_EQ(arm.transform().localEulerAngles().z, 30);
    EXPECT_FLOAT_EQ(arm.transform().localPosition().x, 0.5f);
    animator->Advance(2.0f);  // held at the last key
    EXPECT_FLOAT_EQ(arm.transform().localEulerAngles().z, -30);
    EXPECT_FLOAT_EQ(arm.transform().localPosition().x, 2);
}

TEST_F(AnimatorTest, SpeedParameterScalesTheStateAndItsReportedLength) {
    AnimatorState& swing = animator->AddState({"Swing", 1.0f, 1.0f, false, {}, {}});
    swing.speedParameter = "AttackSpeed";
    animator->AddFloat("AttackSpeed", 2.0f);
    animator->Play("Swing");
    // The state's own speed and the parameter multiply: 1.0 / (1.0 * 2.0) = 0.5 s. Advancing 0.25
    // s is therefore half the state.
    EXPECT_FLOAT_EQ(animator->currentStateLength(), 0.5f);
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    const std::vector<AnimationClipInfo> clips = animator->animationClips();
    // Idle, Run and Attack come from SetUp and Swing is the fourth, in the order they were added.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[3].name, "Swing");
    EXPECT_FLOAT_EQ(clips[3].length, 1.0f);  // the clip's own length, at speed 1
}

TEST_F(AnimatorTest, AnimatePhysicsAdvancesByTheFixedStepsOnly) {
    animator->updateMode = AnimatorUpdateMode::AnimatePhysics;
    animator->SetBool("Run", true);
    Step(1);  // 1/60 s: no fixed step has run yet
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Step(1);  // 2/60 s: one fixed step of 0.02 s
    EXPECT_EQ(animator->currentStateName(), "Run");
    // normalizedTime is a share of the state, so multiplying by Run's length of 0.5 s turns it
    // back into seconds.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime * 0.5f, 0.02f);
}

TEST_F(AnimatorTest, UnknownStateIsRefusedAndLogged) {
    LogCapture log;
    EXPECT_FALSE(animator->Play("Dance"));
    EXPECT_TRUE(log.Contains("no state named 'Dance'"));
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

}  // namespace
