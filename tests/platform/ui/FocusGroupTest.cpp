// Focus by keys and pad: which widget is next in a direction, pressing, the newest group
// answering, the ring hiding for pointers, sliders taking left and right, and scrolling the
// focus into view.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace {

class Focus : public UiTest {
protected:
    // Queues the press and the release together and steps once, so each call is one complete key
    // stroke and no key stays held into the next call.
    void Press(const char* key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        Step();
    }
    // Looks the ring up by name under the group's own object. A ring that was not found and one
    // that is inactive both count as hidden, so this can be asked before any key was pressed.
    static bool RingShown(const GameObject& root) {
        const Transform* ring = root.transform().Find("FocusRing");
        return ring && ring->gameObject().activeInHierarchy();
    }
};

TEST(FocusNearest, PrefersWhatLiesStraightAheadAndNeverGoesBackwards) {
    // A 3x2 grid of 100x100 cells 20 apart, plus a far cell off to the right of the top row.
    const std::vector<Rect> rects = {
        {0, 120, 100, 100},   {120, 120, 100, 100}, {240, 120, 100, 100},  // top row: 0 1 2
        {0, 0, 100, 100},     {120, 0, 100, 100},   {240, 0, 100, 100},    // bottom row: 3 4 5
        {900, 200, 100, 100},                                              // 6, far right, higher
    };
    // An expected -1 means no neighbour. Cell 6 sets the limits: its centre is 80 above that of
    // cell 2, which still counts as right of it, but from cell 0 it is 900 sideways for 80 up, so
    // going up finds nothing. Leftwards from 6, cell 2 wins over cell 5, which is 200 off the
    // line.
    struct Case {
        int from;
        Vector2 direction;
        int expected;
    } cases[] = {
        {0, {1, 0}, 1},   {1, {1, 0}, 2},  {2, {1, 0}, 6},  {0, {0, -1}, 3}, {4, {0, 1}, 1},
        {3, {-1, 0}, -1}, {0, {0, 1}, -1}, {5, {-1, 0}, 4}, {6, {-1, 0}, 2}, {1, {0, -1}, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FocusGroup::Nearest(rects, c.from, c.direction), c.expected)
            << "from " << c.from << " towards " << c.direction.x << "," << c.direction.y;
    }
    // The valid indexes are 0 to 6, so 9 must be rejected before it is used to read a rectangle.
    EXPECT_EQ(FocusGroup::Nearest(rects, 9, {1, 0}), -1) << "an unknown start";
}

TEST_F(Focus, TheFirstKeyShowsTheFocusThenKeysMoveItAndEnterPresses) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    auto& group = canvas.gameObject().AddComponent<FocusGroup>();
    int top = 0, bottom = 0;
    Button& a = MakeButton("Top", canvas.transform(), {100, 600}, {300, 100}, top);
    Button& b = MakeButton("Bottom", canvas.transform(), {100, 300}, {300, 100}, bottom);
    Step();
    EXPECT_FALSE(RingShown(canvas.gameObject()));
    Press("down");
    EXPECT_EQ(group.focused(), &a) << "the first press only shows where the focus is";
    EXPECT_TRUE(RingShown(canvas.gameObject()));
    Press("pad dpdown");
    EXPECT_EQ(group.focused(), &b);
    Press("return");
    // Each button counts into its own variable, so the two counters also show that the key went to
    // the focused button alone.
    EXPECT_EQ(bottom, 1);
    Press("pad a");
    EXPECT_EQ(bottom, 2);
    EXPECT_EQ(top, 0);
    // A finger hides the ring; the focus stays where it was for the next key.
    Tap({1500, 100}, 1);
    EXPECT_FALSE(RingShown(canvas.gameObject()));
    // With the ring hidden, the key is spent on showing it again. Had it moved the focus as well,
    // the result would be the upper button.
    Press("up");
    EXPECT_EQ(group.focused(), &b);
    EXPECT_TRUE(RingShown(canvas.gameObject()));
}

