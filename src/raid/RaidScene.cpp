// The "Game" scene: the camera that follows the player, the map manager with the four map
// templates, the raid's sounds, the HUD on its own canvas and, last, the GameManager, whose
// start places the chosen map and sets everything up.
//
// HUD corners (1920x1080 reference): home and the health bar top left, the backpack's value,
// the map and joystick-reset buttons top right, the boss's bar along the top edge and the
// exit countdown below it, the arrow to the nearest exit near the edge facing it, the move stick
// bottom left, the aim stick bottom right with the search button beside it, and the backpack
// bar's place along the bottom. Under everything lies the mouse's aim area; over the controls the
// overview's marks, over everything the home confirmation that Escape opens.
//
// Index: world; HUD pieces; HUD; scene; registration.
#include "platform/audio/AudioListener.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/BackpackViews.h"
#include "raid/BossBar.h"
#include "raid/CameraManager.h"
#include "raid/ExitPointer.h"
#include "raid/GameManager.h"
#include "raid/HUDView.h"
#include "raid/HudCovers.h"
#include "raid/LootBox.h"
#include "raid/MapManager.h"
#include "raid/MapOverview.h"
#include "raid/MouseAim.h"
#include "raid/RaidKeys.h"
#include "raid/RaidLayers.h"
#include "raid/RaidSounds.h"
#include "raid/RaidTemplates.h"
#include "raid/SkinManager.h"
#include "raid/UIManager.h"
#include "shell/GameJoysticks.h"
#include "shell/KeyPrompt.h"
#include "shell/ShellUi.h"

