// The mining game's templates: effects, items, panels, the money block, the start panel, the
// audio controller and the ten pickaxes. Each function describes one template's screen.
//
// Index: effects; items; belongings panels; shop and trader panels; blocks; controllers and
// pickaxes; registration.
#include <algorithm>
#include <functional>
#include <string>

#include "mining/character/BaseWeapon.h"
#include "mining/model/WeaponModel.h"

#include "mining/scene/MiningRegistration.h"
#include "mining/scene/MiningUi.h"
#include "mining/ui/Effects.h"
#include "mining/ui/MoneyBlock.h"
#include "mining/ui/PackageViews.h"
#include "mining/ui/Sounds.h"
#include "mining/ui/WeaponShop.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace KovaniWorld {

namespace {

using namespace ShellUi;
using namespace MiningUi;

// Supplies the builder functions behind the mining templates and registers them by path. A builder
// receives a bare root object, adds named children and pictures, and in the screen templates puts
// the behaviour component on after the children it works with. Registration has two entry points:
// RegisterMiningTemplates covers the fixed paths, and RegisterWeaponTemplates derives pickaxe
// paths from the weapon table, so it needs a loaded model. Item slots, panel headers and the intro
// panel are shared helpers, so a change to one shows in several panels.
constexpr Vector2 SLOT{128, 128};
constexpr Color TITLE_BAND = Color::Hex(0x8A5A2B);  // earth brown header of mining panels

// ---- Effects ---------------------------------------------------------------------------

void BuildEffectItem(GameObject& root) {
    // Positions count from the root's left edge: the icon covers 4 to 68 and the text 70 to 210,
    // inside a width of 220. A wider icon would run into the amount.
    UI::RectOf(root)->SetSize({220, 72});
    GameObject& icon = Box("Icon", root.transform(), {{0, 0.5f}, {36, 0}, {64, 64}});
    Picture(icon, "").preserveAspect = true;
    GameObject& text = Box("AmountText", root.transform(), {{0, 0.5f}, {140, 0}, {140, 60}});
    Label(text, "+ 1", 36, Color::white(), TextAnchor::MiddleLeft).bold = true;
    DarkOutline(text);
    // Effects are drawn above the controls, so a picture that caught touches could block a stick
    // or button beneath it. The argument true includes inactive children too.
    for (Image* image : root.GetComponentsInChildren<Image>(true))
        image->raycastTarget = false;
    root.AddComponent<EffectItem>();
}

void BuildMoneyEffect(GameObject& root) {
    UI::RectOf(root)->SetSize({220, 60});
    GameObject& coin = Box("Coin", root.transform(), {{0, 0.5f}, {30, 0}, {48, 48}});
    Picture(coin, "UI/Coin").raycastTarget = false;
    GameObject& text = Box("MoneyText", root.transform(), {{0, 0.5f}, {130, 0}, {150, 56}});
    Label(text, "+ 0", 36, Color::white(), TextAnchor::MiddleLeft).bold = true;
    DarkOutline(text);
    root.AddComponent<MoneyEffect>();
}

void BuildBloodEffectItem(GameObject& root) {
    UI::RectOf(root)->SetSize({72, 14});
    Picture(root, "", Color{0.1f, 0.08f, 0.12f, 0.85f}).raycastTarget = false;
    // The fill is 6 smaller than the root both ways, which leaves a dark rim of 3 on every side.
    GameObject& fill = Box("BloodImg", root.transform(), {{0.5f, 0.5f}, {0, 0}, {66, 8}});
    Image& bar = Picture(fill, "UI/White", Color::Hex(0x3CC46A));
    // A filled image is cut off at its fill amount instead of being resized, so the bar can empty
    // sideways without moving: at one half, 33 of its 66 units show.
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    root.AddComponent<BloodEffectItem>();
}

void BuildDamageEffectItem(GameObject& root) {
    UI::RectOf(root)->SetSize({160, 60});
    GameObject& text = Box("DamageText", root.transform(), {{0.5f, 0.5f}, {0, 0}, {160, 60}});
    Label(text, "0", 40, Color::white()).bold = true;
    // Sets its own red outline where the gain effects use DarkOutline, so damage numbers stand
    // apart from gains.
    auto& outline = text.AddComponent<Outline>();
    outline.effectColor = Color::Hex(0xD22B2B);
    outline.effectDistance = {2, -2};
    root.AddComponent<DamageEffectItem>();
}

// ---- Items -----------------------------------------------------------------------------

template <class TItem>
void BuildBelongingItem(GameObject& root) {
    // One slot layout serves both the belongings panel and the shop's list; only the component
    // differs. The registration names the item type, and each type gives a separate builder
    // function.
    ItemSlot(root, SLOT);
    root.AddComponent<TItem>();
}

// A strip item also carries the bright frame that marks the pickaxe in hand.
void BuildDockerItem(GameObject& root) {
    ItemSlot(root, SLOT);
    GameObject& held = Fill("HeldMark", root.transform());
    Picture(held, "UI/Slot/Highlight").raycastTarget = false;
    held.transform().SetSiblingIndex(0);  // under the icon and the count, which stay readable
    // A new slot starts unmarked, so the frame shows only once something switches it on.
    held.SetActive(false);
    root.AddComponent<DockerItem>();
}

// One row of the shop list, itself a button with a smaller sell button inside. The info block
// covers x 10 to 510 and the right block 540 to 800 of the 820 width. Price and Owner lie on the
// same spot in the right block, so only one of them should be active at a time; Owner starts
// hidden and the row opens showing a price.
void BuildWeaponItem(GameObject& root) {
    UI::RectOf(root)->SetSize({820, 130});
    Picture(root, "UI/Slot/Empty");
    root.AddComponent<Button>();
    root.AddComponent<ButtonSound>();
    GameObject& info = Box("InfoBlock", root.transform(), {{0, 0.5f}, {260, 0}, {500, 120}});
    GameObject& icon = Box("WeaponIcon", info.transform(), {{0, 0.5f}, {60, 0}, {108, 108}});
    Picture(icon, "").preserveAspect = true;
    TextBox("WeaponName", info.transform(), {{0, 0.5f}, {320, 22}, {400, 52}}, "", 36, INK,
            TextAnchor::MiddleLeft);
    TextBox("Stats", info.transform(), {{0, 0.5f}, {320, -28}, {400, 40}}, "", 26, INK,
            TextAnchor::MiddleLeft);
    GameObject& right = Box("RightBlock", root.transform(), {{1, 0.5f}, {-150, 0}, {260, 100}});
    GameObject& price = Box("Price", right.transform(), {{0.5f, 0.5f}, {0, 0}, {260, 100}});
    Picture(Box("Coin", price.transform(), {{0, 0.5f}, {40, 0}, {52, 52}}), "UI/Coin");
    TextBox("Text", price.transform(), {{0, 0.5f}, {160, 0}, {170, 60}}, "0", 36,
            Color::Hex(0xB8860B), TextAnchor::MiddleLeft);
    // An owned pickaxe shows the mark over its sell button (the one in hand cannot be sold).
    GameObject& owner = Box("Owner", right.transform(), {{0.5f, 0.5f}, {0, 0}, {240, 110}});
    // Mark and sell button split Owner's height of 110: the mark takes 0 to 52 above the centre
    // and the button 4 to 52 below it, so neither can grow without touching the other.
    GameObject& mark = Box("Mark", owner.transform(), {{0.5f, 0.5f}, {0, 26}, {220, 52}});
    Picture(mark, "UI/Button/Secondary");
    TextBox("Text", mark.transform(), {{0.5f, 0.5f}, {0, 0}, {220, 52}}, "已拥有 ✓", 28,
            Color::white());
    SoundButton(Box("SellBtn", owner.transform(), {{0.5f, 0.5f}, {0, -28}, {220, 48}}), "卖出",
                "UI/Button/Primary", 24);
    owner.SetActive(false);
    root.AddComponent<WeaponItem>();
}

// ---- Belongings panels -----------------------------------------------------------------

void BuildIntroPanel(Transform& parent) {
    // Fills the parent and dims what lies behind the block. Both panels that use it build it after
    // their other children, so it is drawn over them; built earlier, it would appear beneath the
    // lists. It starts hidden.
    GameObject& intro = Fill("IntroPanel", parent);
    Picture(intro, "", Color{0.05f, 0.04f, 0.08f, 0.45f});
    GameObject& block =
        PanelBox("IntroBlock", intro.transform(), {{0.5f, 0.5f}, {0, 0}, {760, 620}});
    GameObject& icon = Box("IconImg", block.transform(), {{0.5f, 1}, {0, -150}, {180, 180}});
    Picture(icon, "").preserveAspect = true;
    TextBox("NameText", block.transform(), {{0.5f, 1}, {0, -290}, {640, 60}}, "", 40, INK).bold =
        true;
    // The name hangs from the block's top edge but this text is placed from the centre, so
    // changing the block's height shifts one against the other. At a height of 620 the name's box
    // ends 10 below the centre, exactly where this one begins.
    TextBox("DescriptionText", block.transform(), {{0.5f, 0.5f}, {0, -80}, {640, 140}}, "", 30, INK,
            TextAnchor::UpperCenter);
    TextBox("PriceText", block.transform(), {{0.5f, 0.5f}, {0, -170}, {640, 44}}, "", 30,
            Color::Hex(0xB8860B))
        .bold = true;
    GameObject& bottom = Box("Bottom", block.transform(), {{0.5f, 0}, {0, 80}, {640, 100}});
    SoundButton(Box("EquipBtn", bottom.transform(), {{0.5f, 0.5f}, {0, 0}, {300, 92}}), "装备",
                "UI/Button/Primary", 36);
    CloseButton("CloseBtn", block.transform());
    intro.AddComponent<IntroPanel>();
    intro.SetActive(false);
}

/// A panel header: a brown band with a title.
void Header(Transform& panel, const std::string& title) {
    GameObject& band = Box("Header", panel, {{0.5f, 1}, {0, -50}, {0, 100}});
    // The band is stretched between the panel's left and right edges, so the width in SetSizeDelta
    // is a difference from the panel's width, not a size: a 1500 panel gets a 1476 band, 12 in
    // from each side. The width of 0 given to Box is replaced here.
    UI::RectOf(band)->SetAnchors({0, 1}, {1, 1});
    UI::RectOf(band)->SetSizeDelta({-24, 88});
    Picture(band, "UI/PanelHeader", TITLE_BAND);
    TextBox("Title", band.transform(), {{0.5f, 0.5f}, {0, 0}, {600, 80}}, title, 44, Color::white())
        .bold = true;
}

void BuildPlayerPackagePanel(GameObject& root) {
    DimmedRoot(root);
    GameObject& right =
        PanelBox("RightPanel", root.transform(), {{0.5f, 0.5f}, {0, -20}, {1500, 860}});
    Header(right.transform(), "背包");
    // Nine slots of 128 with eight gaps of 20 take 1312 of the 1420 width. A tenth column would
    // need 1460 and no longer fit.
    ScrollList("ContentScrollView", right.transform(), {{0.5f, 0.5f}, {0, -50}, {1420, 700}}, SLOT,
               9, 20);
    // Placed on the root, not in the panel, so its position counts from the screen's centre. The
    // panel's top right corner is at (750, 410) and the button covers 664 to 736 by 364 to 436, so
    // it straddles the top edge. Moving or resizing the panel means moving the button as well.
    GameObject& back = Box("BackBtn", root.transform(), {{0.5f, 0.5f}, {700, 400}, {72, 72}});
    SoundButton(back, "", "UI/Button/Close");
    BuildIntroPanel(root.transform());
    root.AddComponent<PlayerPackagePanel>();
}

// ---- Shop and trader panels ------------------------------------------------------------

void BuildWeaponPanel(GameObject& root) {
    DimmedRoot(root);
    GameObject& left =
        PanelBox("LeftPanel", root.transform(), {{0.5f, 0.5f}, {-420, -20}, {940, 880}});
    Header(left.transform(), "镐子商店");
    // The button is attached to the band and moves with it. The band is looked up by the name
    // Header gives it and the result is used directly, so Header has to run on this panel first.
    CloseButton("CloseBtn", *left.transform().Find("Header"));
    ScrollList("WeaponScrollView", left.transform(), {{0.5f, 0.5f}, {0, -50}, {880, 720}},
               {820, 130}, 1, 14);
    GameObject& right =
        PanelBox("RightPanel", root.transform(), {{0.5f, 0.5f}, {520, -20}, {700, 880}});
    Header(right.transform(), "我的物品");
    ScrollList("PackageScrollView", right.transform(), {{0.5f, 0.5f}, {0, -50}, {640, 720}}, SLOT,
               4, 20);
    // Reuses the money block template inside this one. It is pinned by its top left corner 120
    // above the panel's top edge and is 90 high, so it floats 30 clear of the panel. If
    // Instantiate returns null, the panel is built without it.
    GameObject* money = Instantiate("KovaniWorld/UI/MoneyBlock", &right.transform());
    if (money) UI::RectOf(*money)->Set({0, 1}, {0, 1}, {0, 1}, {20, 120}, {330, 90});
    BuildIntroPanel(root.transform());
    root.AddComponent<WeaponPanel>();
}

void BuildSellPanel(GameObject& root) {
    DimmedRoot(root);
    GameObject& panel = PanelBox("Panel", root.transform(), {{0.5f, 0.5f}, {0, 0}, {820, 520}});
    Header(panel.transform(), "矿石商人");
    TextBox("Message", panel.transform(), {{0.5f, 0.5f}, {0, 30}, {700, 160}},
            "把背包里的矿石全部卖给我吧！\n每种矿石按商人的价格收购。", 34, INK);
    TextBox("Total", panel.transform(), {{0.5f, 0.5f}, {0, -70}, {700, 56}}, "", 36, GOLD).bold =
        true;
    // The two buttons are children of the root and are created after the panel, so they are drawn
    // over it. At 170 to either side and 300 wide, they leave a gap of 40 between them.
    SoundButton(Box("SellBtn", root.transform(), {{0.5f, 0.5f}, {-170, -170}, {300, 96}}),
                "全部出售");
    SoundButton(Box("CancelBtn", root.transform(), {{0.5f, 0.5f}, {170, -170}, {300, 96}}), "取消",
                "UI/Button/Secondary");
    root.AddComponent<SellPanel>();
}

void BuildGetMoneyPanel(GameObject& root) {
    DimmedRoot(root);
    GameObject& panel = PanelBox("Panel", root.transform(), {{0.5f, 0.5f}, {0, 0}, {820, 520}});
    // The 100 in the message below is plain text, so a change to the reward has to be made there
    // too.
    Header(panel.transform(), "金币不足");
    TextBox("Message", panel.transform(), {{0.5f, 0.5f}, {0, 30}, {700, 160}},
            "观看一段视频即可获得 100 金币。", 34, INK);
    GameObject& bottom = Box("Bottom", root.transform(), {{0.5f, 0.5f}, {0, -170}, {700, 100}});
    SoundButton(Box("AgreeBtn", bottom.transform(), {{0.5f, 0.5f}, {-170, 0}, {300, 96}}),
                "观看视频");
    SoundButton(Box("CancelBtn", bottom.transform(), {{0.5f, 0.5f}, {170, 0}, {300, 96}}), "取消",
                "UI/Button/Secondary");
    root.AddComponent<GetMoneyPanel>();
}

void BuildMainMenuPanel(GameObject& root) {
    DimmedRoot(root);
    GameObject& panel = PanelBox("Panel", root.transform(), {{0.5f, 0.5f}, {0, 0}, {900, 560}});
    Header(panel.transform(), "柯瓦尼挖矿");
    TextBox("Message", panel.transform(), {{0.5f, 0.5f}, {0, 40}, {760, 160}},
            "挖开矿洞，收集矿石，换一把更好的镐子！", 34, INK);
    // Like the trader's buttons, this one hangs on the root and is created after the panel so that
    // it shows on top. It covers 110 to 210 below the centre, inside the panel's lower edge at
    // 280.
    SoundButton(Box("StartBtn", root.transform(), {{0.5f, 0.5f}, {0, -160}, {360, 100}}),
                "开始挖矿", "UI/Button/Primary", 40);
    root.AddComponent<MainMenuPanel>();
}

// ---- Blocks ----------------------------------------------------------------------------

void BuildMoneyBlock(GameObject& root) {
    UI::RectOf(root)->SetSize({330, 90});
    Picture(root, "UI/MoneyBar");
    Picture(Box("Coin", root.transform(), {{0, 0.5f}, {48, 0}, {60, 60}}), "UI/Coin")
        .raycastTarget = false;
    Text& money = TextBox("MoneyText", root.transform(), {{0, 0.5f}, {170, 0}, {170, 64}}, "0", 40,
                          GOLD, TextAnchor::MiddleLeft);
    money.bold = true;
    // Big sums shrink to fit on one line instead of wrapping.
    money.wrap = false;
    money.bestFit = true;
    money.bestFitMinSize = 24;
    // Equal to the normal size, so short sums keep 40 and only long ones shrink, down to 24.
    money.bestFitMaxSize = 40;
    DarkOutline(money.gameObject());
    SoundButton(Box("AddMoneyBtn", root.transform(), {{1, 0.5f}, {-40, 0}, {64, 64}}), "",
                "UI/Button/AddMoney");
    root.AddComponent<MoneyBlock>();
}

// ---- Controllers and pickaxes ----------------------------------------------------------

void BuildAudioController(GameObject& root) {
    // The source is created first because the controller keeps a pointer to it. Both sit on the
    // same object, so they go away together.
    auto& music = root.AddComponent<AudioSource>();
    music.loop = true;
    root.AddComponent<AudioController>().bgmAS = &music;
}

/// The picture of a pickaxe in hand: its icon's name under "KovaniWorld/Pickaxe/".
std::string PickaxeSpritePath(const WeaponInfo& row) {
    // Keeps only what follows the last slash: an IconPath of "Icons/Tools/Pick" gives
    // "KovaniWorld/Pickaxe/Pick". A path with no slash is used whole.
    const size_t slash = row.IconPath.find_last_of('/');
    return "KovaniWorld/Pickaxe/" +
           (slash == std::string::npos ? row.IconPath : row.IconPath.substr(slash + 1));
}

void AddPickaxeSprite(GameObject& root, const std::string& spritePath) {
    // The head points along +x, so a rotation of atan2(dir) points it where the stick does.
    GameObject& sprite = GameObject::Create("Sprite", &root.transform());
    // The picture sits 0.35 along +x from the root, so turning the root swings it around the hand
    // instead of spinning it on the spot.
    sprite.transform().SetLocalPosition({0.35f, 0, 0});
    auto& renderer = sprite.AddComponent<SpriteRenderer>();
    renderer.sprite = Resources::Load<Sprite>(spritePath);
    // Two above the digger's body at 10, so the pickaxe is drawn in front of it.
    renderer.sortingOrder = 12;
}

// Returns a builder for a pickaxe that has its own class. The path is captured by value because
// the builder outlives this call; a reference would be left pointing at a dead parameter.
template <class TPickaxe>
std::function<void(GameObject&)> PickaxeBuilder(std::string spritePath) {
    return [spritePath](GameObject& root) {
        root.AddComponent<TPickaxe>();
        AddPickaxeSprite(root, spritePath);
    };
}

// The counterpart for table rows without a class of their own: one shared class is told which row
// to use by its id. UseRow runs as soon as the component is added, before the picture is attached.
std::function<void(GameObject&)> TablePickaxeBuilder(std::string weaponId, std::string spritePath) {
    return [weaponId, spritePath](GameObject& root) {
        root.AddComponent<TablePickaxe>().UseRow(weaponId);
        AddPickaxeSprite(root, spritePath);
    };
}

using PickaxeFactory = std::function<void(GameObject&)> (*)(std::string);
// Pairs a row's id with the function that makes its builder. A plain function pointer lets the
// table below be constexpr, which a std::function member would prevent.
struct PickaxeKind {
    const char* weaponId;
    PickaxeFactory factory;
};
// Lists the pickaxes that have their own class. A new class needs a line here; without one, its
// table row is registered as a TablePickaxe instead.
constexpr PickaxeKind PICKAXES[] = {
    {WoodWeapon::WEAPON_ID, &PickaxeBuilder<WoodWeapon>},
    {StoneWeapon::WEAPON_ID, &PickaxeBuilder<StoneWeapon>},
    {BronzeWeapon::WEAPON_ID, &PickaxeBuilder<BronzeWeapon>},
    {IronWeapon::WEAPON_ID, &PickaxeBuilder<IronWeapon>},
    {GoldWeapon::WEAPON_ID, &PickaxeBuilder<GoldWeapon>},
    {EmeraldWeapon::WEAPON_ID, &PickaxeBuilder<EmeraldWeapon>},
    {RubyWeapon::WEAPON_ID, &PickaxeBuilder<RubyWeapon>},
    {DiamondWeapon::WEAPON_ID, &PickaxeBuilder<DiamondWeapon>},
    {LowerWorldAlloyWeapon::WEAPON_ID, &PickaxeBuilder<LowerWorldAlloyWeapon>},
    {ObsidianWeapon::WEAPON_ID, &PickaxeBuilder<ObsidianWeapon>},
};

}  // namespace