TEST_F(Focus, OnlyTheNewestGroupAnswersAndBackRunsItsHandler) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    GameObject& hub = UI::Create("Hub", &canvas.transform());
    GameObject& screen = UI::Create("Screen", &canvas.transform());
    auto& hubGroup = hub.AddComponent<FocusGroup>();
    int hubClicks = 0, screenClicks = 0, backs = 0;
    MakeButton("HubBtn", hub.transform(), {100, 100}, {200, 100}, hubClicks);
    MakeButton("ScreenBtn", screen.transform(), {800, 500}, {200, 100}, screenClicks);
    // Added after the hub's group, which makes this one the newest; swapping the two would let the
    // hub answer first.
    auto& screenGroup = screen.AddComponent<FocusGroup>();
    screenGroup.onBack = [&] {
        ++backs;
        screen.SetActive(false);
    };
    Press("down");
    Press("return");
    EXPECT_EQ(screenClicks, 1);
    EXPECT_EQ(hubClicks, 0);
    // Still null because the keys never reached the hub, so below it needs its own first "down"
    // before "return" can click.
    EXPECT_EQ(hubGroup.focused(), nullptr);
    Press("pad b");
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(FocusGroup::Current(), &hubGroup) << "the hub answers again once the screen closes";
    Press("down");
    Press("return");
    EXPECT_EQ(hubClicks, 1);
}

TEST_F(Focus, AFocusedSliderTakesLeftAndRightAsItsValue) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    auto& group = canvas.gameObject().AddComponent<FocusGroup>();
    Panel("Volume", canvas.transform(), {100, 500}, {400, 40});
    auto& slider = canvas.transform().Find("Volume")->gameObject().AddComponent<Slider>();
    slider.SetValue(0.5f);
    int clicks = 0;
    Button& below = MakeButton("Mute", canvas.transform(), {100, 300}, {200, 100}, clicks);
    // Focus is set directly and the ring shown by the step, so the first "right" changes the value
    // instead of only revealing the focus.
    group.SetFocus(&slider);
    Step();  // the ring shows on the slider
    Press("right");
    EXPECT_NEAR(slider.value(), 0.6f, 1e-5f);
    Press("left");
    Press("left");
    // One key moves the value by 0.1: 0.5 goes up to 0.6, then two steps left give 0.4.
    EXPECT_NEAR(slider.value(), 0.4f, 1e-5f);
    EXPECT_EQ(group.focused(), &slider);
    // Only the slider's own axis is taken; up and down still leave it.
    Press("down");
    EXPECT_EQ(group.focused(), &below);
}

TEST_F(Focus, AFocusedRowOutsideItsScrollViewIsScrolledIn) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    auto& group = canvas.gameObject().AddComponent<FocusGroup>();
    RectTransform& view = Box("List", canvas.transform(), {100, 100}, {400, 300});
    RectTransform& content = Box("Content", view, {0, 0}, {400, 1000});
    // The content is 1000 high in a view of 300, so at most three of the ten rows fit whole.
    content.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    std::vector<Button*> rows;
    int clicks = 0;
    for (int i = 0; i < 10; ++i)
        rows.push_back(&MakeButton("Row" + std::to_string(i), content, {0, 900.0f - 100 * i},
                                   {400, 100}, clicks));
    Step();
    // No step follows, so the scroll must have taken effect by the time SetFocus returns.
    group.SetFocus(rows[7]);
    const Rect shown = view.WorldRect();
    const Rect row = UI::RectOf(rows[7]->gameObject())->WorldRect();
    EXPECT_GE(row.yMin(), shown.yMin() - 0.5f);
    EXPECT_LE(row.yMax(), shown.yMax() + 0.5f);
    // Row 0 lies at the other end, at 900 against 200 for row 7, so this checks scrolling back the
    // opposite way.
    group.SetFocus(rows[0]);
    const Rect first = UI::RectOf(rows[0]->gameObject())->WorldRect();
    EXPECT_LE(first.yMax(), shown.yMax() + 0.5f);
    EXPECT_GE(first.yMin(), shown.yMin() - 0.5f);
}

}  // namespace
