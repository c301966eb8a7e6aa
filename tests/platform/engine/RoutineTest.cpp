// Routines: when bodies run, how waits count game and real time, nesting, and stopping.
#include <algorithm>

#include "EngineFixture.h"
#include "platform/engine/BlockPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace {

// Exercises coroutines through a component whose routines append words to a trace, so that a test
// can read back which bodies ran and in what order. A test starts a routine, moves the engine on
// with Step or AdvanceSeconds, and compares the trace. Starting runs a body straight away up to
// its first suspension; whatever follows needs a later frame. The tests on stopping end routines
// through their handle, their owner's deactivation or its destruction, then look for missing trace
// entries and a running count of zero. Delayed calls are held to the same ownership rule.
class Runner : public Component {
public:
    std::vector<std::string> trace;

    Routine Immediate() {
        trace.push_back("body");
        co_return;
    }
    Routine WaitGame(float seconds) {
        trace.push_back("start");
        co_await WaitForSeconds(seconds);
        trace.push_back("game-done");
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        trace.push_back("real-done");
    }
    Routine ZeroWait() {
        co_await WaitForSeconds(0);
        trace.push_back("zero-done");
    }
    Routine Outer() {
        trace.push_back("outer-before");
        co_await Immediate();
        trace.push_back("outer-after-immediate");
        co_await WaitGame(0.1f);
        trace.push_back("outer-end");
    }
    // The wait comes before the push, so starting this adds nothing and each resumed frame adds
    // one "tick". It has no end of its own, which makes the tick count a sign of whether a stop
    // worked.
    Routine Forever() {
        while (true) {
            co_await NextFrame();
            trace.push_back("tick");
        }
    }
    bool flag = false;
    Routine UntilFlag() {
        // Capturing this makes the predicate read the current flag at each check, so a test can
        // change it while the routine waits.
        co_await WaitUntil([this] { return flag; });
        trace.push_back("until");
    }
    Routine WhileFlag() {
        co_await WaitWhile([this] { return flag; });
        trace.push_back("while");
    }
    Routine StopsItself() {
        trace.push_back("before-stop");
        gameObject().SetActive(false);  // ends this very routine
        // SetActive returns into this body although the routine has just been stopped, so control
        // still reaches this suspension. The push below it would betray a later resume.
        co_await NextFrame();
        trace.push_back("never");
    }
    Routine WaitsThenSwitchesOff() {
        co_await NextFrame();
        gameObject().SetActive(false);
    }
    std::vector<int> seen;
    Routine Remembers(int first) {
        // The array is used on both sides of the wait, so it has to live in the coroutine frame.
        // Remembers(300) must push 300 to 307 afterwards; other numbers would mean that something
        // wrote over the frame.
        int local[8];
        for (int i = 0; i < 8; ++i)
            local[i] = first + i;
        co_await NextFrame();
        for (int value : local)
            seen.push_back(value);
    }
    Routine AwaitsOneThatStopsIt() {
        // The child switches the owner off when it resumes and then runs to its end, the point at
        // which control would normally pass back here.
        co_await WaitsThenSwitchesOff();
        trace.push_back("after-stopped-child");
    }
};

size_t Count(const std::vector<std::string>& v, const std::string& s) {
    // std::count returns a signed difference; the cast lets tests compare with unsigned literals
    // such as 1u.
    return static_cast<size_t>(std::count(v.begin(), v.end(), s));
}

}  // namespace

class RoutineTest : public EngineTest {
protected:
    // The reference points into the object just created, so it must not be used once that object
    // has been destroyed.
    Runner& MakeRunner() { return GameObject::Create("runner").AddComponent<Runner>(); }
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToTheFirstWait) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.WaitGame(1));
    EXPECT_EQ(r.trace, (std::vector<std::string>{"start"}));
}

TEST_F(RoutineTest, AwaitingARoutineThatNeverWaitsContinuesInTheSameFrame) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Outer());
    // Immediate finishes without suspending, so Outer goes straight on into WaitGame, which adds
    // "start" before its own wait stops the whole chain.
    EXPECT_EQ(r.trace,
              (std::vector<std::string>{"outer-before", "body", "outer-after-immediate", "start"}));
    AdvanceSeconds(0.2);
    EXPECT_EQ(r.trace.back(), "outer-end");
}

