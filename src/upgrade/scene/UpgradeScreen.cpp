// The weapon-upgrade screen: the stage behind the HUD (holding it swings), the HUD with its
// texts and buttons, the move and aim sticks, the quick bar, and the store, info, backpack
// and item panels, which start hidden. One canvas scaled from the 1920x1080 reference.
//
// Index: builders (scroll list, button, panel); HUD; sticks; quick bar; store; info;
// backpack and item panels; the screen.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/GameJoysticks.h"
#include "shell/KeyPrompt.h"
#include "shell/ShellUi.h"
#include "upgrade/BackpackItemOptionUI.h"
#include "upgrade/BackpackUI.h"
#include "upgrade/BackpackView.h"
#include "upgrade/DesktopControls.h"
#include "upgrade/HUDView.h"
#include "upgrade/InfoView.h"
#include "upgrade/MedalPanel.h"
#include "upgrade/StoreView.h"
#include "upgrade/UIManager.h"
#include "upgrade/scene/UpgradeRegistration.h"

namespace WeaponUpgrade {
namespace {

using namespace ShellUi;

constexpr Color HEADER = Color::Hex(0x7A3FB0);  // the crafting game's violet
// Cell size for both the quick bar and the backpack list. UpgradeTemplates.cpp sizes the slot
// itself from its own constant of the same value, so change the two together.
constexpr Vector2 SLOT{112, 112};

// ---- Builders ----------------------------------------------------------------------------

Button& HudButton(const char* name, Transform& parent, Spot spot, const std::string& caption,
                  const char* sprite = "UI/Button/Primary", float fontSize = 32) {
    return PushButton(Box(name, parent, spot), sprite, caption, fontSize);
}

/// A panel with a violet header, hidden until shown.
GameObject& Panel(const char* name, Transform& parent, Spot spot, const std::string& title) {
    // The panel is returned still active. BuildStore and BuildInfo switch it off as their last
    // step, and BuildBackpack switches off the root around it.
    GameObject& panel = Box(name, parent, spot);
    Picture(panel, "UI/Panel");
    GameObject& band = Box("Header", panel.transform(), {{0.5f, 1}, {0, -48}, {0, 88}});
    // Anchored to both ends of the top edge, the band follows the panel's width, and the size
    // delta counts from that width: -24 gives 976 on the 1000-wide store panel. These two calls
    // replace the anchor and size given in the Spot; its -48 offset stays.
    UI::RectOf(band)->SetAnchors({0, 1}, {1, 1});
    UI::RectOf(band)->SetSizeDelta({-24, 80});
    Picture(band, "UI/PanelHeader", HEADER);
    Label(Box("Title", band.transform(), {{0.5f, 0.5f}, {0, 0}, {600, 70}}), title, 40,
          Color::white())
        .bold = true;
    return panel;
}

// The -48 offset is the header band's own, so on a Panel the button sits level with the title.
// Call it after the header is built, so that it is drawn over the band.
Button& CloseButton(Transform& panel) {
    return PushButton(Box("closeBtn", panel, {{1, 1}, {-44, -48}, {72, 72}}), "UI/Button/Close",
                      "");
}

Text& HudText(const char* name, Transform& parent, Spot spot, float fontSize, Color colour) {
    GameObject& object = Box(name, parent, spot);
    Text& text = Label(object, "", fontSize, colour, TextAnchor::MiddleLeft);
    text.bold = true;
    // A press on the text passes through to whatever lies behind it.
    text.raycastTarget = false;
    DarkOutline(object);
    return text;
}

// ---- HUD ---------------------------------------------------------------------------------

void BuildSticks(Transform& hud) {
    GameObject& move = Box("MoveJoystick", hud, {{0, 0}, {240, 230}, {300, 300}});
    Picture(move, "UI/Joystick/Ring");
    GameObject& knob = Box("Handle", move.transform(), {{0.5f, 0.5f}, {0, 0}, {130, 130}});
    // The knob takes no raycasts, so a press on it lands on the ring, which carries the stick
    // component.
    Picture(knob, "UI/Joystick/Knob").raycastTarget = false;
    auto& moveStick = move.AddComponent<FixedJoystick>();
    moveStick.handle = UI::RectOf(knob);
    moveStick.joystickRadius = 110;

    // The mirror image of the move stick: 240 in from the right edge instead of the left, at the
    // same height.
    GameObject& aim = Box("AimJoystick", hud, {{1, 0}, {-240, 230}, {300, 300}});
    Picture(aim, "UI/Joystick/Ring");
    GameObject& aimKnob = Box("Handle", aim.transform(), {{0.5f, 0.5f}, {0, 0}, {130, 130}});
    Picture(aimKnob, "UI/Joystick/Knob").raycastTarget = false;
    // A child of the knob, so the icon travels with it. It starts with no sprite, and the stick
    // gets the pointer below.
    GameObject& icon = Box("WeaponIcon", aimKnob.transform(), {{0.5f, 0.5f}, {0, 0}, {92, 92}});
    Image& weaponIcon = Picture(icon, "");
    weaponIcon.preserveAspect = true;
    weaponIcon.raycastTarget = false;
    auto& aimStick = aim.AddComponent<DynamicJoystick>();
    aimStick.handle = UI::RectOf(aimKnob);
    aimStick.background = UI::RectOf(aim);
    aimStick.weaponIcon = &weaponIcon;
    aimStick.joystickRadius = 110;
}

/// An arrow at one end of the quick bar, shown while entries lie beyond that end.
GameObject& ScrollCue(const char* name, Transform& bar, float anchorX, const char* arrow) {
    GameObject& cue = Box(name, bar, {{anchorX, 0.5f}, {0, 0}, {40, 80}});
    // Presses on the arrow go through to the slot beneath it.
    Picture(cue, "UI/Button/Primary").raycastTarget = false;
    Label(Fill("Text", cue.transform()), arrow, 26, INK).raycastTarget = false;
    // Both arrows start hidden; BackpackUI receives the pointers to them.
    cue.SetActive(false);
    return cue;
}

void BuildQuickBar(Transform& hud) {
    constexpr float SPACING = 8;
    // Eight slots and their seven gaps take 8 * 112 + 7 * 8 = 952 of the 980 width; a ninth would
    // need 1072, so from there on the bar has to scroll.
    Transform& content =
        ScrollList("QuickBar", hud, {{0.5f, 0}, {-40, 90}, {980, 140}}, SLOT, 0, SPACING, 10);
    // ScrollList returns the innermost object: content, then the viewport above it, then the list
    // that holds the ScrollRect. This line and the viewport below rely on that depth.
    GameObject& bar = content.parent()->parent()->gameObject();
    bar.GetComponent<ScrollRect>()->scrollSensitivity = SLOT.x + SPACING;  // a slot a notch
    // A child of the bar and not of the content, so it neither scrolls nor gets clipped. Centred
    // 80 past the right edge and 130 wide, it starts 15 clear of the bar.
    Button& show = HudButton("showBackpackBtn", bar.transform(), {{1, 0.5f}, {80, 0}, {130, 120}},
                             "背包\n(Tab)", "UI/Button/Secondary", 28);
    // The prompt gets the bare caption and a line break, the same two-line form as the caption
    // above.
    KeyPrompt::AddToButton(show, GameKeys::Crafting, "backpack", "背包", "\n");
    auto& quickBar = bar.AddComponent<BackpackUI>();
    quickBar.itemParent = &content;
    // Looked up while the screen is being built, so RegisterUpgradeTemplates must have run before.
    quickBar.itemSlotPrefab = Templates::Find(QUICK_SLOT_PATH);
    quickBar.showBackpackBtn = &show;
    quickBar.viewport = UI::RectOf(content.parent()->gameObject());
    // The distance from one slot's left edge to the next, 112 + 8 = 120, the same as the wheel
    // step. Both follow from SLOT and SPACING.
    quickBar.slotPitch = SLOT.x + SPACING;
    quickBar.moreLeftCue = &ScrollCue("MoreLeft", bar.transform(), 0, "◀");
    quickBar.moreRightCue = &ScrollCue("MoreRight", bar.transform(), 1, "▶");
}

void BuildHud(Transform& canvas) {
    GameObject& hud = Box("HUDView", canvas, {});
    // The empty Spot gives no useful size; stretched over the canvas, the HUD's corners are the
    // screen's corners, which the anchors below count from.
    UI::RectOf(hud)->StretchToParent();
    Transform& t = hud.transform();
    auto& view = hud.AddComponent<HUDView>();
    GameObject& stats = Box("Stats", t, {{0, 1}, {300, -75}, {540, 130}});
    Picture(stats, "UI/MoneyBar").raycastTarget = false;
    // Two rows, 32 above and below the bar's middle. Each is 60 high, so they leave a gap of 4 and
    // stay within the bar's 130.
    view.damageText = &HudText("damageText", stats.transform(), {{0, 0.5f}, {270, 32}, {480, 60}},
                               40, Color::Hex(0xFFE08A));
    view.moneyText =
        &HudText("moneyText", stats.transform(), {{0, 0.5f}, {270, -32}, {480, 60}}, 36, GOLD);
    // On the money row, centred 30 past the bar's right end, so it overlaps the bar by 2.
    view.addMoneyBtn =
        &PushButton(Box("addMoneyBtn", stats.transform(), {{1, 0.5f}, {30, -32}, {64, 64}}),
                    "UI/Button/AddMoney", "");
    // The three top buttons are spaced by hand. Measured from the right edge they span 600 to 400,
    // 390 to 190 and 180 to 20, so widening one means moving its neighbours.
    view.storeBtn = &HudButton("storeBtn", t, {{1, 1}, {-500, -80}, {200, 100}}, "商店 (S)");
    view.showInfoBtn = &HudButton("showInfoBtn", t, {{1, 1}, {-290, -80}, {200, 100}}, "信息 (I)",
                                  "UI/Button/Secondary");
    KeyPrompt::AddToButton(*view.storeBtn, GameKeys::Crafting, "store", "商店");
    KeyPrompt::AddToButton(*view.showInfoBtn, GameKeys::Crafting, "info", "信息");
    view.backHomeBtn = &HudButton("backHomeBtn", t, {{1, 1}, {-100, -80}, {160, 100}}, "主页",
                                  "UI/Button/Secondary");
    view.jumpBtn =
        &HudButton("jumpBtn", t, {{1, 0}, {-560, 300}, {170, 170}}, "跳", "UI/Button/Primary", 48);
    // Beside 跳, low with the other controls: nothing of the HUD reaches into the stage.
    view.autoAttackBtn = &HudButton("autoAttackBtn", t, {{1, 0}, {-770, 300}, {170, 120}},
                                    HUDView::AUTO_OFF, "UI/Button/Secondary", 28);
    BuildSticks(t);
    BuildQuickBar(t);
}

// ---- Panels --------------------------------------------------------------------------------

void BuildStore(Transform& canvas) {
    // Must match STORE_CARD in UpgradeTemplates.cpp, which sizes the card placed in these cells.
    constexpr Vector2 CARD{880, 150};
    constexpr float SPACING = 10;
    GameObject& panel = Panel("StoreView", canvas, {{0.5f, 0.5f}, {0, 0}, {1000, 900}}, "商店");
    // Five cards need 5 * 150 + 4 * 10 = 790, more than the 760 height, so the fifth is already
    // cut off until the list is scrolled.
    Transform& content = ScrollList("OptionList", panel.transform(),
                                    {{0.5f, 0.5f}, {0, -50}, {940, 760}}, CARD, 1, SPACING, 10);
    // A wheel notch moves the list one card.
    content.parent()->parent()->gameObject().GetComponent<ScrollRect>()->scrollSensitivity =
        CARD.y + SPACING;
    auto& store = panel.AddComponent<StoreView>();
    store.closeBtn = &CloseButton(panel.transform());
    store.buttonParent = &content;
    store.buttonPrefab = Templates::Find(STORE_BUTTON_PATH);
    panel.SetActive(false);
}

/// The medal button under the bonuses, and the question it asks first (over the panel).
void BuildMedal(Transform& info) {
    // Made with an empty caption; its text is added next, filling the button and letting presses
    // through to it.
    HudButton("MedalBtn", info, {{0.5f, 0}, {0, 130}, {680, 150}}, "", "UI/Button/Primary", 28);
    if (Transform* button = info.Find("MedalBtn"))
        Label(Fill("Text", *button), "", 28, Color::white()).raycastTarget = false;
    // At 740 by 680 it covers the 760 by 700 panel but for a margin of 10 on each side.
    GameObject& box = Box("MedalConfirm", info, {{0.5f, 0.5f}, {0, 0}, {740, 680}});
    Picture(box, "UI/Panel");
    Label(Box("Question", box.transform(), {{0.5f, 0.5f}, {0, 90}, {660, 320}}), "", 32, INK)
        .raycastTarget = false;
    HudButton("YesBtn", box.transform(), {{0.5f, 0}, {-150, 110}, {240, 110}}, "确定");
    HudButton("NoBtn", box.transform(), {{0.5f, 0}, {150, 110}, {240, 110}}, "取消",
              "UI/Button/Secondary");
    // Unlike the other views here, MedalPanel is handed no pointers to its parts, so check it
    // before renaming the objects above.
    info.gameObject().AddComponent<MedalPanel>();
}

void BuildInfo(Transform& canvas) {
    GameObject& panel = Panel("InfoView", canvas, {{0.5f, 0.5f}, {0, 0}, {760, 700}}, "加成信息");
    Transform& t = panel.transform();
    auto& info = panel.AddComponent<InfoView>();
    // Returning a reference is sound because the text belongs to its object in the panel, not to
    // the lambda, so the addresses stored below stay good after the call.
    const auto line = [&](const char* name, float y) -> Text& {
        Text& text = Label(Box(name, t, {{0.5f, 0.5f}, {0, y}, {560, 64}}), "", 38, INK,
                           TextAnchor::MiddleLeft);
        text.raycastTarget = false;
        return text;
    };
    info.attackBounsText = &line("attackBounsText", 160);
    info.timeGainText = &line("timeGainText", 80);
    info.medalBonusText = &line("medalBonusText", 0);
    info.closeBtn = &CloseButton(t);
    // After the bonus lines and the close button, so that the question is drawn over them.
    BuildMedal(t);
    panel.SetActive(false);
}

void BuildItemPanel(Transform& parent) {
    // Hung on the backpack panel's left edge, so it moves along with it. Centred 300 to the left
    // and 520 wide, it leaves a gap of 40.
    GameObject& panel = Box("BackpackItemOptionUI", parent, {{0, 0.5f}, {-300, 0}, {520, 620}});
    Picture(panel, "UI/Panel");
    Transform& t = panel.transform();
    auto& options = panel.AddComponent<BackpackItemOptionUI>();
    GameObject& icon = Box("icon", t, {{0.5f, 1}, {0, -150}, {180, 180}});
    Image& picture = Picture(icon, "");
    picture.preserveAspect = true;
    options.icon = &picture;
    options.nameText = &Label(Box("nameText", t, {{0.5f, 1}, {0, -280}, {460, 60}}), "", 40, INK);
    options.nameText->bold = true;
    options.infoText = &Label(Box("infoText", t, {{0.5f, 0.5f}, {0, -40}, {460, 60}}), "", 32, INK);
    options.equipBtn = &HudButton("equipBtn", t, {{0.5f, 0}, {-120, 90}, {200, 90}}, "装备");
    options.discardBtn = &HudButton("discardBtn", t, {{0.5f, 0}, {120, 90}, {200, 90}}, "丢弃",
                                    "UI/Button/Secondary");
    options.closeBtn = &CloseButton(t);
    // Over the buttons, the question before a weapon is dropped.
    GameObject& question = Box("ConfirmDrop", t, {{0.5f, 0}, {0, 150}, {500, 290}});
    // The box spans 5 to 295 above the panel's bottom and the buttons 45 to 135, so it hides both.
    // It must be created after them to lie on top.
    Picture(question, "UI/Panel");
    options.confirmDrop = &question;
    options.confirmText = &Label(
        Box("confirmText", question.transform(), {{0.5f, 1}, {0, -80}, {460, 120}}), "", 32, INK);
    options.confirmBtn = &HudButton("confirmBtn", question.transform(),
                                    {{0.5f, 0}, {-115, 70}, {210, 90}}, "确定丢弃");
    options.cancelBtn =
        &HudButton("cancelBtn", question.transform(), {{0.5f, 0}, {115, 70}, {210, 90}}, "取消",
                   "UI/Button/Secondary");
    // Switched off on its own, so that showing the item panel does not bring the question up with
    // it.
    question.SetActive(false);
    // Off separately from the backpack root, so opening the backpack does not open this panel too.
    panel.SetActive(false);
}

void BuildBackpack(Transform& canvas) {
    GameObject& root = Box("BackpackView", canvas, {});
    UI::RectOf(root)->StretchToParent();
    GameObject& panel =
        Panel("viewRect", root.transform(), {{1, 0.5f}, {-760, 0}, {720, 960}}, "背包");
    RectTransform& rect = *UI::RectOf(panel);
    // With the pivot on the left edge, -760 places that edge and not the centre: the 720-wide
    // panel ends 40 short of the screen's right side. The position is set again after the pivot
    // for that reason.
    rect.SetPivot({0, 0.5f});
    rect.SetAnchoredPosition({-760, 0});
    // Five columns take 5 * 112 + 4 * 12 = 608 of the 660 width; a sixth would need 732.
    Transform& content = ScrollList("SlotList", panel.transform(),
                                    {{0.5f, 0.5f}, {0, -50}, {660, 820}}, SLOT, 5, 12, 10);
    // The view sits on the full-screen root and gets the panel as viewRect, so the panel can move
    // while the root stays put.
    auto& view = root.AddComponent<BackpackView>();
    view.viewRect = &rect;
    view.backpackRoot = &content;
    view.backpackSlotPrefab = Templates::Find(BACKPACK_SLOT_PATH);
    view.closeBtn = &CloseButton(panel.transform());
    BuildItemPanel(panel.transform());
    // Switching off the root hides the panel and all its children at once.
    root.SetActive(false);
}

}  // namespace

void BuildUpgradeScreen() {
    Canvas& canvas = UI::CreateCanvas("UpgradeCanvas", 10);
    Transform& t = canvas.transform();
    // First child of the canvas, so everything built later lies in front and gets presses first;
    // the stage receives what they leave.
    GameObject& stage = Box("AttackArea", t, {});
    UI::RectOf(stage)->StretchToParent();
    // Invisible, but needed: without a graphic there is nothing for a press to hit.
    Picture(stage, "", Color::clear());
    stage.AddComponent<AttackArea>();
    // Build order is drawing order: the store, info and backpack panels come after the HUD and
    // cover it when shown.
    BuildHud(t);
    BuildStore(t);
    BuildInfo(t);
    BuildBackpack(t);
    // Added last, when the HUD and all the panels already exist.
    canvas.gameObject().AddComponent<UIManager>();
}

}  // namespace WeaponUpgrade
