// HubScene: the hub's layout — background, title, featured panel centre-left, the three
// start buttons stacked at the right (featured one last), money top right, the music switch
// top left and the campus game's buttons along the bottom. Decoration figures stand right in
// front of the background, so every panel, button and text draws over them, and only in
// spots the layout leaves free: the ground at both bottom corners and a lane on top of the
// featured panel's left end (left of the title, right of the music switch).
#include "menu/MainView.h"
#include "menu/MenuScene.h"
#include "menu/MenuUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/MenuDecorations.h"
#include "shell/MusicManager.h"
#include "shell/SettingsScreen.h"

namespace Brindor::MenuScene {
namespace {

using namespace ShellUi;

struct FeaturedPanel {
    const char* name;     // the field the panel is named after
    const char* picture;  // resource path of its illustration
    const char* title;
    const char* blurb;
};

// The featured panel's place: centre offset from the hub's centre and size, canvas units.
constexpr Vector2 PANEL_POSITION{-330, -10};
constexpr Vector2 PANEL_SIZE{880, 560};

constexpr FeaturedPanel PANELS[] = {
    {"koVaNiPanel", "Menu/Panel/Kovani", "柯瓦尼挖矿", "挥动镐子挖开矿层，卖掉宝贝换更好的镐！"},
    {"brindorPanel", "Menu/Panel/Brindor", "校园淘珑",
     "选地图、搜物资、打败敌人，活着撤离才算数！"},
    {"weaponUpgradePanel", "Menu/Panel/WeaponUpgrade", "丹锋纪",
     "击碎方块收集材料，锻造更强的武器！"},
};

GameObject& BuildFeaturedPanel(Transform& hub, const FeaturedPanel& featured) {
    GameObject& panel = Box(featured.name, hub, {{0.5f, 0.5f}, PANEL_POSITION, PANEL_SIZE});
    Picture(panel, featured.picture, Color::white()).raycastTarget = false;
    GameObject& title = Box("Title", panel.transform(), {{0.5f, 0}, {0, 96}, {800, 60}});
    Label(title, featured.title, 48, INK).bold = true;
    GameObject& blurb = Box("Blurb", panel.transform(), {{0.5f, 0}, {0, 48}, {800, 40}});
    Label(blurb, featured.blurb, 28, Color::Hex(0x6A5A44));
    return panel;
}

// A start button; the hub writes its caption for the featured game.
Button& StartButton(Transform& column, const char* name, const char* caption) {
    GameObject& object = UI::Create(name, &column);
    Button& button = MenuUi::MenuButton(object, caption, false);
    object.AddComponent<LayoutElement>().preferredHeightValue = 120;
    return button;
}

Button& CampusButton(Transform& bar, const char* name, const char* caption) {
    GameObject& object = UI::Create(name, &bar);
    object.AddComponent<LayoutElement>().preferredWidthValue = 320;
    return MenuUi::MenuButton(object, caption, false, 40);
}

// 设置 beside the music switch opens the shared settings over the menu.
void BuildSettingsButton(Transform& hub) {
    GameObject& object = Box("settingsBtn", hub, {{0, 1}, {400, -70}, {220, 88}});
    MenuUi::MenuButton(object, "设置", false, 32).onClick.AddListener([] {
        SettingsScreen::Open();
    });
}

// The switch of the menu's sound: one button shows while sound is on, the other while off.
void BuildMusicSwitch(Transform& hub) {
    GameObject& root = Box("MusicSwitch", hub, {{0, 1}, {150, -70}, {240, 88}});
    auto& music = root.AddComponent<MusicManager>();
    GameObject& on = Fill("MusicOn", root.transform());
    GameObject& off = Fill("MusicOff", root.transform());
    Ref<MusicManager> manager = &music;
    MenuUi::MenuButton(on, "音乐：开", false, 32).onClick.AddListener([manager] {
        if (manager) manager->setMusic(0);
    });
    MenuUi::MenuButton(off, "音乐：关", false, 32).onClick.AddListener([manager] {
        if (manager) manager->setMusic(1);
    });
    music.music_on = &on;
    music.music_off = &off;
}

// Two wanderers on the ground at the corners, below the featured panel and the start buttons
// and beside the campus bar even at their largest (1.2x), and a hopper on the featured panel.
void BuildDecorations(Transform& hub) {
    GameObject& layer = Fill("Decorations", hub);
    constexpr Vector2 FIGURE{180, 160};
    constexpr Vector2 WANDER_RANGE{80, 30};
    GameObject& left = Box("MochiStage", layer.transform(), {{0, 0}, {200, 70}, {400, 100}});
    MenuDecorations::AddUiWanderer(left.transform(), "Mochi", "Shell/Deco/Mochi", FIGURE,
                                   WANDER_RANGE);
    GameObject& right = Box("PebbleStage", layer.transform(), {{1, 0}, {-200, 70}, {400, 100}});
    MenuDecorations::AddUiWanderer(right.transform(), "Pebble", "Shell/Deco/Pebble", FIGURE,
                                   WANDER_RANGE);
    constexpr Vector2 LANE{480, 150};
    const Vector2 lanePosition{PANEL_POSITION.x - PANEL_SIZE.x / 2 + 10 + LANE.x / 2,
                               PANEL_POSITION.y + PANEL_SIZE.y / 2 + LANE.y / 2};
    GameObject& lane = Box("HopperLane", layer.transform(), {{0.5f, 0.5f}, lanePosition, LANE});
    MenuDecorations::AddHopper(lane.transform(), "Sprout", "Shell/Deco/Sprout", {150, 133});
}

}  // namespace

void BuildHub(Transform& canvas, ProjectType projectType) {
    GameObject& hub = Fill("MainView", canvas);
    auto& view = hub.AddComponent<MainView>();
    hub.AddComponent<FocusGroup>();  // keys and pad walk the hub's buttons
    view.projectType = projectType;
    view.schoolBG = Resources::Load<Sprite>("Menu/SchoolBG");
    view.diggingsBG = Resources::Load<Sprite>("Menu/DiggingsBG");
    GameObject& background = Fill("bgImage", hub.transform());
    view.bgImage = &Picture(background, "Menu/SchoolBG", Color::white());
    view.bgImage->raycastTarget = false;
    BuildDecorations(hub.transform());

    GameObject& title = Box("titleText", hub.transform(), {{0.5f, 1}, {0, -110}, {1000, 130}});
    view.titleText = &Label(title, "", 92, GOLD);
    view.titleText->bold = true;
    DarkOutline(title);

    view.koVaNiPanel = &BuildFeaturedPanel(hub.transform(), PANELS[0]);
    view.brindorPanel = &BuildFeaturedPanel(hub.transform(), PANELS[1]);
    view.weaponUpgradePanel = &BuildFeaturedPanel(hub.transform(), PANELS[2]);

    GameObject& column = Box("StartButtons", hub.transform(), {{1, 0.5f}, {-330, -10}, {480, 520}});
    auto& stack = column.AddComponent<VerticalLayoutGroup>();
    stack.spacing = 28;
    stack.childAlignment = TextAnchor::MiddleCenter;
    stack.childControlHeight = true;
    stack.childForceExpandHeight = false;
    view.startBtn = &StartButton(column.transform(), "startBtn", "校园淘珑");
    view.kovaniStartBtn = &StartButton(column.transform(), "kovaniStartBtn", "柯瓦尼挖矿");
    view.weaponUpgradeStartBtn =
        &StartButton(column.transform(), "weaponUpgradeStartBtn", "武器升级");

    MenuUi::MoneyBlock money = MenuUi::Money(hub.transform(), {{1, 1}, {-250, -70}, {420, 88}});
    view.moneyText = money.moneyText;
    view.addMoneyBtn = money.addMoneyBtn;
    BuildMusicSwitch(hub.transform());
    BuildSettingsButton(hub.transform());

    GameObject& bar = Box("CampusBar", hub.transform(), {{0.5f, 0}, {0, 110}, {1100, 112}});
    auto& row = bar.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 40;
    row.childAlignment = TextAnchor::MiddleCenter;
    row.childForceExpandWidth = false;
    view.campusBar = &bar;
    view.backpackBtn = &CampusButton(bar.transform(), "backpackBtn", "出售物品");
    view.blackMarketBtn = &CampusButton(bar.transform(), "blackMarketBtn", "黑市");
    view.stashBtn = &CampusButton(bar.transform(), "stashBtn", "仓库");
}

}  // namespace Brindor::MenuScene
