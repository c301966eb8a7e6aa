// Rect placement under the canvas scaler, reparenting, layout groups and content fitting.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace {

// Only x and y are compared; the z of a world position is ignored, so a wrong depth would pass.
void ExpectNear(Vector3 actual, Vector2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Both expectations are window pixels, while the offset and insets they come from are canvas
// units. Each case therefore has to hold values already multiplied by that window's scale.
struct WindowCase {
    int width, height;
    Vector2 topRightCorner;     // of a 200x100 box anchored top-right, offset (-20, -30)
    Vector2 centreOfStretched;  // of a box stretched over the parent with 40-unit insets
};

class AnchorsAtWindowSize : public UiTest, public ::testing::WithParamInterface<WindowCase> {};

}  // namespace

TEST_P(AnchorsAtWindowSize, TopRightElementLandsAtTheScaledOffsetFromTheCorner) {
    const WindowCase c = GetParam();
    Screen::SetSize(c.width, c.height);
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& box = *UI::RectOf(UI::Create("MoneyBlock", &canvas.transform()));
    // The arguments are the two anchors, the pivot, the anchored position and the size. With
    // anchors and pivot all at (1, 1), the offset runs from the parent's top-right corner to the
    // box's own.
    box.Set({1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    Step();

    const auto corners = box.GetWorldCorners();
    // Corner 2 is the top right and corner 0 lies on the left edge, so their x difference below is
    // the width in pixels: 200 in the first window, 133.33 in the second.
    ExpectNear(corners[2], c.topRightCorner);
    // Dividing by the width alone is enough because both windows are 16:9. A case of another shape
    // would need the height ratio considered as well.
    const float scale = static_cast<float>(c.width) / 1920.0f;
    EXPECT_NEAR(corners[2].x - corners[0].x, 200 * scale, 0.01f);
    // The pivot is the top-right corner, and an element's world position is its screen pixel.
    ExpectNear(box.position(), c.topRightCorner);
}

TEST_P(AnchorsAtWindowSize, StretchedElementKeepsItsInsetsInCanvasUnits) {
    const WindowCase c = GetParam();
    Screen::SetSize(c.width, c.height);
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& box = *UI::RectOf(UI::Create("Panel", &canvas.transform()));
    box.SetAnchors({0, 0}, {1, 1});
    // The anchors sit on opposite corners of the parent, so the offsets are insets: positive moves
    // the lower-left corner inwards, negative the upper-right one.
    box.SetOffsetMin({40, 40});
    box.SetOffsetMax({-40, -40});
    Step();

    // The size stays in canvas units, 1840 in both windows, while the position checked next is in
    // pixels. Equal insets leave the centre at half the window, for example (640, 360).
    EXPECT_NEAR(box.size().x, 1920 - 80, 0.01f);
    ExpectNear(box.position(), c.centreOfStretched);
}

// The second window has a scale of 1280 / 1920 = 2/3. The offset (-20, -30) becomes (-13.33, -20)
// pixels, which puts the corner at (1266.67, 700).
INSTANTIATE_TEST_SUITE_P(
    UiCanvas, AnchorsAtWindowSize,
    ::testing::Values(WindowCase{1920, 1080, {1900, 1050}, {960, 540}},
                      WindowCase{1280, 720, {1280 - 20 * 2.0f / 3, 700}, {640, 360}}));

TEST_F(UiTest, ShrinkScalerKeepsTheWholeReferenceVisibleOnAWideScreen) {
    // The width ratio is 2400 / 1920 = 1.25 and the height ratio 1. Scaling by 1.25 would leave
    // only 864 units of height, less than the 1080 of the reference, so the factor has to stay 1
    // and the spare width becomes extra canvas units.
    Screen::SetSize(2400, 1080);  // wider than 16:9: the height decides
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Step();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_NEAR(canvas.rectTransform()->size().x, 2400, 0.01f);
}

TEST_F(UiTest, ConstantPixelSizeCanvasFollowsAWindowResize) {
    Canvas& canvas = UI::CreateCanvas("Joysticks", 0, false);
    RectTransform& stick = *UI::RectOf(UI::Create("Stick", &canvas.transform()));
    // The anchor is the bottom-right corner and the pivot the centre, so the stick's centre keeps
    // 200 from both edges: 1920 - 200 = 1720.
    stick.Set({1, 0}, {1, 0}, {0.5f, 0.5f}, {-200, 200}, {300, 300});
    Step();
    ExpectNear(stick.position(), {1720, 200});

    Screen::SetSize(1280, 720);
    Step();
    // 1280 - 200 = 1080. A scaled canvas would have shrunk the offset to 133.33 and given 1146.67.
    ExpectNear(stick.position(), {1080, 200});  // pixels, not scaled
    EXPECT_NEAR(stick.size().x, 300, 0.01f);
}

TEST_F(UiTest, ReparentingWithoutKeepingPlacementTakesTheNewParentsLayout) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& left = Box("Left", canvas.transform(), {0, 0}, {400, 400});
    RectTransform& right = Box("Right", canvas.transform(), {1000, 0}, {400, 400});
    RectTransform& slot = *UI::RectOf(UI::Create("Slot", &left));
    // Stretched over a 400x400 parent, the slot has its centre at (200, 200). The position is read
    // without a Step, so a query has to resolve the layout by itself.
    slot.StretchToParent();
    ExpectNear(slot.position(), {200, 200});

    // Passing false keeps the anchors and offsets instead of the place on screen. The slot then
    // fills the new parent, and its centre moves to 1000 + 200 = 1200.
    slot.SetParent(&right, false);
    EXPECT_NEAR(slot.WorldRect().x, 1000, 0.01f);  // a rect query notices the new parent
    Step();
    ExpectNear(slot.position(), {1200, 200});
}

TEST_F(UiTest, SettingThePositionOfAnElementMovesItsAnchoredPosition) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& box = Box("Box", canvas.transform(), {100, 100}, {50, 50});
    // Box anchors its element at the parent's lower left, and the canvas scale is 1 here. World
    // and anchored coordinates therefore have the same numbers.
    box.SetPosition({700, 300, 0});
    EXPECT_EQ(box.anchoredPosition(), (Vector2{700, 300}));
    ExpectNear(box.position(), {700, 300});
}

