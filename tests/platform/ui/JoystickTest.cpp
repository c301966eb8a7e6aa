// The on-screen stick: axes in -1..1 from the holding pointer, zero at rest, small moves
// registered at once, other pointers ignored.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Joystick.h"

namespace {

// Builds one stick for each test. Its centre at (250, 250) and its range of 100 px give every
// expected axis value: the pointer's offset from the centre divided by 100, cut to length 1.
class JoystickTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Without scaling, one canvas unit is one screen pixel, so pointer positions and panel
        // positions can be compared directly.
        Canvas& canvas = UI::CreateCanvas("Canvas", 0, /*scaleWithScreen=*/false);
        Image& area = Panel("Stick", canvas.transform(), {100, 100}, {300, 300});  // centre 250,250
        stick = &area.gameObject().AddComponent<Joystick>();
        stick->handleRange = 100;
        RectTransform& knob = *UI::RectOf(UI::Create("Handle", &area.transform()));
        // Anchors and pivot sit in the middle, so the knob's anchored position is its offset from
        // the centre, and zero is its rest position.
        knob.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
        stick->handle = &knob;
        Step();
    }
    // Belongs to the game object it was added to; the fixture only points to it.
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, RestsAtZeroAndFollowsTheHoldingPointerWithinUnitLength) {
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    Pointer(0, PointerPhase::Down, {250, 250});
    Pointer(0, PointerPhase::Move, {300, 250});  // half a range to the right
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
    EXPECT_FLOAT_EQ(stick->handle->anchoredPosition().x, 50.0f);

    // 250 px below the centre would be -2.5 ranges.
    Pointer(0, PointerPhase::Move, {250, 0});  // far below: cut to length 1
    EXPECT_FLOAT_EQ(stick->Vertical(), -1.0f);
    EXPECT_NEAR(stick->Direction().magnitude(), 1.0f, 1e-6f);

    Pointer(0, PointerPhase::Up, {250, 0});
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_EQ(stick->handle->anchoredPosition(), Vector2(0, 0));
}

TEST_F(JoystickTest, AMoveOfAFewPixelsRegistersWithoutADragThreshold) {
    Pointer(0, PointerPhase::Down, {250, 250});
    // The offset of (2, 1) px over the range of 100 gives 0.02 and 0.01.
    Pointer(0, PointerPhase::Move, {252, 251});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.02f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.01f);
}

TEST_F(JoystickTest, ASecondPointerDoesNotTakeAHeldStick) {
    Pointer(1, PointerPhase::Down, {250, 250});
    Pointer(1, PointerPhase::Move, {350, 250});
    // This point also lies on the stick's panel. Had the second pointer taken over, the horizontal
    // axis would turn negative.
    Pointer(2, PointerPhase::Down, {150, 250});
    Pointer(2, PointerPhase::Move, {150, 150});
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
    // Releasing a pointer that does not hold the stick must not let go of it.
    Pointer(2, PointerPhase::Up, {150, 150});
    EXPECT_TRUE(stick->IsHeld());
    Pointer(1, PointerPhase::Up, {350, 250});
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(JoystickTest, DisablingTheStickReleasesIt) {
    Pointer(0, PointerPhase::Down, {250, 250});
    Pointer(0, PointerPhase::Move, {350, 250});
    // No pointer was released, so the reset has to come from the disabling itself; otherwise the
    // last direction would stay in force.
    stick->gameObject().SetActive(false);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_FALSE(stick->IsHeld());
}

}  // namespace
