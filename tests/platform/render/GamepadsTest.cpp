// Gamepads through SDL's game controller layer, played with a virtual pad: buttons become
// keys, sticks axes past the dead zone, the family names the buttons, and a pad pulled out
// lets go of everything it held.
#include <gtest/gtest.h>

#include <SDL.h>

#include "EngineFixture.h"
#include "platform/render/Gamepads.h"
#include "platform/ui/Input.h"
#include "platform/ui/UI.h"

namespace {

class Pads : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
#ifdef __EMSCRIPTEN__
        // The browser build's unit tests run under node, where SDL's game controller layer
        // reaches for the page's navigator, which node lacks; the page test plays the page.
        GTEST_SKIP() << "no game controllers under node (no navigator)";
#endif
        UI::Install();
        UI::ResetState();
        Gamepads::Install(/*onlyVirtual=*/true);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            Gamepads::DetachVirtual();
            Step();
            UI::ResetState();
        }
        EngineTest::TearDown();
    }
};

TEST(PadDeadZone, ARestingStickIsStillAndTheRestOfTheTravelIsStretched) {
    struct Case {
        Vector2 raw;
        float length;
    } cases[] = {
        {{0, 0}, 0}, {{0.2f, 0.1f}, 0}, {{0, -0.25f}, 0}, {{0.625f, 0}, 0.5f},
        {{0, 1}, 1}, {{1, 1}, 1},       {{-1, 0}, 1},
    };
    for (const Case& c : cases) {
        const Vector2 v = Gamepads::ApplyDeadZone(c.raw);
        EXPECT_NEAR(v.magnitude(), c.length, 1e-4f) << c.raw.x << "," << c.raw.y;
        if (c.length > 0) {
            EXPECT_GT(v.x * c.raw.x + v.y * c.raw.y, 0) << "keeps its direction";
        }
    }
}

TEST_F(Pads, ButtonsArriveAsPadKeysSticksAsAxesAndUnpluggingLetsGo) {
    if (!Gamepads::AttachVirtual(PadFamily::PlayStation))  // the browser's SDL has none
        GTEST_SKIP() << "no virtual game controllers here: " << SDL_GetError();
    Step();
    EXPECT_EQ(Gamepads::connectedCount(), 1);
    EXPECT_EQ(Input::padFamily(), PadFamily::PlayStation);
    ASSERT_TRUE(Gamepads::SetVirtualButton("a", true));
    ASSERT_TRUE(Gamepads::SetVirtualStick("left", {0, 1}));
    ASSERT_TRUE(Gamepads::SetVirtualStick("right", {0.1f, 0}));  // inside the dead zone
    Step();
    EXPECT_TRUE(Input::GetKeyDown("pad a"));
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    EXPECT_NEAR(Input::GetStick("left").y, 1, 1e-3f) << "up is up";
    EXPECT_EQ(Input::GetStick("right"), (Vector2{0, 0}));
    EXPECT_TRUE(Input::GetKey("pad stickup")) << "the stick also steps through menus";
    Step();
    EXPECT_FALSE(Input::GetKeyDown("pad a"));
    EXPECT_TRUE(Input::GetKey("pad a"));
    EXPECT_FALSE(Gamepads::SetVirtualButton("nosuchbutton", true));
    Gamepads::DetachVirtual();
    Step();
    Step();
    EXPECT_EQ(Gamepads::connectedCount(), 0);
    EXPECT_FALSE(Input::GetKey("pad a"));
    EXPECT_EQ(Input::GetStick("left"), (Vector2{0, 0}));
    EXPECT_FALSE(Input::GetKey("pad stickup"));
}

}  // namespace