TEST_F(RoutineTest, EvenAZeroSecondWaitResumesInALaterFrame) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.ZeroWait());
    // Zero seconds still suspends: without that, "zero-done" would already be in the trace here.
    EXPECT_TRUE(r.trace.empty());
    Step();
    EXPECT_EQ(r.trace, (std::vector<std::string>{"zero-done"}));
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroButRealTimeWaitsDoNot) {
    Runner& r = MakeRunner();
    Time::SetTimeScale(0);
    r.StartCoroutine(r.WaitGame(0.5f));
    r.StartCoroutine(r.WaitReal(0.5f));
    // One real second outlasts the 0.5 second realtime wait, while at scale 0 the game clock gains
    // nothing.
    AdvanceSeconds(1.0);
    EXPECT_EQ(Count(r.trace, "real-done"), 1u);
    EXPECT_EQ(Count(r.trace, "game-done"), 0u);
    Time::SetTimeScale(1);
    // None of the pause counted, so the game wait still needs its full 0.5 seconds; 0.6 covers
    // them.
    AdvanceSeconds(0.6);
    EXPECT_EQ(Count(r.trace, "game-done"), 1u);
}

TEST_F(RoutineTest, GameTimeWaitLastsItsSecondsAtScaleOne) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.WaitGame(0.5f));
    AdvanceSeconds(0.45);
    EXPECT_EQ(Count(r.trace, "game-done"), 0u);
    // The total is now 0.55 seconds, past the 0.5 asked for, while 0.45 above fell short of it.
    AdvanceSeconds(0.1);
    EXPECT_EQ(Count(r.trace, "game-done"), 1u);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileFollowTheirPredicate) {
    Runner& r = MakeRunner();
    // With the flag already true, UntilFlag may go on at its first check while WhileFlag is held
    // until the flag falls.
    r.flag = true;
    r.StartCoroutine(r.UntilFlag());
    r.StartCoroutine(r.WhileFlag());
    Step(3);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"until"}));
    r.flag = false;
    Step();
    EXPECT_EQ(r.trace, (std::vector<std::string>{"until", "while"}));
}

TEST_F(RoutineTest, DeactivationEndsTheRoutinesOfTheObject) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Forever());
    Step(2);
    // Measured instead of assumed, so the test does not depend on how many ticks two frames give.
    const size_t ticks = r.trace.size();
    r.gameObject().SetActive(false);
    r.gameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(r.trace.size(), ticks) << "a stopped routine does not come back on re-enable";
}

TEST_F(RoutineTest, DestroyingTheOwnerWhileARoutineWaitsLeavesNoDanglingResume) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Outer());  // suspended inside a nested routine
    // Both the outer routine and the nested one it awaits have to go with the owner.
    Destroy(r.gameObject());
    Step(20);  // under ASan a resumed freed frame would fail here
    EXPECT_EQ(World::Get().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineStopsOneAndStopAllStopsEvery) {
    Runner& r = MakeRunner();
    Coroutine one = r.StartCoroutine(r.Forever());
    r.StartCoroutine(r.WaitGame(0.05f));
    // Stopped before any frame has passed, so not one tick may appear. WaitGame on the same owner
    // must still finish, which shows that the handle reaches a single routine.
    r.StopCoroutine(one);
    AdvanceSeconds(0.1);
    EXPECT_EQ(Count(r.trace, "tick"), 0u);
    EXPECT_EQ(Count(r.trace, "game-done"), 1u);
    r.StartCoroutine(r.Forever());
    r.StopAllCoroutines();
    Step(3);
    EXPECT_EQ(Count(r.trace, "tick"), 0u);
}

TEST_F(RoutineTest, StoppingAFinishedRoutineLeavesTheOneThatReusedItsPlaceRunning) {
    // Finished routines hand their bookkeeping to later ones: an old handle must not reach
    // the new routine, and the new one starts with no wait left over from the old.
    Runner& r = MakeRunner();
    Coroutine old = r.StartCoroutine(r.UntilFlag());
    r.flag = true;
    Step();
    ASSERT_EQ(Count(r.trace, "until"), 1u);
    Coroutine next = r.StartCoroutine(r.Forever());
    EXPECT_NE(next.id, old.id);
    r.StopCoroutine(old);
    // UntilFlag waited for this flag to be true. Had the new routine inherited that wait, a false
    // flag would hold it back and the three ticks expected below would not come.
    r.flag = false;
    Step(3);
    EXPECT_EQ(Count(r.trace, "tick"), 3u);
    r.StopCoroutine(next);
    Step();
    EXPECT_EQ(Count(r.trace, "tick"), 3u);
    EXPECT_EQ(World::Get().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineInTheFrameOfAnEndedOneKeepsItsOwnValues) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Remembers(100));
    r.StartCoroutine(r.Remembers(200));
    Step();
    // Taken after both routines have ended, as the base for the comparison below.
    const size_t kept = BlockPool::SpareCount();
    EXPECT_GE(kept, 2u);  // both frames were kept for later routines
    r.seen.clear();
    r.StartCoroutine(r.Remembers(300));  // takes the frame the last one left
    // Exactly one spare block was taken, so the new frame came from the pool instead of a fresh
    // allocation.
    EXPECT_EQ(BlockPool::SpareCount(), kept - 1);
    r.StartCoroutine(r.Forever());  // and one of another size in between
    Step();
    EXPECT_EQ(r.seen, (std::vector<int>{300, 301, 302, 303, 304, 305, 306, 307}));
    r.StopAllCoroutines();
    Step();
}