// Works in two passes: first the rows that have their own class, then the remaining rows of the
// table as TablePickaxe. The classes go first so that they claim their names; a table row sharing
// a name with one of them is then skipped.
void RegisterWeaponTemplates(const WeaponModel& weapons) {
    for (const PickaxeKind& kind : PICKAXES) {
        // A class whose id is not in the table gets no template, and the test also ensures that
        // the row used below exists.
        if (!weapons.HasWeapon(kind.weaponId)) continue;
        const WeaponInfo* row = weapons.GetWeaponInfoFromUuid(kind.weaponId);
        Templates::Register("KovaniWorld/Weapon/" + row->WeaponName,
                            kind.factory(PickaxeSpritePath(*row)));
    }
    // Tells whether a row was dealt with in the first pass. The std::string on the left makes this
    // a comparison of text, not of pointers.
    auto named = [](const std::string& uuid) {
        return std::any_of(std::begin(PICKAXES), std::end(PICKAXES),
                           [&](const PickaxeKind& kind) { return uuid == kind.weaponId; });
    };
    for (const WeaponInfo& row : weapons.WeaponInfos()) {
        if (named(row.UUID)) continue;
        // A later row of the same name would otherwise replace an earlier row's pickaxe.
        if (Templates::Find("KovaniWorld/Weapon/" + row.WeaponName)) continue;
        // Names come from the table, so renaming a row renames its template. When the scene is
        // built again, the names from the earlier call are found and these rows keep their first
        // registration, while the first pass registers its pickaxes anew.
        Templates::Register("KovaniWorld/Weapon/" + row.WeaponName,
                            TablePickaxeBuilder(row.UUID, PickaxeSpritePath(row)));
    }
}

