// BackpackUI: the HUD's backpack bar — one slot per backpack place (80), in a strip that
// scrolls sideways, with the button that opens the backpack view.
//
// A tap on a weapon's slot equips it in the player's hand (the stack stays where it is);
// a tap on the equipped weapon's slot again gives the player the starting weapon back. A
// tap on goods shows "非武器无法装备!". The bar redraws itself after every change of the
// backpack; the equipped weapon's slot keeps its highlight through a redraw, so the bar
// always shows what is in hand. The number keys 1-9 tap the first nine slots.
//
// Depends on: BackpackSlotUI, BackpackManager, GameManager (the player), PlayerController,
// Weapon, UIManager (the backpack view), shell PoolManager and toasts.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "raid/GoodsData.h"

class Button;
class RectTransform;
struct Template;

namespace Brindor {

class BackpackSlotUI;

/// Puts `row` in the player's weapon and sets the weapon up, logging "装备武器: " + name;
/// false without a player or weapon.
bool EquipPlayerWeapon(const std::shared_ptr<WeaponData>& row);
/// Whether the player's weapon holds this very row.
bool PlayerHoldsRow(const std::shared_ptr<WeaponData>& row);

class BackpackUI : public Component {
public:
    static constexpr const char* NOT_A_WEAPON_TOAST = "非武器无法装备!";
    static constexpr const char* SLOT_TEMPLATE_PATH = "Prefab/UI/BackpackBarSlot";
    static constexpr int KEYED_SLOTS = 9;  // the number keys 1-9 tap the first nine slots

    Ref<RectTransform> itemParent;  // container of the slots
    std::shared_ptr<Template> itemSlotPrefab;
    Ref<Button> showBackpackBtn;
    std::vector<Ref<BackpackSlotUI>> itemSlots;
    int32_t capacity = 0;  // copied from the backpack

    /// Sets every slot up from the backpack's entries (empty past the last one).
    void UpdateBackpackUI();
    /// Every slot's highlight off.
    void ClearHighlights();
    /// Opens the backpack view.
    void ShowBackPackView();
    /// The tap on a slot: equip, unequip, or the toast for goods.
    void OnSlotClick(int index, BackpackSlotUI& slot);
    /// The tap on slot `index` from the keyboard (1-9); nothing for a slot the bar lacks.
    void TapSlot(int index);
    /// Equips the next (`step` 1) or previous (-1) weapon of the bar after the one in hand,
    /// round the bar; nothing when it holds no weapon other than the one in hand.
    void EquipNext(int step);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void MakeSlots();
    static void ShowKeyHint(GameObject& slot, int32_t index);
    void HighlightHeldWeapon();
};

}  // namespace Brindor
