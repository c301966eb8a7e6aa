// WeaponSlotUI: a black-market entry (see WeaponSlotUI.h).
#include "menu/WeaponSlotUI.h"

#include "menu/BlackMarkeView.h"
#include "menu/MenuCards.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brindor {

// Shows one weapon as a black-market card and passes a tap on it to the market. RegisterTemplate
// ties the card's parts to this component's fields, Init fills those that are set and binds the
// button, and OnWeaponClick hands over the weapon stored at that moment. Refilling an entry
// therefore changes both what it shows and what it offers.
void WeaponSlotUI::Init(std::shared_ptr<WeaponData> weapon) {
    weaponData = std::move(weapon);
    // A null weapon is stored, but nothing is redrawn or bound.
    if (!weaponData) return;
    if (nameText) {
        nameText->text = weaponData->name;
        nameText->color = MenuCards::NameColor(weaponData->quality);
    }
    if (damageText) damageText->text = "伤害：" + std::to_string(weaponData->damage);
    if (price) price->text = std::to_string(weaponData->price);
    if (bg) bg->sprite = weaponData->BgSprite();
    if (icon) icon->sprite = weaponData->IconSprite();
    if (auto* button = GetComponent<Button>()) {
        // One purchase action per entry, however often it is filled.
        button->onClick.RemoveAllListeners();
        Ref<WeaponSlotUI> self = this;
        button->onClick.AddListener(*this, [self] {
            if (self) self->OnWeaponClick();
        });
    }
}

void WeaponSlotUI::OnWeaponClick() {
    // The market is looked up at the tap, so an entry keeps no reference to the screen that lists
    // it.
    if (BlackMarkeView* market = FindFirst<BlackMarkeView>(false))
        market->OnWeaponBuyClick(weaponData);
}

void WeaponSlotUI::RegisterTemplate() {
    MenuCards::RegisterCard(TEMPLATE_PATH, HEIGHT, {"nameText", "damageText", "price"},
                            [](GameObject& root, MenuCards::Card& card) {
                                auto& slot = root.AddComponent<WeaponSlotUI>();
                                slot.bg = card.bg;
                                slot.icon = card.icon;
                                slot.nameText = card.name;
                                // The card's general detail line serves as the damage text here.
                                slot.damageText = card.detail;
                                slot.price = card.price;
                            });
}

}  // namespace Brindor
