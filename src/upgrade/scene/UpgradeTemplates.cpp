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
#include "upgrade/StoreView.h"
#include "upgrade/scene/UpgradeRegistration.h"

namespace WeaponUpgrade {
namespace {

using namespace ShellUi;

constexpr Vector2 SLOT{112, 112};

void BuildPickup(GameObject& root) {
    root.layer = PICKUP_LAYER;
    GameObject& icon = GameObject::Create("Icon", &root.transform());
    icon.transform().SetLocalPosition({0, 0.35f, 0});
    icon.transform().SetLocalScale({0.45f, 0.45f, 1});
    auto& renderer = icon.AddComponent<SpriteRenderer>();
    renderer.sortingOrder = 15;
    auto& area = root.AddComponent<CircleCollider2D>();
    area.isTrigger = true;
    area.radius = 0.4f;
    area.offset = {0, 0.35f};
    root.AddComponent<ItemPickup>().icon = &renderer;
}

void BuildHitFx(GameObject& root) {
    UI::RectOf(root)->SetSize({400, 90});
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
    Image& ring = Picture(frame, "UI/Slot/Highlight");
    ring.raycastTarget = false;
    frame.SetActive(false);
    GameObject& icon = Box("IconImg", root.transform(), {{0.5f, 0.5f}, {0, 4}, SLOT * 0.74f});
    Image& picture = Picture(icon, "");
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // Wide enough for "12.35万" at full size; longer counts shrink rather than wrap.
    GameObject& count = Box("CountText", root.transform(), {{1, 0}, {-56, 16}, {104, 32}});
    Text& label = Label(count, "", 24, Color::white(), TextAnchor::LowerRight);
    label.raycastTarget = false;
    label.wrap = false;
    label.bestFit = true;
    label.bestFitMinSize = 21;
    label.bestFitMaxSize = 24;
    DarkOutline(count);
    root.AddComponent<BackpackSlotUI>();
}

void BuildStoreButton(GameObject& root) {
    UI::RectOf(root)->SetSize({760, 92});
    Picture(root, "UI/Button/Secondary");
    root.AddComponent<Button>();
    GameObject& desc = Box("DescText", root.transform(), {{0, 0.5f}, {330, 0}, {600, 80}});
    Label(desc, "", 30, INK, TextAnchor::MiddleLeft).raycastTarget = false;
    GameObject& owned = Box("OwnedText", root.transform(), {{1, 0.5f}, {-120, 0}, {130, 60}});
    Label(owned, "", 24, Color::Hex(0x6E4626), TextAnchor::MiddleRight).raycastTarget = false;
    GameObject& mark = Box("MarkText", root.transform(), {{1, 0.5f}, {-30, 0}, {50, 60}});
    Text& tick = Label(mark, "", 40, Color::Hex(0x1E8E3E));
    tick.bold = true;
    tick.raycastTarget = false;
    root.AddComponent<StoreOptionButton>();
}

}  // namespace

void RegisterUpgradeTemplates() {
    Templates::Register(ItemPickup::TEMPLATE_PATH, BuildPickup);
    UiTemplate::Register(HIT_FX_PATH, BuildHitFx);
    UiTemplate::Register(QUICK_SLOT_PATH, BuildSlot);
    UiTemplate::Register(BACKPACK_SLOT_PATH, BuildSlot);
    UiTemplate::Register(STORE_BUTTON_PATH, BuildStoreButton);
}

}  // namespace WeaponUpgrade
