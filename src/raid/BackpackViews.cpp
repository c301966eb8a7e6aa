// BackpackViews: the backpack bar, view and options layouts (see BackpackViews.h).
#include "raid/BackpackViews.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/BackpackItemOptionUI.h"
#include "raid/BackpackSlotUI.h"
#include "raid/BackpackUI.h"
#include "raid/BackpackView.h"
#include "shell/KeyPrompt.h"
#include "shell/ShellUi.h"

namespace Brindor {
namespace {

using namespace ShellUi;

// Builds the backpack's bar, view and options panel as trees of UI objects and hands the finished
// widgets to the components that run them. RegisterBackpackTemplates has to come first, because
// both builders fetch their slot prefab by path and store what they find. MakeScroll supplies the
// scrolling area for both: the bar puts a horizontal row into its content, the view a grid. The
// options panel is made along with the view and reached through it. No slots are created here; the
// components receive a parent and a prefab for them.
constexpr float SLOT = BackpackSlotUI::SIZE;
constexpr float SPACING = 14;
constexpr int VIEW_COLUMNS = 5;
constexpr Vector2 VIEW_SIZE{900, 960};
constexpr float VIEW_MARGIN = 24;  // from the screen's left edge while shown
// Taken off the panel's height when the grid is sized, so the title and close button keep a strip
// of their own.
constexpr float HEADER_HEIGHT = 110;

// A scroll view with a clipped viewport; the content grows with its children.
struct Scroll {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

// Scrolls along one axis only. The returned content has no layout yet: the caller must add a
// layout group, since the fitter takes its size from the preferred size that group reports.
Scroll MakeScroll(GameObject& view, bool sideways) {
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = sideways;
    scroll.vertical = !sideways;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    GameObject& viewport = Fill("Viewport", view.transform());
    UI::RectOf(viewport)->SetOffsetMin({8, 8});
    UI::RectOf(viewport)->SetOffsetMax({-8, -8});
    viewport.AddComponent<RectMask2D>();
    Picture(viewport, "", Color{1, 1, 1, 0});  // invisible, but catches drags between slots
    GameObject& content = UI::Create("Content", &viewport.transform());
    RectTransform& rect = *UI::RectOf(content);
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    if (sideways) {
        // Pinned to the viewport's left edge and stretched over its height, so the fitted width
        // grows to the right.
        rect.Set({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
        fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    } else {
        // Pinned to the top edge and stretched over the width, so added rows extend the content
        // downwards.
        rect.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    scroll.SetViewport(UI::RectOf(viewport));
    scroll.SetContent(&rect);
    return {&scroll, &rect};
}

// The bar's slots carry a small number-key hint in their upper-left corner.
void BuildBarSlot(GameObject& root) {
    // A spot is an anchor, an offset from it and a size: {1, 1} with {-24, -24} centres the hint
    // 24 units in from the slot's upper-right corner.
    GameObject& hint = Box("keyHint", root.transform(), {{1, 1}, {-24, -24}, {40, 36}});
    // Takes no raycasts, so the hint doesn't catch presses meant for the slot under it.
    Label(hint, "", 26, Color::white()).raycastTarget = false;
    DarkOutline(hint);
}

Button& CaptionButton(Transform& parent, const char* name, Spot spot, const char* sprite,
                      const char* caption, Color captionColour) {
    GameObject& object = Box(name, parent, spot);
    return PushButton(object, sprite, caption, 36, captionColour);
}

void BuildOptions(Transform& root, BackpackView& view) {
    // Centred 1240 units from the left and 540 wide, the panel starts at 970, which leaves 46
    // units beside the view, whose right edge is at 24 + 900 = 924.
    GameObject& panel = Box("backpackItemOptionUI", root, {{0, 0.5f}, {1240, 0}, {540, 660}});
    Picture(panel, "Brindor/Backpack/Panel");
    GameObject& frame = Box("bg", panel.transform(), {{0.5f, 1}, {0, -150}, {200, 200}});
    Image& bg = Picture(frame, "");
    GameObject& picture = Box("icon", frame.transform(), {{0.5f, 0.5f}, {0, 0}, {160, 160}});
    Image& icon = Picture(picture, "");
    // Keeps a sprite that isn't square from being stretched to the 160 x 160 box.
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    // Offsets are to box centres, so the stack can be checked from the top: the frame ends at 250,
    // the name covers 262 to 322 and the price 325 to 375. Moving one means checking its
    // neighbours.
    GameObject& name = Box("nameText", panel.transform(), {{0.5f, 1}, {0, -292}, {480, 60}});
    Text& nameText = Label(name, "", 40, Color::white());
    nameText.bold = true;
    DarkOutline(name);
    GameObject& price = Box("priceText", panel.transform(), {{0.5f, 1}, {0, -350}, {480, 50}});
    Text& priceText = Label(price, "", 32, GOLD);
    DarkOutline(price);

    // Awake binds the buttons, so the fields are set before the component is added.
    Button& equip = CaptionButton(panel.transform(), "equipBtn", {{0.5f, 0}, {0, 200}, {300, 96}},
                                  "UI/Button/Primary", "装备", INK);
    Button& discard =
        CaptionButton(panel.transform(), "discardBtn", {{0.5f, 0}, {0, 86}, {300, 96}},
                      "UI/Button/Secondary", "丢弃", Color::white());
    GameObject& close = Box("closeBtn", panel.transform(), {{1, 1}, {-36, -36}, {80, 80}});
    Button& closeBtn = PushButton(close, "UI/Button/Close", "");
    // Switched off before the component is added, so its Awake waits until the panel is first
    // shown and finds the buttons assigned. On an active panel Awake would run inside
    // AddComponent, ahead of the assignments below.
    panel.SetActive(false);
    auto& options = panel.AddComponent<BackpackItemOptionUI>();
    options.bg = &bg;
    options.icon = &icon;
    options.nameText = &nameText;
    options.priceText = &priceText;
    options.equipBtn = &equip;
    options.discardBtn = &discard;
    options.closeBtn = &closeBtn;
    view.backpackItemOptionUI = &options;
}

}  // namespace

// Call this before building the bar or the view. Both kinds of slot share one base layout; the
// bar's template also passes through BuildBarSlot for its key hint.
void RegisterBackpackTemplates() {
    BackpackSlotUI::RegisterTemplate(BackpackUI::SLOT_TEMPLATE_PATH, BuildBarSlot);
    BackpackSlotUI::RegisterTemplate(BackpackView::SLOT_TEMPLATE_PATH);
}

BackpackUI& BuildBackpackBar(GameObject& area) {
    Picture(area, "Brindor/Backpack/Bar");
    const float height = UI::RectOf(area)->sizeDelta().y;
    GameObject& button = Box("showBackpackBtn", area.transform(), {{0, 0.5f}, {80, 0}, {140, 140}});
    Button& show = PushButton(button, "Brindor/Backpack/Button", "");
    GameObject& hint = Box("Hint", button.transform(), {{0.5f, 0}, {0, 8}, {120, 34}});
    Text& hintText = Label(hint, "Tab", 26, Color::white());
    hintText.raycastTarget = false;
    KeyPrompt::Add(hintText, GameKeys::Raid, "backpack", "");
    DarkOutline(hint);

    GameObject& strip = Box("itemScroll", area.transform(), {{0, 0.5f}, {0, 0}, {0, height}});
    RectTransform& stripRect = *UI::RectOf(strip);
    // The new anchors and offsets replace the position and size given to Box: the strip now
    // follows the area's size, from 160 units in to 6 short of the right edge. The button covers
    // 10 to 150, so the two don't overlap.
    stripRect.SetAnchors({0, 0}, {1, 1});
    stripRect.SetOffsetMin({160, 0});
    stripRect.SetOffsetMax({-6, 0});
    Scroll scroll = MakeScroll(strip, true);
    auto& row = scroll.content->gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 10;
    row.padding = {4, 4, 2, 2};
    row.childAlignment = TextAnchor::MiddleLeft;
    // Slots keep their own size and the row only places them. With expansion off too, a few slots
    // stay packed at the left instead of spreading out.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    scroll.content->gameObject().name = "itemParent";

    area.SetActive(false);  // the bar binds its button when it wakes
    auto& bar = area.AddComponent<BackpackUI>();
    bar.showBackpackBtn = &show;
    bar.itemParent = scroll.content;
    bar.itemSlotPrefab = Templates::Find(BackpackUI::SLOT_TEMPLATE_PATH);
    // Wakes the bar with its fields filled in, and leaves the area active whatever its state was
    // before the call.
    area.SetActive(true);
    return bar;
}

BackpackView& BuildBackpackView(Transform& canvas) {
    GameObject& root = Fill("backpackView", canvas);
    auto& view = root.AddComponent<BackpackView>();
    GameObject& panel = Box("viewRect", root.transform(),
                            {{0, 0.5f}, {VIEW_SIZE.x / 2 + VIEW_MARGIN, 0}, VIEW_SIZE});
    Picture(panel, "Brindor/Backpack/Panel");
    view.viewRect = UI::RectOf(panel);
    GameObject& title = Box("Title", panel.transform(), {{0.5f, 1}, {0, -58}, {600, 70}});
    Label(title, "背包", 48, Color::white()).bold = true;
    DarkOutline(title);
    GameObject& close = Box("closeBtn", panel.transform(), {{1, 1}, {-48, -52}, {84, 84}});
    view.closeBtn = &PushButton(close, "UI/Button/Close", "");

    // The 32 is what the grid loses at its sides: 8 of viewport inset and 8 of grid padding, left
    // and right. A change to either must be made here too, or five columns no longer fit exactly.
    const float gridWidth = VIEW_COLUMNS * SLOT + (VIEW_COLUMNS - 1) * SPACING + 32;
    // Centred 850 / 2 + 10 = 435 above the panel's bottom and 810 high, the area runs from 30 to
    // 840, ending 120 below the top edge and clear of the title.
    GameObject& area = Box("backpackScroll", panel.transform(),
                           {{0.5f, 0},
                            {0, (VIEW_SIZE.y - HEADER_HEIGHT) / 2 + 10},
                            {gridWidth, VIEW_SIZE.y - HEADER_HEIGHT - 40}});
    Picture(area, "UI/ScrollView", Color{1, 1, 1, 0.18f});
    Scroll scroll = MakeScroll(area, false);
    auto& grid = scroll.content->gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {SLOT, SLOT};
    grid.spacing = {SPACING, SPACING};
    // With the column count fixed, only the number of rows varies: 12 slots make 3 rows, and the
    // fitter sets the content's height to match.
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = VIEW_COLUMNS;
    grid.childAlignment = TextAnchor::UpperCenter;
    grid.padding = {8, 8, 8, 8};
    scroll.content->gameObject().name = "backpackRoot";
    view.backpackRoot = scroll.content;
    view.backpackSlotPrefab = Templates::Find(BackpackView::SLOT_TEMPLATE_PATH);

    BuildOptions(root.transform(), view);
    // Hidden last, once the options panel is attached; whoever opens the view switches this root
    // on.
    root.SetActive(false);
    return view;
}

}  // namespace Brindor
