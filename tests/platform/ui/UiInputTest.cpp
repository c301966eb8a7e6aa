// Key state per frame, finger ids and the modal capture of an overlay.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "UiFixture.h"
#include "platform/ui/EventSystem.h"

// Feeds keys, axes, fingers, pointers and focus changes into Input through its Queue calls and
// checks what a frame makes of them. Queued events take effect at the next Step(), so a test
// queues, steps and then reads Input, EventSystem or a button's click counter. Down, up and
// focus-loss answers hold for one frame, while held state lasts until a release or a focus loss.
// The modal tests add a capture tied to an overlay, which diverts input until it is popped or the
// overlay is destroyed.
TEST_F(UiTest, KeyDownAndUpHoldForExactlyTheFrameTheyArrive) {
    Input::QueueKey("Space", true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_TRUE(Input::anyKey());

    Input::QueueKey("space", true);  // key repeat while held is not a new press
    Step();
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));

    Input::QueueKey("space", false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    Step();
    EXPECT_FALSE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(UiTest, KeyTappedWithinOneFrameReportsBothDownAndUp) {
    Input::QueueKey("left", true);
    // Both events land in one frame. Each edge must be kept, while the held state shows just where
    // the key ended: up.
    Input::QueueKey("left", false);
    Step();
    EXPECT_TRUE(Input::GetKeyDown("left"));
    EXPECT_TRUE(Input::GetKeyUp("left"));
    EXPECT_FALSE(Input::GetKey("left"));
}

TEST_F(UiTest, KeysAndAxesAnswerToTheirNameInAnyCaseAndAtAnyLength) {
    // A one-letter key, the pad's longer names and a name longer than any short name.
    const std::string names[] = {"W", "Pad LeftShoulder", "pad rightshoulder",
                                 "Key" + std::string(60, 'q')};
    for (const std::string& name : names) {
        Input::QueueKey(name, true);
        Input::QueueAxis(name, 0.5f);
    }
    Step();
    const auto cased = [](std::string name, int (*to)(int)) {
        // The cast to unsigned char matters because toupper and tolower are undefined for negative
        // char values.
        for (char& c : name)
            c = static_cast<char>(to(static_cast<unsigned char>(c)));
        return name;
    };
    for (const std::string& name : names) {
        EXPECT_TRUE(Input::GetKeyDown(cased(name, ::toupper))) << name;
        EXPECT_TRUE(Input::GetKey(cased(name, ::tolower))) << name;
        EXPECT_FLOAT_EQ(Input::GetAxis(cased(name, ::toupper)), 0.5f) << name;
    }
    // names[3] has 63 characters. Neither its first 48 nor the same name with a 64th may match, so
    // the lookup must compare the full length.
    EXPECT_FALSE(Input::GetKey(names[3].substr(0, 48))) << "a long name is not cut short";
    EXPECT_FALSE(Input::GetKey(names[3] + "q"));
}

TEST_F(UiTest, FingersGetTheLowestFreePointerIdInOrderOfArrival) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Panel("Area", canvas.transform(), {0, 0}, {1920, 1080});
    // Device ids 9001 and 4242 become pointers 1 and 2 by arrival, not by value.
    Input::QueueFinger(9001, PointerPhase::Down, 100, 100);
    Input::QueueFinger(4242, PointerPhase::Down, 900, 100);
    Step();
    EXPECT_EQ(EventSystem::PressedPointers(), (std::vector<int>{1, 2}));

    Input::QueueFinger(9001, PointerPhase::Up, 100, 100);
    // The release is queued ahead of this press, so id 1 is free again within the same frame.
    // Fingers 4242 and 777 remain, hence a touch count of 2.
    Input::QueueFinger(777, PointerPhase::Down, 500, 500);  // takes the freed id 1
    Step();
    ASSERT_NE(EventSystem::GetPointer(1), nullptr);
    EXPECT_EQ(EventSystem::GetPointer(1)->pressPosition, (Vector2{500, 500}));
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(UiTest, ModalCaptureTakesEveryPointerAndKeyUntilLifted) {
    Canvas& hud = UI::CreateCanvas("Hud");
    Canvas& overlay = UI::CreateCanvas("VideoOverlay", 100);
    int below = 0, close = 0;
    MakeButton("AttackBtn", hud.transform(), {0, 0}, {400, 400}, below);
    MakeButton("CloseBtn", overlay.transform(), {1700, 900}, {100, 100}, close);
    std::vector<std::string> keys;

    Pointer(0, PointerPhase::Down, {200, 200});  // a press that began before the overlay
    const int id = Input::PushModalCapture(overlay.gameObject(),
                                           [&](const KeyEvent& e) { keys.push_back(e.name); });
    // Without the capture this release would complete the earlier press and click AttackBtn, as
    // both happen at a point inside it.
    Pointer(0, PointerPhase::Up, {200, 200});
    Tap({200, 200});
    Tap({1750, 950});
    Input::QueueKey("Escape", true);
    Step();

    EXPECT_EQ(below, 0);
    EXPECT_EQ(close, 1);
    // The handler gets the name in lower case, though "Escape" was queued, and a key it received
    // is not reported by GetKeyDown.
    EXPECT_EQ(keys, (std::vector<std::string>{"escape"}));
    EXPECT_FALSE(Input::GetKeyDown("escape"));

    Input::PopModalCapture(id);
    Tap({200, 200});
    EXPECT_EQ(below, 1);
}

TEST_F(UiTest, ModalCaptureEndsWhenItsOverlayIsDestroyed) {
    Canvas& hud = UI::CreateCanvas("Hud");
    int clicks = 0;
    MakeButton("AttackBtn", hud.transform(), {0, 0}, {400, 400}, clicks);
    GameObject& overlay = UI::Create("Overlay", &hud.transform());
    Input::PushModalCapture(overlay);
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);

    Destroy(overlay);
    // Nothing pops this capture: destroying the overlay and running a frame has to be enough.
    Step();
    EXPECT_FALSE(Input::modalCaptureActive());
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, OverlayMayCloseItselfFromItsOwnKeyHandler) {
    Canvas& overlay = UI::CreateCanvas("VideoOverlay", 100);
    std::vector<std::string> keys;
    int id = 0;
    // Captures enough by value that the handler lives on the heap, as real ones do.
    const std::string closeKey = "escape, the key that closes the rewarded video overlay";
    // id is captured by reference because the handler is built before PushModalCapture returns the
    // value it needs.
    id = Input::PushModalCapture(overlay.gameObject(), [&keys, &id, closeKey](const KeyEvent& e) {
        if (closeKey.starts_with(e.name)) Input::PopModalCapture(id);
        // Runs after the pop and still reads closeKey, so the handler's captures must outlive the
        // removal of its own capture.
        keys.push_back(e.name + " " + closeKey.substr(0, 6));
    });

    Input::QueueKey("Escape", true);
    Input::QueueKey("space", true);
    Step();

    EXPECT_EQ(keys, (std::vector<std::string>{"escape escape"}));
    EXPECT_FALSE(Input::modalCaptureActive());
    // Space was queued behind Escape in the same frame. By its turn the capture is gone, so it
    // counts as an ordinary key press.
    EXPECT_TRUE(Input::GetKeyDown("space"));
}