void RegisterMiningTemplates() {
    // Where the class that uses a template has a constant for its path, that constant is used
    // here, so both sides stay in step. Paths written out as text have to be changed wherever they
    // are used.
    UiTemplate::Register(EffectLayer::ITEM_EFFECT_PATH, BuildEffectItem);
    UiTemplate::Register(EffectLayer::BLOOD_EFFECT_PATH, BuildBloodEffectItem);
    UiTemplate::Register(EffectLayer::DAMAGE_EFFECT_PATH, BuildDamageEffectItem);
    UiTemplate::Register(MoneyBlock::MONEY_EFFECT_PATH, BuildMoneyEffect);
    UiTemplate::Register(DockerView::DOCKER_ITEM_PATH, BuildDockerItem);
    UiTemplate::Register(PlayerPackagePanel::PROPITEM_PATH, BuildBelongingItem<PackageItem>);
    UiTemplate::Register(WeaponPanel::PACKAGE_ITEM_PATH,
                         BuildBelongingItem<PackageItemFromWeaponPanel>);
    UiTemplate::Register(WeaponPanel::WEAPON_ITEM_PATH, BuildWeaponItem);
    UiTemplate::Register("KovaniWorld/UI/PlayerPackagePanel", BuildPlayerPackagePanel);
    UiTemplate::Register("KovaniWorld/UI/WeaponPanel/NpcWeaponPanel", BuildWeaponPanel);
    UiTemplate::Register("KovaniWorld/UI/NpcSellPanel", BuildSellPanel);
    UiTemplate::Register(WeaponPanel::GET_MONEY_PANEL_PATH, BuildGetMoneyPanel);
    UiTemplate::Register("KovaniWorld/UI/MainMenuPanel", BuildMainMenuPanel);
    UiTemplate::Register("KovaniWorld/UI/MoneyBlock", BuildMoneyBlock);
    // Uses the plain registry, as the pickaxes do, because the audio controller has no screen
    // layout.
    Templates::Register(AudioController::TEMPLATE_PATH, BuildAudioController);
}

}  // namespace KovaniWorld
