// Host bridge: state codes, the rewarded-video overlay and its countdown, rewards bound to the
// object that asked, the hand-over from other threads, and the rights holder's data file.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "support/EngineFixture.h"

namespace {

// Drives the desktop host bridge inside a running engine. A test asks for a rewarded video on
// behalf of an object, then ends it through the countdown, the close button, the escape key or a
// direct grant or cancel. Requests wait in order until answered, and a granted reward runs in a
// later frame instead of inside the granting call, so the tests step before they count. The
// fixture sets up the UI, the resource search roots and a new bridge each time.
class Host : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UI::Install();
        UI::ResetState();
        Resources::SetSearchRoots({});
        // A new bridge for each test keeps pending requests and the last state from carrying over.
        // Naming the rights holder here means it need not come from a data file.
        HostBridge::Install(
            std::make_unique<DesktopHostBridge>(DesktopHostOptions{"desktop", "某某公司"}));
        // A plain pointer without ownership: the bridge was handed over to Install, and the asker
        // below belongs to the engine.
        bridge = &HostBridge::Instance();
        asker = &GameObject::Create("Asker");
    }
    void TearDown() override {
        EngineTest::TearDown();
        UI::ResetState();
    }
    /// Asks for a video whose reward counts into `rewards`.
    void Ask() {
        bridge->ShowRewardedVideo(*asker, [this] { ++rewards; });
    }
    // Looked up afresh at each call, so it gives null before the overlay appears and again after
    // it has gone.
    GameObject* screen() const { return GameObject::Find(DesktopHostBridge::SCREEN_NAME); }

    HostBridge* bridge = nullptr;
    GameObject* asker = nullptr;
    int rewards = 0;
};

TEST_F(Host, StateCodesAreLoggedOneLineEachAndTheLastIsKept) {
    LogCapture log;
    // The last state is optional and empty until the first notification, so "none yet" differs
    // from a state of 0.
    EXPECT_FALSE(bridge->lastState());
    bridge->NotifyState(2);
    bridge->NotifyState(11);
    EXPECT_EQ(bridge->lastState(), 11);
    EXPECT_EQ(log.Count("HostBridge: state 2"), 1);
    EXPECT_EQ(log.Count("HostBridge: state 11"), 1);
}

TEST_F(Host, ChannelAndRightsHolderComeFromTheOptions) {
    EXPECT_EQ(bridge->Channel(), "desktop");
    EXPECT_EQ(bridge->RightsHolder(), "某某公司");
}

TEST_F(Host, TheDefaultRightsHolderIsTheDataFilesFirstLine) {
    Resources::SetSearchRoots({TRIO_DATA_DIR});
    // An empty name in the options makes the bridge take it from the data file. It is built
    // directly and not installed, so the fixture's bridge stays in use.
    DesktopHostBridge fromFile({"desktop", ""});
    EXPECT_FALSE(fromFile.RightsHolder().empty());
    EXPECT_EQ(fromFile.RightsHolder().find('\n'), std::string::npos);
    Resources::SetSearchRoots({});
    LogCapture log;
    DesktopHostBridge withoutFile({"desktop", ""});
    EXPECT_EQ(withoutFile.RightsHolder(), "");
    EXPECT_TRUE(log.Contains("no rights holder"));
}

TEST_F(Host, AVideoWatchedToTheEndPaysInTheFrameAfterItsFiveSeconds) {
    Ask();
    Step();
    ASSERT_TRUE(screen());
    // Together with the opening step this stays just under five seconds, so nothing may have been
    // paid yet.
    AdvanceSeconds(4.9);
    EXPECT_EQ(rewards, 0);
    AdvanceSeconds(0.15);
    // The countdown has run out by now; this frame delivers the reward, and the overlay is checked
    // for one frame later.
    Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(bridge->pendingRewardCount(), 0u);
    Step();
    EXPECT_FALSE(screen());
}

