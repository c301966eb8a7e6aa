// Layout runs only where something changed: at rest nothing is laid out again, and every kind
// of change still reaches the layout (texts, sizes, activation, settings, screen size,
// reparenting, new elements), while a scrolled list's content moving does not.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace {

/// A vertical list of fixed-size rows at (100, 100), 300 wide and 800 tall; rows are not
/// resized by the group.
class LayoutChangesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &UI::CreateCanvas("Canvas");
        list = &Box("List", canvas->transform(), {100, 100}, {300, 800});
        group = &list->gameObject().AddComponent<VerticalLayoutGroup>();
        group->childControlWidth = group->childControlHeight = false;
        group->childForceExpandWidth = group->childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i)
            rows[i] = &Box("Row" + std::to_string(i), *list, {0, 0}, {100, 50});
        Step(3);  // laid out and settled
    }
    /// The top edge of a row in screen pixels.
    float Top(int i) const { return rows[i]->WorldRect().yMax(); }
    /// How many subtrees the frame's layout rebuilt.
    uint64_t RebuildsOver(int frames) {
        const uint64_t before = LayoutRebuilder::rebuildCount();
        Step(frames);
        return LayoutRebuilder::rebuildCount() - before;
    }

public:  // the cases below change them through the fixture
    void Frame() { Step(); }
    static RectTransform& MakeBox(const char* name, RectTransform& parent, Vector2 at,
                                  Vector2 size) {
        return Box(name, parent, at, size);
    }
    Canvas* canvas = nullptr;
    RectTransform* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
    RectTransform* rows[3] = {};
};

}  // namespace

TEST_F(LayoutChangesTest, AtRestNothingIsLaidOutAgain) {
    EXPECT_EQ(Top(1), 900 - 50);
    EXPECT_EQ(RebuildsOver(10), 0u);
}

TEST_F(LayoutChangesTest, EachKindOfChangeIsLaidOutByTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(LayoutChangesTest&)> change;
        float topOfRow2;  // after the change
    };
    const Case cases[] = {
        {"a row grows",
         [](LayoutChangesTest& t) {
             t.rows[0]->SetSizeDelta({100, 80});
         },
         900 - 80 - 50},
        {"a row is switched off",
         [](LayoutChangesTest& t) { t.rows[1]->gameObject().SetActive(false); }, 900 - 50},
        {"the spacing changes", [](LayoutChangesTest& t) { t.group->spacing = 10; },
         900 - 50 - 10 - 50 - 10},
        {"the padding changes", [](LayoutChangesTest& t) { t.group->padding.top = 30; },
         900 - 30 - 100},
        {"the group is disabled, then a row grows",
         [](LayoutChangesTest& t) {
             t.group->SetEnabled(false);
             t.rows[0]->SetSizeDelta({100, 80});
         },
         900 - 100},
        {"a row moves to the front", [](LayoutChangesTest& t) { t.rows[2]->SetAsFirstSibling(); },
         900},
        {"a row is destroyed", [](LayoutChangesTest& t) { Destroy(t.rows[0]->gameObject()); },
         900 - 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.change(*this);
        Step();
        EXPECT_FLOAT_EQ(Top(2), c.topOfRow2);
        EXPECT_LE(RebuildsOver(1), 1u);  // one more pass finds the layout settled
        EXPECT_EQ(RebuildsOver(5), 0u) << "nothing laid out once settled";
    }
}

TEST_F(LayoutChangesTest, ANewRowIsPlacedTheFrameItAppears) {
    RectTransform& extra = Box("Extra", *list, {0, 0}, {100, 50});
    Step();
    EXPECT_FLOAT_EQ(extra.WorldRect().yMax(), 900 - 150);
    GameObject& inactive = UI::Create("Later", list);
    inactive.SetActive(false);
    Step();
    inactive.SetActive(true);
    UI::RectOf(inactive)->SetSizeDelta({100, 50});
    Step();
    EXPECT_FLOAT_EQ(UI::RectOf(inactive)->WorldRect().yMax(), 900 - 200);
}

TEST_F(LayoutChangesTest, AChangedTextResizesItsFittedLabel) {
    RectTransform& label = Box("Label", canvas->transform(), {0, 0}, {100, 10});
    Text& text = label.gameObject().AddComponent<Text>();
    text.text = "金钱";
    label.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Step();
    EXPECT_NEAR(label.size().y, 1.2f * 32, 0.01f);
    text.text = "金钱不足无法购买";  // three wide characters fit a line of 100
    Step();
    EXPECT_NEAR(label.size().y, 3 * 1.2f * 32, 0.01f);
    text.fontSize = 16;  // six fit now
    Step();
    EXPECT_NEAR(label.size().y, 2 * 1.2f * 16, 0.01f);
}

TEST_F(LayoutChangesTest, AScreenOfAnotherSizeLaysTheCanvasOutAgain) {
    RectTransform& stretched = *UI::RectOf(UI::Create("Stretched", &canvas->transform()));
    stretched.StretchToParent();
    auto& row = stretched.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.childForceExpandWidth = true;
    RectTransform& a = Box("A", stretched, {0, 0}, {10, 10});
    Box("B", stretched, {0, 0}, {10, 10});
    Step();
    EXPECT_NEAR(a.size().x, 960, 0.01f);
    Screen::SetSize(2400, 1080);  // wider: the canvas grows, the halves with it
    Step();
    EXPECT_NEAR(canvas->rectTransform()->size().x, 2400, 0.01f);
    EXPECT_NEAR(a.size().x, 1200, 0.01f);
    EXPECT_NEAR(rows[0]->WorldRect().x, 100, 0.01f);
}

