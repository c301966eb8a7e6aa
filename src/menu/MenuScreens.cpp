// MenuScreens: the layouts of the map selection, the selling screen, the black market and
// the stash screen, and the whole "Main" scene.
#include "menu/BlackMarkeView.h"
#include "menu/InventorySellView.h"
#include "menu/InventoryStashView.h"
#include "menu/MapSelectView.h"
#include "menu/MenuScene.h"
#include "menu/MenuUi.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/BackpackSlotUI.h"

namespace Brindor::MenuScene {
namespace {

using namespace ShellUi;
using MenuUi::Panel;

// ---- Map selection ------------------------------------------------------------------------

struct Chip {
    const char* name;
    const char* caption;
    uint32_t colour;  // the caption's colour, which the title copies
};

// Listed from level 1 to 5, in step with chipFields in BuildMapSelect. The first entry also
// supplies the title's opening text and colour, so it must remain the level that
// MapSelectView::Start resets to.
constexpr Chip CHIPS[] = {
    {"rookieBtn", "新手", 0x2FA85A}, {"easyBtn", "简单", 0x3D8BEB},
    {"normalBtn", "普通", 0xD08A00}, {"difficultyBtn", "困难", 0xF0642A},
    {"hellBtn", "地狱", 0xE03A3A},
};

struct MapCard {
    const char* name;
    const char* caption;
    const char* picture;
};

// The order must match mapFields in BuildMapSelect, which pairs cards with view fields by
// position. A swapped row would show one place and start the map of another.
constexpr MapCard MAPS[] = {
    {"primarySchoolBtn", "小学部", "Menu/Map/PrimarySchool"},
    {"juniorSectionBtn", "初中部", "Menu/Map/JuniorSection"},
    {"gymnasiumBtn", "体育馆", "Menu/Map/Gymnasium"},
    {"leisureAreaBtn", "休闲区", "Menu/Map/LeisureArea"},
    {"obServatoryBtn", "天文台", "Menu/Map/Observatory"},
    {"canteenBtn", "食堂", "Menu/Map/Canteen"},
    {"laboratoryBuildingBtn", "实验楼", "Menu/Map/Laboratory"},
    {"highSchoolBtn", "高中部", "Menu/Map/HighSchool"},
};

Button& DifficultyChip(Transform& row, const Chip& chip) {
    GameObject& object = UI::Create(chip.name, &row);
    Picture(object, "UI/Panel", Color::white());
    Button& button = object.AddComponent<Button>();
    // This caption is the Text that MapSelectView looks up under the pressed button to colour its
    // title, so a second Text placed before it would change the colour being copied.
    Label(Fill("Text", object.transform()), chip.caption, 40, Color::Hex(chip.colour)).bold = true;
    return button;
}

Button& MapButton(Transform& grid, const MapCard& card) {
    GameObject& object = UI::Create(card.name, &grid);
    Picture(object, card.picture, Color::white());
    Button& button = object.AddComponent<Button>();
    // The band's centre lies 40 units above the card's lower edge and it is 60 tall, so it covers
    // heights 10 to 70. At 300 wide it leaves 18 units free on each side of the 336-unit card.
    GameObject& band = Box("Band", object.transform(), {{0.5f, 0}, {0, 40}, {300, 60}});
    Picture(band, "UI/MoneyBar", Color{0.08f, 0.07f, 0.16f, 0.7f}).raycastTarget = false;
    Label(Fill("Text", band.transform()), card.caption, 36, Color::white()).bold = true;
    return button;
}

// ---- Shop and selling screen -------------------------------------------------------------

// The five quality columns, best on the left, plus the default column (hidden while empty).
void BuildColumns(Transform& row, QualityColumns& columns) {
    using Q = GoodsQuality;
    auto column = [&row](const char* name, Q quality) -> Ref<RectTransform> {
        return &MenuUi::QualityColumn(name, row, MenuUi::QualityTitle(quality),
                                      MenuUi::QualityColor(quality), 320);
    };
    // The creation order is the order on screen, because the row's layout group places its
    // children from left to right.
    columns.colourfulParent = column("colourfulParent", Q::Colourful);
    columns.redParent = column("redParent", Q::Red);
    columns.goldParent = column("goldParent", Q::Gold);
    columns.purpleParent = column("purpleParent", Q::Purple);
    columns.normalParent = column("normalParent", Q::Normal);
    columns.defaultParent = &MenuUi::QualityColumn("defaultParent", row, "其他", INK, 320);
    // The outer column is fetched as the row's last child, so this must directly follow the
    // creation of the default column; adding anything to the row in between would make the wrong
    // object the one that gets hidden.
    columns.defaultColumn = &row.GetChild(row.childCount() - 1).gameObject();
}

// The row under a screen's header that holds its columns.
RectTransform& ColumnRow(Transform& panel, const char* name) {
    GameObject& row = Fill(name, panel);
    RectTransform& rect = *UI::RectOf(row);
    // The row fills the panel except for 36 units at each side, 40 at the bottom and 150 at the
    // top for the header. In a panel of 1840 by 990 that leaves 1768 by 800.
    rect.SetOffsetMin({36, 40});
    rect.SetOffsetMax({-36, -150});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 18;
    // The group sets the widths and shares out spare room, so hiding a column widens the rest.
    // With five showing, 1768 less four gaps of 18 is 1696, or 339.2 units each.
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    return rect;
}

}  // namespace

void BuildMapSelect(Transform& canvas) {
    // The screen starts inactive, which leaves time to fill the view's button fields before its
    // Awake binds them. A button assigned after that would never get its listener.
    GameObject& screen = MenuUi::Screen("mapSelectView", canvas);
    auto& view = screen.AddComponent<MapSelectView>();
    GameObject& panel = Panel(screen.transform(), {1560, 940}, "选择难度与地图");
    view.close = &MenuUi::CloseButton("close", panel.transform());

    GameObject& title =
        Box("difficultyTitleText", panel.transform(), {{0.5f, 1}, {0, -190}, {600, 70}});
    // Starts on the rookie caption and colour, agreeing with the level that the view sets in
    // Start, before any chip has been pressed.
    view.difficultyTitleText = &Label(title, CHIPS[0].caption, 52, Color::Hex(CHIPS[0].colour));
    view.difficultyTitleText->bold = true;

    GameObject& chips =
        Box("DifficultyChips", panel.transform(), {{0.5f, 1}, {0, -290}, {1360, 100}});
    auto& row = chips.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 30;
    // Pairs with CHIPS by position, and the loop runs over the length of CHIPS: a new chip needs
    // its field here as well, or the loop would read past this array.
    Ref<Button>* chipFields[] = {&view.rookieBtn, &view.easyBtn, &view.normalBtn,
                                 &view.difficultyBtn, &view.hellBtn};
    for (size_t i = 0; i < std::size(CHIPS); ++i)
        *chipFields[i] = &DifficultyChip(chips.transform(), CHIPS[i]);

    // Four cells of 336 with three gaps of 32 fill the width of 1440 exactly. Two rows of 236 with
    // one gap need 504 of the 520 units in height, so the eight maps fit without scrolling.
    GameObject& maps = Box("MapGrid", panel.transform(), {{0.5f, 0}, {0, 300}, {1440, 520}});
    auto& grid = maps.AddComponent<GridLayoutGroup>();
    grid.cellSize = {336, 236};
    grid.spacing = {32, 32};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    grid.childAlignment = TextAnchor::UpperCenter;
    // Must list the fields in the order of MAPS and be just as long, for the same reason as the
    // chips.
    Ref<Button>* mapFields[] = {&view.primarySchoolBtn,      &view.juniorSectionBtn,
                                &view.gymnasiumBtn,          &view.leisureAreaBtn,
                                &view.obServatoryBtn,        &view.canteenBtn,
                                &view.laboratoryBuildingBtn, &view.highSchoolBtn};
    for (size_t i = 0; i < std::size(MAPS); ++i)
        *mapFields[i] = &MapButton(maps.transform(), MAPS[i]);
}

void BuildSellView(Transform& canvas) {
    GameObject& screen = MenuUi::Screen("inventorySellView", canvas);
    auto& view = screen.AddComponent<InventorySellView>();
    GameObject& panel = Panel(screen.transform(), {1840, 990}, "出售物品");
    view.closeBtn = &MenuUi::CloseButton("closeBtn", panel.transform());
    MenuUi::MoneyBlock money = MenuUi::Money(panel.transform(), {{1, 1}, {-350, -66}, {420, 84}});
    // MainView::UpdateMoneyText writes to this field directly; left unset, the screen would keep
    // the text it was built with.
    view.moneyText = money.moneyText;
    view.addMoneyBtn = money.addMoneyBtn;
    // The row has to exist before BuildColumns, which hangs the columns under it and stores their
    // parents in the view.
    view.totalParent = &ColumnRow(panel.transform(), "totalParent");
    BuildColumns(*view.totalParent, view.columns);
}

void BuildBlackMarket(Transform& canvas) {
    GameObject& screen = MenuUi::Screen("blackMarkeView", canvas);
    auto& view = screen.AddComponent<BlackMarkeView>();
    GameObject& panel = Panel(screen.transform(), {1840, 990}, "黑市");
    view.closeBtn = &MenuUi::CloseButton("closeBtn", panel.transform());
    MenuUi::MoneyBlock money = MenuUi::Money(panel.transform(), {{1, 1}, {-350, -66}, {420, 84}});
    view.moneyText = money.moneyText;
    view.addMoneyBtn = money.addMoneyBtn;
    // Same layout as the selling screen, but the row is stored as contentParent, the field this
    // view uses for it.
    view.contentParent = &ColumnRow(panel.transform(), "contentParent");
    BuildColumns(*view.contentParent, view.columns);
}

void BuildStashView(Transform& canvas) {
    GameObject& screen = MenuUi::Screen("inventoryStashView", canvas);
    auto& view = screen.AddComponent<InventoryStashView>();
    GameObject& panel = Panel(screen.transform(), {1720, 990}, "仓库");
    view.closeBtn = &MenuUi::CloseButton("closeBtn", panel.transform());
    const Vector2 cell{BackpackSlotUI::SIZE, BackpackSlotUI::SIZE};
    // Builds one half of the screen around x. At -420 and 420 the 800-unit grids span -820 to -20
    // and 20 to 820, leaving 40 units between them and 40 to each edge of the 1720-unit panel.
    // Vertically, each grid ends 25 units below its label and 17 above the hint line.
    auto side = [&](const char* label, float x) {
        Label(
            Box(std::string(label) + "Label", panel.transform(), {{0.5f, 1}, {x, -180}, {780, 60}}),
            label, 40, INK)
            .bold = true;
        return MenuUi::Grid(std::string(label) + "Grid", panel.transform(),
                            {{0.5f, 0.5f}, {x, -80}, {800, 680}}, cell, 16, 4);
    };
    MenuUi::ScrollList backpack = side("背包", -420);
    MenuUi::ScrollList stash = side("仓库", 420);
    // The lambda named these objects after their Chinese labels; they are renamed here to match
    // the view's field names, by which scripts find them.
    backpack.content->gameObject().name = "backpackRoot";
    stash.content->gameObject().name = "stashRoot";
    backpack.scrollRect->gameObject().name = "backpackScrollRect";
    stash.scrollRect->gameObject().name = "stashScrollRect";
    view.backpackRoot = backpack.content;
    view.backpackScrollRect = backpack.scrollRect;
    view.stashRoot = stash.content;
    view.stashScrollRect = stash.scrollRect;
    GameObject& hint = Box("Hint", panel.transform(), {{0.5f, 0}, {0, 38}, {1500, 40}});
    // Opens with the hint, the text that also stands here when no stack is pointed at or selected.
    view.itemNameText = &Label(hint, InventoryStashView::HINT, 28, Color::Hex(0x6A5A44));
}

void Build(ProjectType projectType) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    // The orthographic size is half the visible height, so the camera shows 10.8 units from top to
    // bottom.
    cameraObject.AddComponent<Camera>().orthographicSize = 5.4f;  // 1080 px at 100 px per unit
    cameraObject.AddComponent<AudioListener>();
    Canvas& canvas = UI::CreateCanvas("MenuCanvas");
    // The hub comes first so that the screens, being later siblings on the canvas, are drawn over
    // it. MainView::CloseTopScreen relies on the same order. The hub looks the screens up in its
    // Start, so they needn't exist yet when it is built, only by the time it starts.
    BuildHub(canvas.transform(), projectType);
    BuildMapSelect(canvas.transform());
    BuildSellView(canvas.transform());
    BuildBlackMarket(canvas.transform());
    BuildStashView(canvas.transform());
}

}  // namespace Brindor::MenuScene