TEST_F(Host, TheCountdownRunsInRealTime) {
    Time::SetTimeScale(0);
    Ask();
    AdvanceSeconds(5.2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(Host, ClosingEarlyGrantsNothing) {
    Ask();
    Step(10);
    // The lookup is tested before it is followed, so a missing button fails the assertion below
    // instead of dereferencing null.
    GameObject* close =
        screen()->transform().Find(DesktopHostBridge::CLOSE_NAME)
            ? &screen()->transform().Find(DesktopHostBridge::CLOSE_NAME)->gameObject()
            : nullptr;
    ASSERT_TRUE(close);
    close->GetComponent<Button>()->Press();
    // Six seconds go past the full countdown, so a reward still running after the close would
    // show.
    AdvanceSeconds(6);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(screen());
}

TEST_F(Host, EscapeClosesTheVideoAndKeysDoNotReachTheGame) {
    Ask();
    Step();
    Input::QueueKey("w", true);
    Step();
    EXPECT_FALSE(Input::GetKey("w"));
    Input::QueueKey("escape", true);
    Step(2);
    EXPECT_EQ(bridge->pendingRewardCount(), 0u);
    EXPECT_FALSE(screen());
}

TEST_F(Host, TheOverlayTakesEveryPointer) {
    Canvas& canvas = UI::CreateCanvas("Game", 5000);
    GameObject& buttonObject = UI::Create("Buy", &canvas.transform());
    // The button fills the canvas, so the pointer at (200, 200) would hit it if the overlay let
    // the event through.
    UI::RectOf(buttonObject)->StretchToParent();
    buttonObject.AddComponent<Image>();
    int clicks = 0;
    buttonObject.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    Ask();
    Step();
    Input::QueuePointer(0, PointerPhase::Down, 200, 200);
    Input::QueuePointer(0, PointerPhase::Up, 200, 200);
    Step();
    EXPECT_EQ(clicks, 0);
    // The second half repeats the same click without the overlay. Without it, zero clicks above
    // could just as well come from a button that does not work at all.
    bridge->CancelOldest();
    Step();
    Input::QueuePointer(0, PointerPhase::Down, 200, 200);
    Input::QueuePointer(0, PointerPhase::Up, 200, 200);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Host, ARewardForAnObjectThatIsGoneIsDropped) {
    Ask();
    Destroy(*asker);
    Step();
    // The request is still pending although its object is gone, so granting succeeds; the reward
    // is dropped when it comes to be delivered.
    EXPECT_TRUE(bridge->GrantOldest());
    Step();
    EXPECT_EQ(rewards, 0);
}

TEST_F(Host, RequestsAreAnsweredOldestFirst) {
    std::vector<int> paid;
    bridge->ShowRewardedVideo(*asker, [&] { paid.push_back(1); });
    bridge->ShowRewardedVideo(*asker, [&] { paid.push_back(2); });
    // Cancelling takes the first request and granting the second, which leaves nothing for the
    // third call to answer.
    EXPECT_TRUE(bridge->CancelOldest());
    EXPECT_TRUE(bridge->GrantOldest());
    EXPECT_FALSE(bridge->GrantOldest());
    EXPECT_TRUE(paid.empty());  // nothing runs before the next frame
    Step();
    EXPECT_EQ(paid, std::vector<int>{2});
}

TEST_F(Host, ARewardGrantedOnAnotherThreadRunsOnTheMainThread) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build has no threads";
#endif
    const auto mainThread = std::this_thread::get_id();
    // A default thread id stands for no thread, so it serves as the sign that the reward has not
    // run yet.
    std::thread::id ranOn;
    bridge->ShowRewardedVideo(*asker, [&] { ranOn = std::this_thread::get_id(); });
    std::thread native([this] { bridge->GrantOldest(); });
    // Joining first makes sure the grant is complete before the main thread looks at the result.
    native.join();
    EXPECT_EQ(ranOn, std::thread::id());
    Step();
    EXPECT_EQ(ranOn, mainThread);
}

}  // namespace