// ---------------------------------------------------------------- layout groups

TEST_F(UiTest, VerticalGroupStacksFixedSizeChildrenWithPaddingAndSpacing) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& list = Box("List", canvas.transform(), {100, 100}, {300, 800});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    // Padding is given as left, right, top, bottom. The list starts at x = 100, so the children
    // start at 110.
    group.padding = {10, 10, 20, 0};
    group.spacing = 5;
    // With neither size control nor forced expansion, the group only places the children. A keeps
    // its 100x50 and B its 120x60.
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    RectTransform& a = Box("A", list, {0, 0}, {100, 50});
    RectTransform& hidden = Box("Hidden", list, {0, 0}, {100, 50});
    RectTransform& b = Box("B", list, {0, 0}, {120, 60});
    // An inactive child takes neither height nor spacing. If Hidden were counted, B would sit 55
    // lower, at y = 710 instead of 765.
    hidden.gameObject().SetActive(false);
    Step();

    // The list's top edge is at y = 900: A starts 20 below it, B 5 below A.
    EXPECT_EQ(a.WorldRect(), (Rect{110, 900 - 20 - 50, 100, 50}));
    EXPECT_EQ(b.WorldRect(), (Rect{110, 900 - 20 - 50 - 5 - 60, 120, 60}));
}

TEST_F(UiTest, HorizontalGroupSharesTheSpaceLeftOverAmongExpandingChildren) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& row = Box("Row", canvas.transform(), {0, 0}, {1000, 100});
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    // Both children start with no size, so whatever width and height they end up with comes from
    // the group.
    RectTransform& a = Box("A", row, {0, 0}, {0, 0});
    RectTransform& b = Box("B", row, {0, 0}, {0, 0});
    auto& fixed = b.gameObject().AddComponent<LayoutElement>();
    fixed.preferredWidthValue = 290;
    fixed.flexibleWidthValue = 0;
    // Width is not force-expanded, so only A's flexible weight of 1 claims the leftover: 1000 - 10
    // - 290 = 700. B then starts at 700 + 10 = 710.
    group.childForceExpandWidth = false;
    a.gameObject().AddComponent<LayoutElement>().flexibleWidthValue = 1;
    Step();

    EXPECT_NEAR(a.size().x, 1000 - 10 - 290, 0.01f);
    EXPECT_NEAR(b.WorldRect().x, 710, 0.01f);
    EXPECT_NEAR(a.size().y, 100, 0.01f);  // force-expanded height fills the row
}

