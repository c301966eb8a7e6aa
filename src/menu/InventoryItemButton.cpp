// InventoryItemButton: a selling-screen entry (see InventoryItemButton.h).
#include "menu/InventoryItemButton.h"

#include "menu/MenuCards.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/BackpackManager.h"
#include "shell/ShellUi.h"

namespace Brindor {

// Ties a goods row to the stack the backpack holds and shows both on a card. RegisterTemplate
// builds the card and fills in the widget references, which Init later writes to, skipping those
// that are unset. The lookup here is a linear search by name, returning the first match in
// backpack order, and the selling screen uses it too, so the card and a sale refer to the same
// stack.
std::shared_ptr<InventoryItem> BackpackStackOf(const std::string& goodsName) {
    for (const std::shared_ptr<InventoryItem>& item : BackpackManager::Instance().backpack) {
        // Weapons are ruled out first, so a weapon sharing the goods' name is never matched.
        if (!item->IsWeapon() && item->goodsData && item->goodsData->name == goodsName) return item;
    }
    return nullptr;
}

// Null data clears goodsData but leaves the widgets as they were; the selling screen's refresh
// skips such an entry.
void InventoryItemButton::Init(std::shared_ptr<GoodsData> data) {
    goodsData = std::move(data);
    if (!goodsData) return;
    if (name) {
        name->text = goodsData->name;
        name->color = MenuCards::NameColor(goodsData->goodsQuality);
    }
    if (price) price->text = std::to_string(goodsData->price);
    if (num) {
        std::shared_ptr<InventoryItem> held = BackpackStackOf(goodsData->name);
        num->text = held ? std::to_string(held->count) : "0";
    }
    if (qualityBG) qualityBG->sprite = goodsData->QualityBGSprite();
    if (icon) icon->sprite = goodsData->IconSprite();
}

void InventoryItemButton::RegisterTemplate() {
    MenuCards::RegisterCard(
        TEMPLATE_PATH, HEIGHT, {"name", "num", "price"},
        [](GameObject& root, MenuCards::Card& card) {
            using namespace ShellUi;
            auto& entry = root.AddComponent<InventoryItemButton>();
            entry.qualityBG = card.bg;
            entry.qualityBG->gameObject().name = "qualityBG";
            entry.icon = card.icon;
            entry.name = card.name;
            entry.price = card.price;
            // The count stands on the middle line, after its caption, clear of the icon.
            GameObject& caption =
                Box("numCaption", root.transform(),
                    {{0, 1}, {MenuCards::TEXT_LEFT + 34, -MenuCards::DETAIL_TOP - 17}, {68, 34}});
            Label(caption, "持有", 26, INK, TextAnchor::MiddleLeft);
            entry.num = card.detail;
            entry.num->text = "0";
            entry.num->bold = true;
            RectTransform& numRect = *UI::RectOf(entry.num->gameObject());
            numRect.SetAnchoredPosition({MenuCards::TEXT_LEFT + 64, -MenuCards::DETAIL_TOP});
            // A size delta is relative to the anchors, so on a horizontally stretched text the
            // negative value makes it TEXT_LEFT + 88 units narrower than the card.
            numRect.SetSizeDelta({-MenuCards::TEXT_LEFT - 64 - 24, 34});
            // Created last so that it draws over the other parts. It starts fully transparent and
            // ignores raycasts, so taps still reach the button beneath.
            GameObject& mask = Fill("mask", root.transform());
            entry.mask = &Picture(mask, "UI/Panel", Color{0.1f, 0.1f, 0.16f, 0.0f});
            entry.mask->raycastTarget = false;
        });
}

}  // namespace Brindor
