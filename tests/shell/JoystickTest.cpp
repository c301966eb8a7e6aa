// Joysticks: the finger-to-vector rule, one finger at a time, the aim stick's right half,
// resets during a hold, and the keyboard for desktop players — for both games' classes.
#include <gtest/gtest.h>

#include <type_traits>

#include "ShellFixture.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameJoysticks.h"

namespace {

// Both sticks sit with their centre at screen pixel (300, 300) on an unscaled overlay canvas.
constexpr Vector2 CENTRE{300, 300};

// Builds a canvas with a 400 by 400 touch area centred on CENTRE, so it spans 100 to 500 on both
// axes, with a ring inside it and a knob inside the ring. The stick's parts are wired by hand
// after the component is added.
template <class Stick>
Stick& BuildStick(const char* name) {
    Canvas& canvas = UI::CreateCanvas("Canvas", 0, false);
    GameObject& area = UI::Create(name, &canvas.transform());
    UI::RectOf(area)->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, CENTRE, {400, 400});
    area.AddComponent<Image>().color = Color::clear();
    GameObject& ring = UI::Create("Ring", &area.transform());
    GameObject& knob = UI::Create("Knob", &ring.transform());
    auto& stick = area.AddComponent<Stick>();
    stick.handle = UI::RectOf(knob);
    // The branch is dropped at compile time for sticks that are not dynamic, so those need no
    // background member.
    if constexpr (std::is_base_of_v<DynamicJoystickBase, Stick>)
        stick.background = UI::RectOf(ring);
    // Several tests use the stick without running a frame first, so the canvas rectangle is worked
    // out here.
    canvas.UpdateCanvasRect();
    return stick;
}

PointerEventData Finger(int id, Vector2 at) {
    PointerEventData data;
    data.pointerId = id;
    data.position = at;
    return data;
}

// Every test below runs once per pair, so both games' stick classes must keep the same rules. As
// the base class depends on the pair, inherited methods have to be called through this.
template <class Pair>
class Joysticks : public ShellTest {
protected:
    using Fixed = typename Pair::first_type;
    using Dynamic = typename Pair::second_type;
    void SetUp() override {
        ShellTest::SetUp();
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        // One test narrows the screen to an odd width, and the size is shared state.
        Screen::SetSize(1920, 1080);
        ShellTest::TearDown();
    }
};

using Pairs =
    ::testing::Types<std::pair<Brindor::FixedJoystick, Brindor::DynamicJoystick>,
                     std::pair<WeaponUpgrade::FixedJoystick, WeaponUpgrade::DynamicJoystick>>;
TYPED_TEST_SUITE(Joysticks, Pairs);

TYPED_TEST(Joysticks, TheFingerOffsetBecomesAVectorOfLengthAtMostOne) {
    auto& stick = BuildStick<typename TestFixture::Fixed>("Move");
    struct Case {
        Vector2 offset, input, knob;
    };
    // The knob travels at most 100 pixels. An offset of 50 gives 0.5, and 300 is cut to 1. For
    // (300, 400) the length is 500, so the direction (0.6, 0.8) is kept and the knob stops at (60,
    // 80).
    for (const Case& c : {Case{{50, 0}, {0.5f, 0}, {50, 0}}, Case{{300, 0}, {1, 0}, {100, 0}},
                          Case{{300, 400}, {0.6f, 0.8f}, {60, 80}}, Case{{0, 0}, {0, 0}, {0, 0}}}) {
        stick.SetHandlePosition(CENTRE + c.offset);
        EXPECT_NEAR(stick.GetInput().x, c.input.x, 1e-5f);
        EXPECT_NEAR(stick.GetInput().y, c.input.y, 1e-5f);
        EXPECT_NEAR(stick.handle->anchoredPosition().x, c.knob.x, 1e-3f);
        EXPECT_NEAR(stick.handle->anchoredPosition().y, c.knob.y, 1e-3f);
    }
}

TYPED_TEST(Joysticks, ASecondFingerIsIgnoredUntilTheFirstLifts) {
    auto& stick = BuildStick<typename TestFixture::Fixed>("Move");
    auto first = Finger(1, CENTRE + Vector2{50, 0});
    auto second = Finger(2, CENTRE + Vector2{0, 80});
    stick.OnPointerDown(first);
    // The second finger goes through a whole press, drag and lift. Had any of it been accepted,
    // the input would have left (0.5, 0) or the owner would have changed.
    stick.OnPointerDown(second);
    stick.OnDrag(second);
    stick.OnPointerUp(second);
    EXPECT_EQ(stick.pointerId, 1);
    EXPECT_NEAR(stick.GetInput().x, 0.5f, 1e-5f);
    stick.OnPointerUp(first);
    // -1 means that no finger owns the stick, so the next one to press can take it.
    EXPECT_EQ(stick.pointerId, -1);
    EXPECT_EQ(stick.GetInput(), (Vector2{0, 0}));
    EXPECT_EQ(stick.handle->anchoredPosition(), (Vector2{0, 0}));
}