TEST_F(UiTest, GridWithFixedColumnsFillsRowsFromTheUpperLeft) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& grid = Box("Grid", canvas.transform(), {0, 0}, {1000, 1000});
    auto& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 80};
    layout.spacing = {10, 20};
    layout.padding = {5, 0, 15, 0};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Seven cells in three columns give rows of 3, 3 and 1, so cell 3 opens the second row and
    // cell 6 the third.
    layout.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&Box("Cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    Step();

    struct Expect {
        int index;
        float x, yTop;
    };
    // Columns are 100 + 10 apart and rows 80 + 20. Cell 2 is at x = 5 + 2 * 110 = 225; the first
    // row's top is 1000 - 15 = 985, and each later row is 100 lower.
    for (const Expect e :
         {Expect{0, 5, 985}, Expect{2, 225, 985}, Expect{3, 5, 885}, Expect{6, 5, 785}}) {
        const Rect r = cells[static_cast<size_t>(e.index)]->WorldRect();
        EXPECT_NEAR(r.x, e.x, 0.01f) << "cell " << e.index;
        EXPECT_NEAR(r.yMax(), e.yTop, 0.01f) << "cell " << e.index;
        EXPECT_NEAR(r.width, 100, 0.01f);
    }
}

TEST_F(UiTest, ContentSizeFitterGrowsAListToItsChildren) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& content = *UI::RectOf(UI::Create("Content", &canvas.transform()));
    // The pivot at the top holds the upper edge at 1080 while the fitter changes the height, so
    // the list grows downwards. A size of 0 across stretched anchors means the full parent width.
    content.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});  // stretched across the top
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    group.spacing = 4;
    group.childForceExpandHeight = false;
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) {
        RectTransform& row = Box("Row" + std::to_string(i), content, {0, 0}, {0, 0});
        row.gameObject().AddComponent<LayoutElement>().preferredHeightValue = 100;
    }
    // The rebuild runs at once, so the sizes can be read without a Step.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);

    EXPECT_NEAR(content.size().y, 10 + 5 * 100 + 4 * 4 + 10, 0.01f);
    EXPECT_NEAR(content.size().x, 1920, 0.01f);
    // Four rows of 100 and four gaps of 4 lie above the last row, so its top is at 1080 - 10 - 416
    // = 654.
    EXPECT_NEAR(static_cast<RectTransform&>(content.GetChild(4)).WorldRect().yMax(),
                1080 - 10 - 4 * 104, 0.01f);
}

TEST_F(UiTest, ContentSizeFitterSizesALabelToItsWrappedText) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& box = Box("Label", canvas.transform(), {0, 0}, {100, 10});
    Text& text = box.gameObject().AddComponent<Text>();
    text.text = "金钱不足无法购买";  // 8 wide characters of 32: three fit in 100
    auto& fitter = box.gameObject().AddComponent<ContentSizeFitter>();
    // Only the height is fitted. The width stays 100 and decides the wrapping: three characters
    // take 96, a fourth would need 128, so the eight fall into lines of 3, 3 and 2.
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    // Each line is 1.2 * 32 = 38.4 high, which makes 115.2 for three.
    EXPECT_NEAR(box.size().y, 3 * 1.2f * 32, 0.01f);
}

TEST_F(UiTest, GridWithCellsOfNoSizeYetStacksThemAtItsCorner) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& grid = Box("Grid", canvas.transform(), {0, 0}, {1000, 1000});
    auto& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
    layout.cellSize = {0, 0};  // a screen builder sets the size once it knows the item count
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(&Box("Cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    Step();

    // The cells were made 1x1, so a size of 0 shows that the group still applied its cell size.
    // With no height to add, their tops all stay on the grid's upper edge at 1000.
    for (RectTransform* cell : cells) {
        EXPECT_EQ(cell->size(), (Vector2{0, 0}));
        EXPECT_NEAR(cell->WorldRect().yMax(), 1000, 0.01f);
    }
}