TEST_F(RoutineTest, AnOwnerWhoseRoutinesFinishedStillStopsItsNextOnes) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.WaitGame(0.05f));
    // One routine ends inside StartCoroutine and the other some frames later, so the owner's
    // record of its routines passes through both kinds of ending before Forever is added.
    r.StartCoroutine(r.Immediate());  // ends at once
    AdvanceSeconds(0.1);
    r.StartCoroutine(r.Forever());
    r.gameObject().SetActive(false);  // must still find the running one
    r.gameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(Count(r.trace, "tick"), 0u);
    EXPECT_EQ(World::Get().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatSwitchesItsOwnObjectOffEndsSafely) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.StopsItself());
    Step(3);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"before-stop"}));
    EXPECT_EQ(World::Get().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveComponentCannotStartARoutine) {
    Runner& r = MakeRunner();
    r.gameObject().SetActive(false);
    LogCapture log;
    // Calling WaitGame merely makes the Routine; its body begins in StartCoroutine. The refusal
    // therefore gives a false handle and leaves even "start" out of the trace.
    EXPECT_FALSE(r.StartCoroutine(r.WaitGame(1)));
    EXPECT_TRUE(r.trace.empty());
    EXPECT_TRUE(log.Contains("could not start"));
}

// Delayed calls belong to their owner.
TEST_F(RoutineTest, DelayedCallsRunOnTimeAndNeverAfterTheirOwnerIsGone) {
    Runner& r = MakeRunner();
    int once = 0, repeats = 0, orphan = 0;
    r.Invoke([&] { ++once; }, 0.1f);
    // With no initial delay and a 0.1 second interval, calls fall due at about 0, 0.1, 0.2 and 0.3
    // within the 0.35 seconds. The check asks for three, which leaves room for frame timing.
    r.InvokeRepeating([&] { ++repeats; }, 0.0f, 0.1f);
    AdvanceSeconds(0.35);
    EXPECT_EQ(once, 1);
    EXPECT_GE(repeats, 3);
    Runner& doomed = GameObject::Create("doomed").AddComponent<Runner>();
    doomed.Invoke([&] { ++orphan; }, 0.1f);
    Destroy(doomed.gameObject());
    // Runs well past the 0.1 second delay, so a call that had outlived its owner would have fired
    // by now.
    AdvanceSeconds(0.3);
    EXPECT_EQ(orphan, 0);
    // The repeating call is still scheduled here and would go on by itself, so IsInvoking turns
    // false through this cancel.
    r.CancelInvoke();
    EXPECT_FALSE(r.IsInvoking());
}

TEST_F(RoutineTest, RealTimeDelayedCallsRunWhileGameTimeIsPaused) {
    Runner& r = MakeRunner();
    int real = 0, game = 0;
    Time::SetTimeScale(0);
    r.Invoke([&] { ++real; }, 0.2f, TimeMode::Realtime);
    r.Invoke([&] { ++game; }, 0.2f, TimeMode::Game);
    AdvanceSeconds(0.5);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
}

TEST_F(RoutineTest, ANestedRoutineThatEndsItsOwnerDoesNotHandBackToTheOuterOne) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.AwaitsOneThatStopsIt());
    // The child switches the owner off at its first resume; the further frames give a mistaken
    // hand-back time to show in the trace.
    Step(3);
    EXPECT_TRUE(r.trace.empty()) << "the outer routine ran on after its owner was switched off";
    EXPECT_EQ(World::Get().RunningRoutineCount(), 0u);
}
