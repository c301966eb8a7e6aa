// BackpackSlotUI: one slot of the quick bar or of the backpack panel.
//
// A slot shows a copy of a backpack entry (its record shared with the entry, so the slot
// never points at freed memory when the list is rebuilt) or nothing. In the quick bar a tap
// equips or unequips the weapon directly; in the backpack panel it opens the item panel.
// Showing an entry or nothing always turns the highlight off.
//
// Depends on: View, GoodsData, PlayerController, Weapon, BackpackItemOptionUI, BackpackView,
// BackpackUI, shell MessageManager, ui (Image, Text, Button).
#pragma once

#include <cstdint>
#include <optional>

#include "shell/View.h"
#include "upgrade/GoodsData.h"

class Image;
class Text;
class GameObject;

namespace WeaponUpgrade {

class BackpackSlotUI : public View {
public:
    Ref<Image> icon;
    Ref<Text> countText;
    Ref<GameObject> outline;  // the highlight frame; may be absent
    std::optional<InventoryItem> currentItem;
    int32_t slotIndex = -1;

    /// Quick-bar form: shows `item` (or nothing) and taps equip or unequip.
    void SetupByGame(const InventoryItem* item, int32_t index);
    /// Backpack-panel form: shows `item` (or nothing) and taps open the item panel.
    void SetupByGameBackpack(const InventoryItem* item, int32_t index);
    void SetHighlight(bool active);
    /// Empties the slot without a log line.
    void Clear();
    const InventoryItem* GetItem() const { return currentItem ? &*currentItem : nullptr; }

protected:
    void Awake() override;

private:
    void Show(const InventoryItem* item, int32_t index, bool log);
    void BindClick(void (BackpackSlotUI::*handler)());
    void OnQuickBarClick();
    void OnBackpackClick();

    void (BackpackSlotUI::*_boundClick)() = nullptr;  // the handler the button calls
};

}  // namespace WeaponUpgrade
