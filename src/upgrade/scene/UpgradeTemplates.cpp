// The weapon-upgrade game's templates: the dropped item, the damage number, the two slots
// and the store's option button. Each function describes one template.
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/ShellUi.h"
#include "upgrade/BackpackSlotUI.h"
#include "upgrade/HitFx.h"
#include "upgrade/ItemPickup.h"
#include "upgrade/StoreCard.h"
#include "upgrade/scene/UpgradeRegistration.h"

namespace WeaponUpgrade {
namespace {

using namespace ShellUi;

// The list cells in UpgradeScreen.cpp have the same size; a slot larger than its cell would run
// into its neighbours.
constexpr Vector2 SLOT{112, 112};
// Must match CARD in BuildStore, the cell this card is laid out in.
constexpr Vector2 STORE_CARD{880, 150};

void BuildPickup(GameObject& root) {
    root.layer = PICKUP_LAYER;
    GameObject& icon = GameObject::Create("Icon", &root.transform());
    // The picture is raised by 0.35, the same as the collider's offset below, so the pickup circle
    // stays centred on what the player sees. Move both or neither.
    icon.transform().SetLocalPosition({0, 0.35f, 0});
    icon.transform().SetLocalScale({0.45f, 0.45f, 1});
    auto& renderer = icon.AddComponent<SpriteRenderer>();
    renderer.sortingOrder = 15;
    auto& area = root.AddComponent<CircleCollider2D>();
    // A trigger reports overlaps without blocking, so the item does not stand in anyone's way.
    area.isTrigger = true;
    area.radius = 0.4f;
    area.offset = {0, 0.35f};
    root.AddComponent<ItemPickup>().icon = &renderer;
}

void BuildHitFx(GameObject& root) {
    UI::RectOf(root)->SetSize({400, 90});
    // The text sits on the root itself. With wrapping off, a long number stays on one line and
    // runs past the 400 width if it has to.
    Text& text = Label(root, "-0", 56, Color::Hex(0xFFF1C9));
    text.bold = true;
    text.raycastTarget = false;
    text.wrap = false;
    auto& outline = root.AddComponent<Outline>();
    outline.effectColor = Color::Hex(0xB3261E);
    outline.effectDistance = {4, -4};
    root.AddComponent<HitFx>();
}

/// A slot: frame, "IconImg", "CountText" and the highlight "Outline", tapped as a button.
void BuildSlot(GameObject& root) {
    UI::RectOf(root)->SetSize(SLOT);
    Picture(root, "UI/Slot/Normal");
    root.AddComponent<Button>();
    GameObject& frame =
        Box("Outline", root.transform(), {{0.5f, 0.5f}, {0, 0}, SLOT + Vector2{12, 12}});
    // The ring is 124 wide, 6 beyond the slot on each side, which still fits the quick bar's gap
    // of 8 without touching the next slot.
    Image& ring = Picture(frame, "UI/Slot/Highlight");
    // The ring, icon and count all let presses through, so a tap anywhere on the slot reaches the
    // button on the root.
    ring.raycastTarget = false;
    frame.SetActive(false);
    // 112 * 0.74 is about 83, raised by 4.
    GameObject& icon = Box("IconImg", root.transform(), {{0.5f, 0.5f}, {0, 4}, SLOT * 0.74f});
    Image& picture = Picture(icon, "");
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // Wide enough for "12.35万" at full size; longer counts shrink rather than wrap.
    GameObject& count = Box("CountText", root.transform(), {{1, 0}, {-56, 16}, {104, 32}});
    // Centred 56 from the right edge and 104 wide, the count keeps 4 clear on both sides of the
    // slot. Its size may only drop from 24 to 21.
    Text& label = Label(count, "", 24, Color::white(), TextAnchor::LowerRight);
    label.raycastTarget = false;
    label.wrap = false;
    label.bestFit = true;
    label.bestFitMinSize = 21;
    label.bestFitMaxSize = 24;
    DarkOutline(count);
    root.AddComponent<BackpackSlotUI>();
}

/// A one-line text of a card: it shrinks to fit rather than break (a name never splits).
Text& CardText(const char* name, Transform& card, Spot spot, float size, Color colour,
               TextAnchor anchor = TextAnchor::MiddleLeft) {
    Text& text = Label(Box(name, card, spot), "", size, colour, anchor);
    text.raycastTarget = false;
    text.wrap = false;
    text.bestFit = true;
    // The floor is never above the full size: 26 may shrink to 18, while a size of 12 would stay
    // at 12.
    text.bestFitMinSize = std::min(size, 18.0f);
    text.bestFitMaxSize = size;
    return text;
}

/// A store card (StoreCard.h): icon, name, stats and ratio, a row of costs; at the right the
/// marks and the 装备 offer.
void BuildStoreButton(GameObject& root) {
    UI::RectOf(root)->SetSize(STORE_CARD);
    Picture(root, "UI/Panel");  // light, so the affordable tint and dark texts read well
    root.AddComponent<Button>();
    Transform& t = root.transform();
    GameObject& icon = Box("IconImg", t, {{0, 0.5f}, {75, 0}, {110, 110}});
    Image& picture = Picture(icon, "");
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // The columns are placed by hand from the left edge: icon 20 to 130, name and stats 140 to
    // 440, ratio 450 to 570.
    CardText("NameText", t, {{0, 0.5f}, {290, 42}, {300, 50}}, 34, INK).bold = true;
    CardText("StatsText", t, {{0, 0.5f}, {290, 0}, {300, 38}}, 26, INK);
    CardText("RatioText", t, {{0, 0.5f}, {510, 0}, {120, 44}}, 32, INK).bold = true;
    // The row runs from 140 to 740, stopping 4 short of the equip button, which begins at 744.
    GameObject& row = Box("CostRow", t, {{0, 0.5f}, {440, -45}, {600, 48}});
    for (int i = 0; i < StoreOptionButton::COST_SLOTS; ++i) {
        // One slot every 150, each 146 wide: the first spans 2 to 148, the second 152 to 298. The
        // 600-wide row holds four, so a larger COST_SLOTS needs a new layout.
        GameObject& cost = Box("Cost" + std::to_string(i), row.transform(),
                               {{0, 0.5f}, {75.0f + 150.0f * static_cast<float>(i), 0}, {146, 48}});
        GameObject& mark = Box("Icon", cost.transform(), {{0, 0.5f}, {22, 0}, {42, 42}});
        Image& glyph = Picture(mark, "");
        glyph.preserveAspect = true;
        glyph.raycastTarget = false;
        CardText("Count", cost.transform(), {{0, 0.5f}, {97, 0}, {104, 40}}, 26, INK)
            .bestFitMinSize = 20;
    }
    CardText("MarkText", t, {{1, 0.5f}, {-30, 45}, {50, 50}}, 40, Color::Hex(0x1E8E3E),
             TextAnchor::MiddleCenter)
        .bold = true;
    Text& best = CardText("BestText", t, {{1, 0.5f}, {-100, 45}, {84, 40}}, 26,
                          Color::Hex(0xB8620B), TextAnchor::MiddleCenter);
    best.bold = true;
    // The other card texts start empty; this wording is fixed, so it is set once here.
    best.text = StoreOptionButton::BEST_MARK;
    CardText("OwnedText", t, {{1, 0.5f}, {-72, 0}, {132, 36}}, 24, Color::Hex(0x6E4626),
             TextAnchor::MiddleRight);
    // A button inside a button: it lies in front of the card, so a press on it goes to the offer
    // and not to the card.
    Button& equip = PushButton(Box("EquipBtn", t, {{1, 0.5f}, {-72, -42}, {128, 58}}),
                               "UI/Button/Primary", "装备", 26);
    // A new card starts without the offer.
    equip.gameObject().SetActive(false);
    root.AddComponent<StoreOptionButton>();
}

}  // namespace

// Must run before BuildUpgradeScreen, which looks up the slot and card templates by these paths.
void RegisterUpgradeTemplates() {
    Templates::Register(ItemPickup::TEMPLATE_PATH, BuildPickup);
    // The UI builders start by sizing the root's RectTransform, so they go through UiTemplate; the
    // pickup is a world object and uses the plain registry.
    UiTemplate::Register(HIT_FX_PATH, BuildHitFx);
    // The quick bar and the backpack share one builder under two paths, so a change to BuildSlot
    // shows in both.
    UiTemplate::Register(QUICK_SLOT_PATH, BuildSlot);
    UiTemplate::Register(BACKPACK_SLOT_PATH, BuildSlot);
    UiTemplate::Register(STORE_BUTTON_PATH, BuildStoreButton);
}

}  // namespace WeaponUpgrade