TEST_F(UiTest, TheLastDeviceFollowsKeysPadButtonsMouseAndFingersAndAFocusLossLastsOneFrame) {
    struct Step_ {
        std::function<void()> queue;
        InputDevice expected;
    } steps[] = {
        {[] { Input::QueueKey("pad a", true); }, InputDevice::Gamepad},
        {[] { Input::QueuePointer(0, PointerPhase::Move, 10, 10); }, InputDevice::Mouse},
        {[] { Input::QueueKey("a", true); }, InputDevice::Keyboard},
        {[] { Input::QueueFinger(5, PointerPhase::Down, 20, 20); }, InputDevice::Touch},
        {[] { Input::QueueKey("pad a", false); }, InputDevice::Touch},  // a release is no new use
    };
    // The cases share state and depend on their order: "pad a" is still held from the first one
    // when the last one releases it.
    for (auto& s : steps) {
        s.queue();
        Step();
        EXPECT_EQ(Input::lastDevice(), s.expected);
    }
    Input::QueueKey("w", true);
    Input::QueueFocus(false);
    Step();
    EXPECT_TRUE(Input::focusLost());
    EXPECT_FALSE(Input::GetKey("w")) << "a key held as the focus went is not held any more";
    Step();
    EXPECT_FALSE(Input::focusLost());
    Input::QueueFocus(true);
    Step();
    EXPECT_FALSE(Input::focusLost());
}