namespace Brindor {
namespace {

using namespace ShellUi;

constexpr float CAMERA_HALF_HEIGHT = 7.0f;      // world units
constexpr Color CAMPUS = Color::Hex(0x4F5D52);  // campus green-grey outside the walls
constexpr float STICK_SIZE = 340;               // canvas units
constexpr float AIM_AREA = 440;                 // the sticks take fingers in a square this wide

// ---- World -----------------------------------------------------------------------------

void BuildCamera() {
    GameObject& object = GameObject::Create("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = CAMERA_HALF_HEIGHT;
    camera.backgroundColor = CAMPUS;
    object.AddComponent<AudioListener>();
    object.AddComponent<CameraManager>();
}

void BuildManagers() {
    GameObject& maps = GameObject::Create("MapManager");
    auto& manager = maps.AddComponent<MapManager>();
    for (const char* name : {"Map1", "Map2", "Map3", "Map4"}) {
        if (auto tpl = Resources::Load<Template>(std::string(MAP_PATH_PREFIX) + name))
            manager.maps.push_back(std::move(tpl));
    }
    GameObject::Create("UIManager").AddComponent<UIManager>();
    GameObject::Create("SkinManager").AddComponent<SkinManager>();
    GameObject::Create("RaidSounds").AddComponent<RaidSounds>();
}

// ---- HUD pieces ------------------------------------------------------------------------

Button& HudButton(const char* name, Transform& parent, Spot spot, const char* caption,
                  const char* sprite = "UI/Button/Secondary", Color ink = Color::white()) {
    GameObject& object = Box(name, parent, spot);
    return PushButton(object, sprite, caption, 30, ink);
}

template <class TStick>
TStick& BuildStick(const char* name, Transform& hud, Spot area, Spot ring) {
    GameObject& stick = Box(name, hud, area);
    Picture(stick, "", Color::clear());  // the whole area takes fingers
    GameObject& ringObject = Box("Ring", stick.transform(), ring);
    Picture(ringObject, "UI/Joystick/Ring").raycastTarget = false;
    GameObject& knob =
        Box("Handle", ringObject.transform(), {{0.5f, 0.5f}, {0, 0}, ring.size * 0.42f});
    Image& knobImage = Picture(knob, "UI/Joystick/Knob");
    knobImage.preserveAspect = true;
    knobImage.raycastTarget = false;
    auto& joystick = stick.AddComponent<TStick>();
    joystick.handle = UI::RectOf(knob);
    joystick.joystickRadius = ring.size.x * 0.36f;
    return joystick;
}

void BuildSticks(Transform& hud) {
    const float r = STICK_SIZE / 2;
    BuildStick<FixedJoystick>("MoveJoystick", hud,
                              {{0, 0}, {AIM_AREA / 2, AIM_AREA / 2}, {AIM_AREA, AIM_AREA}},
                              {{0, 0}, {250, 250}, {STICK_SIZE, STICK_SIZE}});
    auto& aim = BuildStick<DynamicJoystick>(
        "AimJoystick", hud, {{1, 0}, {-AIM_AREA / 2, AIM_AREA / 2}, {AIM_AREA, AIM_AREA}},
        {{1, 0}, {-250, 250}, {STICK_SIZE, STICK_SIZE}});
    Transform* ring = aim.transform().Find("Ring");
    aim.background = UI::RectOf(ring->gameObject());
    GameObject& icon = Box("WeaponIcon", *aim.handle, {{0.5f, 0.5f}, {0, 0}, {r * 0.6f, r * 0.6f}});
    Image& picture = Picture(icon, "");
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    aim.weaponIcon = picture;
}

void BuildHealth(Transform& hud, HUDView& view) {
    GameObject& bar = Box("hpSlider", hud, {{0, 1}, {430, -90}, {460, 56}});
    Picture(bar, "UI/White", Color{0.08f, 0.07f, 0.12f, 0.75f});
    GameObject& area = Box("FillArea", bar.transform(), {{0.5f, 0.5f}, {0, 0}, {448, 44}});
    GameObject& fill = UI::Create("Fill", &area.transform());
    UI::RectOf(fill)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Picture(fill, "UI/White", Color::Hex(0x3CC46A)).raycastTarget = false;
    auto& slider = bar.AddComponent<Slider>();
    slider.SetInteractable(false);
    slider.SetFillRect(UI::RectOf(fill));
    slider.SetValue(1);
    view.hpSlider = slider;
    GameObject& text = Box("hpText", bar.transform(), {{0.5f, 0.5f}, {0, 0}, {440, 50}});
    view.hpText = Label(text, "0", 32, Color::white());
    view.hpText->bold = true;
    DarkOutline(text);
}

void BuildStatus(Transform& hud, HUDView& view) {
    view.backHomeBtn = HudButton("backHomeBtn", hud, {{0, 1}, {100, -90}, {150, 110}}, "主页");
    BuildHealth(hud, view);
    GameObject& money = Box("MoneyBar", hud, {{1, 1}, {-230, -80}, {380, 86}});
    Picture(money, "UI/MoneyBar");
    Picture(Box("Coin", money.transform(), {{0, 0.5f}, {46, 0}, {56, 56}}), "UI/Coin");
    GameObject& value =
        Box("currentMoneyText", money.transform(), {{0, 0.5f}, {210, 0}, {250, 60}});
    view.currentMoneyText = Label(value, "0.00万", 36, GOLD, TextAnchor::MiddleLeft);
    view.currentMoneyText->bold = true;
    DarkOutline(value);
    view.showMapBtn = HudButton("showMapBtn", hud, {{1, 1}, {-100, -200}, {150, 100}}, "地图");
    KeyPrompt::AddToButton(*view.showMapBtn, GameKeys::Raid, "map", "地图");
    view.preventBugsBtn =
        HudButton("preventBugsBtn", hud, {{1, 1}, {-270, -200}, {170, 100}}, "摇杆复位");
}

void BuildCountdown(Transform& hud, HUDView& view) {
    // Below the boss's bar, which takes the top edge.
    GameObject& box = Box("exitTimeText", hud, {{0.5f, 1}, {0, -190}, {420, 120}});
    Picture(box, "UI/White", Color{0.1f, 0.35f, 0.2f, 0.75f}).raycastTarget = false;
    view.exitTimeText = Label(box, "10.00秒", 56, Color::white());
    view.exitTimeText->bold = true;
    DarkOutline(box);
    GameObject& caption = Box("Caption", box.transform(), {{0.5f, 1}, {0, 26}, {420, 40}});
    Label(caption, "正在撤离…", 28, Color::white());
    DarkOutline(caption);
    box.SetActive(false);
}

void BuildBossBar(Transform& hud) {
    GameObject& bar = Box("BossBar", hud, {{0.5f, 1}, {0, -52}, {720, 64}});
    Picture(bar, "UI/White", Color{0.08f, 0.07f, 0.12f, 0.8f}).raycastTarget = false;
    GameObject& area = Box("FillArea", bar.transform(), {{0.5f, 0.5f}, {0, 0}, {708, 52}});
    GameObject& fill = UI::Create("Fill", &area.transform());
    UI::RectOf(fill)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Picture(fill, "UI/White", Color::Hex(0xE03A3A)).raycastTarget = false;
    auto& slider = bar.AddComponent<Slider>();
    slider.SetInteractable(false);
    slider.SetFillRect(UI::RectOf(fill));
    slider.SetValue(1);
    GameObject& name = Box("bossNameText", bar.transform(), {{0.5f, 0.5f}, {0, 0}, {700, 56}});
    Text& text = Label(name, "首领", 34, Color::white());
    text.bold = true;
    text.raycastTarget = false;
    DarkOutline(name);
    bar.SetActive(false);
    auto& boss = hud.gameObject().AddComponent<BossBar>();
    boss.bar = bar;
    boss.slider = slider;
    boss.nameText = text;
}

void BuildExitPointer(Transform& hud) {
    GameObject& marker = Box("ExitPointer", hud, {{0, 0}, {0, 0}, {200, 120}});
    // A chevron of two bars, turned as a whole towards the exit.
    GameObject& arrow = Box("Arrow", marker.transform(), {{0.5f, 0.5f}, {0, 14}, {70, 70}});
    for (const float turn : {35.0f, -35.0f}) {
        GameObject& stroke = Box(turn > 0 ? "Upper" : "Lower", arrow.transform(),
                                 {{0.5f, 0.5f}, {8, turn > 0 ? 11.0f : -11.0f}, {46, 14}});
        Picture(stroke, "UI/White", Color::Hex(0x3CC46A)).raycastTarget = false;
        stroke.transform().SetLocalEulerAngles({0, 0, -turn});
    }
    GameObject& caption =
        Box("distanceText", marker.transform(), {{0.5f, 0.5f}, {0, -38}, {220, 44}});
    Text& text = Label(caption, "出口", 30, Color::white());
    text.bold = true;
    text.raycastTarget = false;
    DarkOutline(caption);
    marker.SetActive(false);
    auto& pointer = hud.gameObject().AddComponent<ExitPointer>();
    pointer.marker = marker;
    pointer.arrow = UI::RectOf(arrow);
    pointer.distanceText = text;
}

void BuildSearch(Transform& hud, HUDView& view) {
    view.searchBtn = HudButton("searchBtn", hud, {{1, 0}, {-600, 170}, {210, 120}}, "搜索",
                               "UI/Button/Primary", INK);
    KeyPrompt::AddToButton(*view.searchBtn, GameKeys::Raid, "search", "搜索");
    view.searchBtn->gameObject().SetActive(false);
    // The backpack bar fills this place, between the move stick and the search button.
    GameObject& bar = Box("BackpackBar", hud, {{0.5f, 0}, {-150, 100}, {780, 170}});
    view.backpackBar = bar;
    BuildBackpackBar(bar);
}

void BuildConfirm(Transform& hud, RaidKeys& keys) {
    GameObject& dim = Fill("ConfirmPanel", hud);
    Picture(dim, "", Color{0.05f, 0.04f, 0.08f, 0.55f});
    GameObject& panel = Box("Panel", dim.transform(), {{0.5f, 0.5f}, {0, 0}, {860, 420}});
    Picture(panel, "UI/Panel");
    Text& question = Label(Box("Message", panel.transform(), {{0.5f, 0.5f}, {0, 60}, {760, 160}}),
                           RaidKeys::CONFIRM_TEXT, 36, INK);
    question.wrap = true;
    keys.confirmBtn =
        HudButton("confirmBtn", panel.transform(), {{0.5f, 0}, {-170, 90}, {280, 100}}, "返回主页",
                  "UI/Button/Primary", INK);
    keys.cancelBtn =
        HudButton("cancelBtn", panel.transform(), {{0.5f, 0}, {170, 90}, {280, 100}}, "继续战斗");
    keys.confirmPanel = dim;
}

/// The controls that must not cover an exit pad or a fight, and the markers' layer.
void BuildCovers(GameObject& hud, HUDView& view) {
    auto& covers = hud.AddComponent<HudCovers>();
    Transform& t = hud.transform();
    for (const char* path : {"MoveJoystick/Ring", "AimJoystick/Ring", "BackpackBar", "MoneyBar",
                             "exitTimeText", "BossBar"})
        if (Transform* found = t.Find(path))
            covers.covers.push_back(UI::RectOf(found->gameObject()));
    for (const Ref<Button>& button :
         {view.backHomeBtn, view.showMapBtn, view.preventBugsBtn, view.searchBtn})
        if (button) covers.covers.push_back(UI::RectOf(button->gameObject()));
    if (view.hpSlider) covers.covers.push_back(UI::RectOf(view.hpSlider->gameObject()));
    covers.markerParent = t;
}

// ---- HUD -------------------------------------------------------------------------------

void BuildHud() {
    Canvas& canvas = UI::CreateCanvas("HUDCanvas", 10);
    GameObject& hud = Fill("HUDView", canvas.transform());
    auto& view = hud.AddComponent<HUDView>();
    Transform& t = hud.transform();

    GameObject& aimArea = Fill("MouseAimArea", t);
    Picture(aimArea, "", Color::clear());
    auto& mouse = aimArea.AddComponent<MouseAim>();

    BuildSticks(t);
    mouse.aimJoystick = FindFirst<DynamicJoystick>(true);
    if (mouse.aimJoystick) {
        Ref<MouseAim> aim = &mouse;
        mouse.aimJoystick->onMouseOutsideRing = [aim](PointerEventData& press) {
            if (aim) aim->OnPointerDown(press);
        };
    }
    BuildStatus(t, view);
    BuildCountdown(t, view);
    BuildBossBar(t);
    BuildSearch(t, view);
    BuildExitPointer(t);  // above the controls it keeps clear of
    // The backpack view slides over the HUD; the overview's marks and the home confirmation
    // stay above it.
    BuildBackpackView(t);
    // The overview's marks stand above the controls, which would hide the map's corners.
    GameObject& overview = Fill("MapOverview", t);
    overview.SetActive(false);
    hud.AddComponent<MapOverview>().panel = overview;
    BuildCovers(hud, view);
    auto& keys = hud.AddComponent<RaidKeys>();
    keys.hud = view;
    BuildConfirm(t, keys);
}

// ---- Scene -----------------------------------------------------------------------------

void BuildRaidScene() {
    SetupRaidLayers();
    Physics2D::Install();
    BuildCamera();
    BuildManagers();
    BuildHud();
    // Last: its start finds everything above and places the map.
    GameObject::Create("GameManager").AddComponent<GameManager>();
}

}  // namespace

void SetupRaidLayers() {
    LayerMask::SetLayerName(CHARACTER_LAYER, "Character");
    LayerMask::SetLayerName(BULLET_LAYER, "Bullet");
    LayerMask::SetLayerName(INTERACT_LAYER, "Interact");
    LayerMask::SetLayerName(INTERACTABLE_LAYER, "Interactable");
    LayerMask::SetLayerName(ZONE_LAYER, "Zone");
    const int raid[] = {CHARACTER_LAYER, BULLET_LAYER, INTERACT_LAYER, INTERACTABLE_LAYER,
                        ZONE_LAYER};
    // Start from "nothing meets" for the raid's layers, then allow the pairs that matter.
    for (int a : raid) {
        for (int b = 0; b < 32; ++b)
            Physics2D::IgnoreLayerCollision(a, b, true);
    }
    const std::pair<int, int> meet[] = {{CHARACTER_LAYER, 0},
                                        {CHARACTER_LAYER, CHARACTER_LAYER},
                                        {CHARACTER_LAYER, BULLET_LAYER},
                                        {CHARACTER_LAYER, ZONE_LAYER},
                                        {INTERACT_LAYER, INTERACTABLE_LAYER}};
    for (const auto& [a, b] : meet)
        Physics2D::IgnoreLayerCollision(a, b, false);
}

void RegisterRaid() {
    RegisterRaidTemplates();
    LootBox::RegisterTemplates();  // before the maps, which place boxes by this template
    RegisterBackpackTemplates();
    RegisterRaidMaps();
    SceneManager::Register(RAID_SCENE, BuildRaidScene);
}

}  // namespace Brindor
