// MenuUi: builders of the menu's screens (see MenuUi.h).
#include "menu/MenuUi.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollIndicator.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/ButtonHide.h"

namespace MenuUi {

using namespace ShellUi;
using Brindor::GoodsQuality;

namespace {

// Assembles menu widgets from ShellUi primitives: the builders place boxes, pictures and labels
// under a given parent and return the object or pointers the caller goes on to wire. Scrolling
// widgets share one path: VerticalList and Grid call MakeScroll for the view, viewport and
// content, then add a layout component to the content, and QualityColumn sets a VerticalList below
// a coloured header. No state is kept here; everything lives in the created objects. Entries
// belong under the returned content, because that object carries the layout and grows with it.
constexpr float HEADER_HEIGHT = 120;

// A thin bar in the view's right margin that shows a list goes on below (or above).
void AddScrollIndicator(Transform& view, ScrollRect& scroll) {
    GameObject& track = UI::Create("ScrollIndicator", &view);
    // Anchored to the view's right edge over its full height: 8 units wide, 2 in from the edge, so
    // it fits the 12-unit margin MakeScroll leaves beside the viewport. The height is relative, so
    // a 600-unit view gets a 572-unit track.
    UI::RectOf(track)->Set({1, 0}, {1, 1}, {1, 0.5f}, {-2, 0}, {8, -28});
    // Track and handle ignore raycasts, so touches on the strip reach what lies beneath it.
    Picture(track, "UI/White", Color{0.16f, 0.14f, 0.25f, 0.12f}).raycastTarget = false;
    GameObject& handle = Fill("Handle", track.transform());
    Picture(handle, "UI/White", Color{0.16f, 0.14f, 0.25f, 0.55f}).raycastTarget = false;
    auto& indicator = track.AddComponent<ScrollIndicator>();
    indicator.scroll = &scroll;
    indicator.handle = UI::RectOf(handle);
}

// A scroll view whose viewport clips `content`; the view itself takes drags anywhere inside.
ScrollList MakeScroll(const std::string& name, Transform& parent, Spot spot) {
    GameObject& view = Box(name, parent, spot);
    Picture(view, "UI/ScrollView");
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    GameObject& viewport = Fill("Viewport", view.transform());
    // The 12-unit inset keeps entries off the frame and leaves room for the scroll indicator.
    UI::RectOf(viewport)->SetOffsetMin({12, 12});
    UI::RectOf(viewport)->SetOffsetMax({-12, -12});
    viewport.AddComponent<RectMask2D>();
    Picture(viewport, "", Color{1, 1, 1, 0});  // invisible, but catches drags between cards
    GameObject& content = UI::Create("Content", &viewport.transform());
    RectTransform& rect = *UI::RectOf(content);
    // Anchors and pivot sit on the top edge, so content grows downward while its first entry stays
    // put. The width follows the viewport; the height starts at zero and is left to the fitter.
    rect.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    // The preferred height comes from the layout group that VerticalList or Grid adds to this same
    // object afterwards.
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetViewport(UI::RectOf(viewport));
    scroll.SetContent(&rect);
    scroll.movementType = ScrollRect::MovementType::Clamped;
    // A child of the view rather than of the viewport, so the mask does not clip it and it does
    // not move with the content.
    AddScrollIndicator(view.transform(), scroll);
    return {&scroll, &rect};
}

}  // namespace

GameObject& Screen(const std::string& name, Transform& parent) {
    GameObject& screen = Fill(name, parent);
    Picture(screen, "UI/White", Color{0.05f, 0.05f, 0.12f, 0.55f});
    screen.SetActive(false);
    return screen;
}

GameObject& Panel(Transform& parent, Vector2 size, const std::string& title) {
    GameObject& panel = Box("Panel", parent, {{0.5f, 0.5f}, {0, -10}, size});
    Picture(panel, "UI/Panel", PANEL);
    // The header is placed by its centre: with a height of 120 the offset is -66, so the band runs
    // from 6 to 126 units below the panel's top. Its width leaves 12 units on either side.
    GameObject& header =
        Box("Header", panel.transform(),
            {{0.5f, 1}, {0, -HEADER_HEIGHT / 2 - 6}, {size.x - 24, HEADER_HEIGHT}});
    Picture(header, "UI/PanelHeader", Color::white());
    GameObject& titleText = Box("Title", header.transform(), {{0.5f, 0.5f}, {0, 0}, {800, 80}});
    Label(titleText, title, 56, Color::white()).bold = true;
    DarkOutline(titleText);
    return panel;
}

Button& CloseButton(const std::string& name, Transform& panel) {
    GameObject& close = Box(name, panel, {{1, 1}, {-40, -40}, {88, 88}});
    return PushButton(close, "UI/Button/Close", "");
}

MoneyBlock Money(Transform& parent, Spot spot) {
    GameObject& bar = Box("MoneyBar", parent, spot);
    Picture(bar, "UI/MoneyBar", Color{0.08f, 0.07f, 0.16f, 0.8f});
    GameObject& coin = Box("Coin", bar.transform(), {{0, 0.5f}, {40, 0}, {52, 52}});
    Picture(coin, "UI/Coin", GOLD).raycastTarget = false;
    // The text takes what the coin and the button leave, so the spot must be wider than 160. In a
    // 400-unit bar the coin ends at 66, the text spans 74 to 314 and the button starts at 326.
    GameObject& text = Box("moneyText", bar.transform(),
                           {{0.5f, 0.5f}, {-6, 0}, {spot.size.x - 160, spot.size.y}});
    Text& money = Label(text, "0.00万", 40, GOLD, TextAnchor::MiddleRight);
    money.bold = true;
    DarkOutline(text);
    GameObject& add = Box("addMoneyBtn", bar.transform(), {{1, 0.5f}, {-38, 0}, {72, 72}});
    Button& addMoney = PushButton(add, "UI/Button/AddMoney", "");
    add.AddComponent<ButtonHide>();  // rewarded videos are what the Honor build goes without
    return {&money, &addMoney};
}

ScrollList VerticalList(const std::string& name, Transform& parent, Spot spot, float spacing) {
    ScrollList list = MakeScroll(name, parent, spot);
    // Entries are stretched to the list's width but keep their own height, so an entry has to
    // bring one. Three entries of 132 with spacing 12 make the content 4 + 396 + 24 + 4 = 428
    // units high.
    auto& layout = list.content->gameObject().AddComponent<VerticalLayoutGroup>();
    layout.spacing = spacing;
    layout.padding = {4, 4, 4, 4};
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    layout.childControlHeight = false;
    layout.childForceExpandHeight = false;
    return list;
}

ScrollList Grid(const std::string& name, Transform& parent, Spot spot, Vector2 cell, float spacing,
                int columns) {
    ScrollList list = MakeScroll(name, parent, spot);
    auto& grid = list.content->gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {spacing, spacing};
    // The column count is fixed and cells do not shrink, so the spot has to be wide enough. Four
    // cells of 200 with spacing 10 need 846 units with padding, plus 24 for the viewport's inset:
    // 870.
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = TextAnchor::UpperCenter;
    grid.padding = {8, 8, 8, 8};
    return list;
}

Color QualityColor(GoodsQuality quality) {
    switch (quality) {
        case GoodsQuality::Normal:
            return Color::Hex(0x8A93A3);
        case GoodsQuality::Purple:
            return Color::Hex(0xA45CFF);
        case GoodsQuality::Gold:
            return Color::Hex(0xE0A000);
        case GoodsQuality::Red:
            return Color::Hex(0xFF4D4D);
        case GoodsQuality::Colourful:
            return Color::Hex(0xFF5FB8);
    }
    // Reached only by a value outside the five cases; QualityTitle has a matching fallback, so a
    // new quality needs a case in both.
    return INK;
}

const char* QualityTitle(GoodsQuality quality) {
    switch (quality) {
        case GoodsQuality::Normal:
            return "普通";
        case GoodsQuality::Purple:
            return "稀有";
        case GoodsQuality::Gold:
            return "史诗";
        case GoodsQuality::Red:
            return "传说";
        case GoodsQuality::Colourful:
            return "彩色";
    }
    return "其他";
}

RectTransform& QualityColumn(const std::string& name, Transform& row, const std::string& title,
                             Color color, float width) {
    GameObject& column = UI::Create(name + "Column", &row);
    auto& element = column.AddComponent<LayoutElement>();
    // The row's layout reads the column's width from here; the header below gets the same width
    // explicitly.
    element.preferredWidthValue = width;
    GameObject& header = Box("Header", column.transform(), {{0.5f, 1}, {0, -32}, {width, 60}});
    Picture(header, "UI/White", color);
    Label(Fill("Text", header.transform()), title, 36, Color::white()).bold = true;
    // Child 0 is the text created just above, so nothing may be added to the header before it.
    DarkOutline(header.transform().GetChild(0).gameObject());
    GameObject& area = Fill("List", column.transform());
    // The header ends 62 units down, which leaves a gap of 8 above the list.
    UI::RectOf(area)->SetOffsetMax({0, -70});
    ScrollList list = VerticalList(name + "Scroll", area.transform(), {}, 12);
    // The list was built with an empty spot; its real size comes from stretching over the area.
    UI::RectOf(list.scrollRect->gameObject())->StretchToParent();
    list.content->gameObject().name = name;  // the column parent is named after its field
    return *list.content;
}

Button& MenuButton(GameObject& object, const std::string& caption, bool primary, float fontSize) {
    // One flag picks sprite and text colour together, so dark text stays on the primary sprite.
    return PushButton(object, primary ? "UI/Button/Primary" : "UI/Button/Secondary", caption,
                      fontSize, primary ? INK : Color::white());
}

}  // namespace MenuUi