TYPED_TEST(Joysticks, TheAimStickTakesOnlyFingersRightOfTheMiddleInWholePixels) {
    // The odd width shows the rounding: half of 1081 in whole pixels is 540. A finger at 540 is
    // not to the right of that, but one at 540.5 is; against an exact middle of 540.5 it would be
    // refused.
    Screen::SetSize(1081, 1080);
    auto& stick = BuildStick<typename TestFixture::Dynamic>("Aim");
    auto left = Finger(1, {540, 300});
    stick.OnPointerDown(left);
    EXPECT_FALSE(stick.IsActive());
    auto right = Finger(2, {540.5f, 300});
    stick.OnPointerDown(right);
    EXPECT_TRUE(stick.IsActive());
    EXPECT_EQ(stick.pointerId, 2);
    // The finger is 240.5 pixels right of the ring's centre, cut to 1. A ring that jumped to the
    // finger would give 0.
    EXPECT_NEAR(stick.GetInput().x, 1.0f, 1e-5f);  // measured from the fixed ring
}

TYPED_TEST(Joysticks, AResetDuringAHoldKeepsTheOwnerAndZeroesUntilItMoves) {
    auto& stick = BuildStick<typename TestFixture::Fixed>("Move");
    auto finger = Finger(3, CENTRE + Vector2{0, 50});
    stick.OnPointerDown(finger);
    // The reset clears the vector but not the owner, so finger 4 is still turned away and finger 3
    // steers again with its next drag.
    stick.ResetJoystick();
    EXPECT_EQ(stick.GetInput(), (Vector2{0, 0}));
    EXPECT_EQ(stick.pointerId, 3);
    auto other = Finger(4, CENTRE + Vector2{50, 0});
    stick.OnPointerDown(other);
    EXPECT_EQ(stick.GetInput(), (Vector2{0, 0}));
    auto moved = Finger(3, CENTRE + Vector2{0, -100});
    stick.OnDrag(moved);
    EXPECT_NEAR(stick.GetInput().y, -1.0f, 1e-5f);
}

TYPED_TEST(Joysticks, PointerEventsReachTheStickThroughTheEventSystem) {
    auto& stick = BuildStick<typename TestFixture::Fixed>("Move");
    this->Step();
    // Here the event system has to find the stick under the finger; the other tests call the
    // handlers directly. The drag to 150 pixels above the centre stays inside the area and is cut
    // to 1.
    EventSystem::ProcessPointer(1, PointerPhase::Down, CENTRE + Vector2{50, 0});
    EventSystem::ProcessPointer(1, PointerPhase::Move, CENTRE + Vector2{0, 150});
    EXPECT_NEAR(stick.GetInput().y, 1.0f, 1e-5f);
    EventSystem::ProcessPointer(1, PointerPhase::Up, CENTRE + Vector2{0, 150});
    EXPECT_EQ(stick.pointerId, -1);
}

TYPED_TEST(Joysticks, KeysSteerAFreeStickAndAFingerWins) {
    auto& move = BuildStick<typename TestFixture::Fixed>("Move");
    auto& aim = BuildStick<typename TestFixture::Dynamic>("Aim");
    // W and D are for the move stick and the left arrow for the aim stick, all held at once to
    // show that neither reads the other's keys.
    Input::QueueKey("w", true);
    Input::QueueKey("d", true);
    Input::QueueKey("left", true);
    this->Step();
    // The raid walks in four directions; the crafting game's runner only sideways (W jumps).
    constexpr bool upAndDown = std::is_same_v<typename TestFixture::Fixed, Brindor::FixedJoystick>;
    // Two keys at right angles are scaled to length 1, so each axis gets 1/√2. The runner ignores
    // W, which leaves D with the full 1.
    const float side = upAndDown ? 0.70710678f : 1.0f;
    EXPECT_NEAR(move.GetInput().x, side, 1e-5f);
    EXPECT_NEAR(move.GetInput().y, upAndDown ? 0.70710678f : 0.0f, 1e-5f);
    EXPECT_NEAR(move.handle->anchoredPosition().x, side * 100, 1e-3f);
    EXPECT_EQ(aim.GetInput(), (Vector2{-1, 0}));
    // W and D are still held here. The frame after the press shows that they do not overwrite the
    // finger's -50 / 100 = -0.5.
    auto finger = Finger(1, CENTRE + Vector2{0, -50});
    move.OnPointerDown(finger);
    this->Step();
    EXPECT_NEAR(move.GetInput().y, -0.5f, 1e-5f);
    // The keys go up before the finger does; otherwise the freed stick would go back to following
    // them and not read zero.
    Input::QueueKey("w", false);
    Input::QueueKey("d", false);
    move.OnPointerUp(finger);
    this->Step();
    EXPECT_EQ(move.GetInput(), (Vector2{0, 0}));
    Input::QueueKey("left", false);
    this->Step();
    EXPECT_EQ(aim.GetInput(), (Vector2{0, 0}));
}

}  // namespace
