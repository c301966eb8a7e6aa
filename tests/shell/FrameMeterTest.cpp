// The frame meter: F3 shows and hides it over every scene, and it shows each second's figures.
#include "shell/FrameMeter.h"

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"

namespace {

// Works the overlay through key presses and reads its text back. The meter is static and outlives
// a single test, so SetUp installs it and hides it, which gives the toggle a known starting point.
class FrameMeterTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        FrameMeter::Install();
        FrameMeter::Show(false);
    }
    void PressF3() {
        // Press and release each get a frame of their own, so a second call counts as a new press
        // and not as a key still held.
        Input::QueueKey("f3", true);
        Step();
        Input::QueueKey("f3", false);
        Step();
    }
};

}  // namespace

TEST_F(FrameMeterTest, F3TogglesTheOverlayAndItKeepsItsFiguresFresh) {
    EXPECT_FALSE(FrameMeter::shown());
    PressF3();
    ASSERT_TRUE(FrameMeter::shown());
    GameObject* text = GameObject::Find("FrameMeterText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->activeInHierarchy());
    Step(61);  // a whole second of 1/60 s frames
    // A reference to the live text, valid as long as the overlay object exists.
    const std::string& shown = text->GetComponent<Text>()->text;
    EXPECT_NE(shown.find("60 fps"), std::string::npos) << shown;
    EXPECT_NE(shown.find("layout"), std::string::npos) << shown;
    PressF3();
    EXPECT_FALSE(FrameMeter::shown());
    EXPECT_FALSE(text->activeInHierarchy());
}

TEST(FrameMeterText, NamesEveryPart) {
    FrameSummary s;
    s.frames = 60;
    s.seconds = 1;
    s.fps = 59.6;
    // In order: logic, physics, layout, draw and the whole frame, where 1.25 + 0.5 + 0.25 + 6 = 8.
    // The whole is printed ahead of its parts, with two decimals each.
    s.average = {1.25, 0.5, 0.25, 6, 8};
    EXPECT_EQ(FrameMeter::Describe(s),
              "60 fps  8.00 ms  logic 1.25  physics 0.50  layout 0.25  draw 6.00");
}