TEST_F(LayoutChangesTest, ScrollingAListsContentDoesNotLayItOutAgain) {
    for (int i = 0; i < 10; ++i) {
        list->SetAnchoredPosition({100, 100.0f + i * 7});
        EXPECT_EQ(RebuildsOver(1), 0u);
    }
    EXPECT_FLOAT_EQ(Top(0), 900 + 63);  // the rows moved with it
}

TEST_F(LayoutChangesTest, ReparentedAndNewElementsArePlacedAtOnce) {
    // Reparenting keeping local values takes the new parent's rect without waiting a frame.
    RectTransform& left = Box("Left", canvas->transform(), {0, 0}, {400, 400});
    RectTransform& right = Box("Right", canvas->transform(), {1000, 0}, {200, 200});
    RectTransform& slot = *UI::RectOf(UI::Create("Slot", &left));
    slot.StretchToParent();
    slot.SetParent(&right, false);
    EXPECT_NEAR(slot.position().x, 1100, 0.01f);
    EXPECT_NEAR(slot.size().x, 200, 0.01f);
    // An element made straight on a parent whose pivot is a corner sits at the parent's centre.
    right.SetPivot({0, 0});
    GameObject& bare = GameObject::CreateWith<RectTransform>("Bare", &right);
    EXPECT_NEAR(bare.transform().position().x, right.WorldRect().x + 100, 0.01f);
}

namespace {

/// A box of two 100x50 rows at the top-left of `parent`, the rows not yet stacked.
RectTransform& TwoRows(const char* name, RectTransform& parent, Vector2 at) {
    RectTransform& box = LayoutChangesTest::MakeBox(name, parent, at, {300, 800});
    LayoutChangesTest::MakeBox("A", box, {0, 0}, {100, 50});
    LayoutChangesTest::MakeBox("B", box, {0, 0}, {100, 50});
    return box;
}

VerticalLayoutGroup& Stacking(RectTransform& box) {
    auto& group = box.gameObject().AddComponent<VerticalLayoutGroup>();
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    return group;
}

/// Whether the box's rows are stacked from its top edge down.
bool Stacked(const RectTransform& box) {
    const float top = box.WorldRect().yMax();
    for (int i = 0; i < box.childCount(); ++i) {
        const auto& row = static_cast<const RectTransform&>(box.GetChild(i));
        if (std::abs(row.WorldRect().yMax() - (top - 50.0f * i)) > 0.01f) return false;
    }
    return true;
}

}  // namespace

// Where the layout controllers of a canvas are is kept between frames while its tree stays
// the same: each way a controller can appear, come back or move must still be laid out.
TEST_F(LayoutChangesTest, EveryWayALayoutGroupAppearsIsLaidOutByTheNextFrame) {
    struct Case {
        const char* what;
        // Answers the box whose rows must then be stacked.
        std::function<RectTransform&(LayoutChangesTest&)> change;
    };
    const Case cases[] = {
        {"the group switched off, a row grown, the group switched on",
         [](LayoutChangesTest& t) -> RectTransform& {
             t.group->SetEnabled(false);
             t.Frame();
             t.rows[0]->SetSizeDelta({100, 50});
             t.rows[1]->SetSizeDelta({100, 50});
             t.rows[0]->SetAnchoredPosition({0, -300});
             t.Frame();
             t.group->SetEnabled(true);
             return *t.list;
         }},
        {"the list switched off, a row moved, the list switched on",
         [](LayoutChangesTest& t) -> RectTransform& {
             t.list->gameObject().SetActive(false);
             t.Frame();
             t.rows[1]->SetAnchoredPosition({0, -300});
             t.list->gameObject().SetActive(true);
             return *t.list;
         }},
        {"a group added to a box of rows",
         [](LayoutChangesTest& t) -> RectTransform& {
             RectTransform& box = TwoRows("Box", *t.canvas->rectTransform(), {600, 100});
             t.Frame();
             Stacking(box);
             return box;
         }},
        {"a list made under the canvas",
         [](LayoutChangesTest& t) -> RectTransform& {
             RectTransform& box = TwoRows("New", *t.canvas->rectTransform(), {600, 100});
             Stacking(box);
             return box;
         }},
        {"a list moved in from outside any canvas",
         [](LayoutChangesTest& t) -> RectTransform& {
             RectTransform& outside = *UI::RectOf(UI::Create("Outside"));
             RectTransform& box = TwoRows("Moved", outside, {0, 0});
             Stacking(box);
             t.Frame();
             box.SetParent(t.canvas->rectTransform(), false);
             return box;
         }},
        {"a list moved under another canvas, then a row moved",
         [](LayoutChangesTest& t) -> RectTransform& {
             Canvas& other = UI::CreateCanvas("Other", 5);
             t.Frame();
             t.list->SetParent(other.rectTransform(), false);
             t.Frame();
             t.rows[2]->SetAnchoredPosition({0, -500});
             return *t.list;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        RectTransform& box = c.change(*this);
        Step();
        EXPECT_TRUE(Stacked(box));
    }
}

TEST_F(LayoutChangesTest, ADestroyedListLeavesTheLayoutWithoutIt) {
    RectTransform& other = TwoRows("Other", *canvas->rectTransform(), {600, 100});
    Stacking(other);
    Step();
    Destroy(list->gameObject());
    Step(2);  // the list is gone: what the layout kept of the canvas must not reach it
    static_cast<RectTransform&>(other.GetChild(0)).SetAnchoredPosition({0, -300});
    Step();
    EXPECT_TRUE(Stacked(other));
}
