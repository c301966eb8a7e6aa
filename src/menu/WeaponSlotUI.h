// WeaponSlotUI: one black-market entry — a weapon's background, icon, name, damage and
// price; a tap offers the weapon to the active black market.
//
// The entry template "Prefab/UI/WeaponSlot" (RegisterTemplate) is a button card:
//   WeaponSlot (Image, Button, WeaponSlotUI)
//     bg (Image), icon (Image), nameText, damageText, price (Texts; price with a coin)
//
// Depends on: ui, raid GoodsData, the black market.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "raid/GoodsData.h"

class Image;
class Text;

namespace Brindor {

class WeaponSlotUI : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefab/UI/WeaponSlot";
    static constexpr float HEIGHT = 132;  // canvas units

    Ref<Text> nameText, damageText, price;
    Ref<Image> bg, icon;
    std::shared_ptr<WeaponData> weaponData;

    /// Shows `weapon` and binds the entry's tap to OnWeaponClick.
    void Init(std::shared_ptr<WeaponData> weapon);
    /// Offers the weapon to the active black market (nothing without one).
    void OnWeaponClick();

    /// Registers the entry template at TEMPLATE_PATH.
    static void RegisterTemplate();
};

}  // namespace Brindor
