// BackpackUI: the HUD's backpack bar (see BackpackUI.h).
#include "raid/BackpackUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "raid/BackpackManager.h"
#include "raid/BackpackSlotUI.h"
#include "raid/BackpackView.h"
#include "raid/GameManager.h"
#include "raid/PlayerController.h"
#include "raid/UIManager.h"
#include "raid/Weapon.h"
#include "shell/MessageManager.h"
#include "shell/PoolManager.h"
#include "shell/View.h"

namespace Brindor {

// The weapon gets the same shared row that the stack holds, not a copy, which is what lets
// PlayerHoldsRow recognise it later.
bool EquipPlayerWeapon(const std::shared_ptr<WeaponData>& row) {
    PlayerController* player = GameManager::Player();
    if (!row || !player || !player->weapon) return false;
    player->weapon->weaponData = row;
    // Must follow the assignment above, so that the weapon is set up with the new row in place.
    player->weapon->Init();
    Log::Info("装备武器: " + row->name);
    return true;
}

// Compares pointers, not names: a second row object with equal contents does not count as held.
bool PlayerHoldsRow(const std::shared_ptr<WeaponData>& row) {
    PlayerController* player = GameManager::Player();
    return row && player && player->weapon && player->weapon->weaponData == row;
}

void BackpackUI::Awake() {
    if (!showBackpackBtn) return;
    Ref<BackpackUI> self = this;
    showBackpackBtn->onClick.AddListener(*this, [self] {
        if (self) self->ShowBackPackView();
    });
}

// The capacity is read once, so a later change of it in the manager adds no slots.
// onBackpackChanged holds a single function, and assigning it replaces an earlier one; that is why
// this one callback serves both the bar and the backpack view. The closing update draws what the
// backpack already held.
void BackpackUI::Start() {
    BackpackManager& backpack = BackpackManager::Instance();
    capacity = backpack.capacity;
    MakeSlots();
    Ref<BackpackUI> self = this;
    backpack.onBackpackChanged = [self] {
        if (!self) return;
        self->UpdateBackpackUI();
        // The open backpack view follows too: a box emptied into the backpack, a pickup or a
        // discard replaces stacks its slots and options still held.
        UIManager* ui = UIManager::Find();
        if (auto* view = ui ? dynamic_cast<BackpackView*>(ui->backpackView.get()) : nullptr)
            view->FollowBackpack();
    };
    UpdateBackpackUI();
}

// Uses Find rather than Instance, which would create a new manager during teardown if there were
// none.
void BackpackUI::OnDestroy() {
    // The backpack outlives the raid: it must not call into a bar that is gone.
    if (BackpackManager* backpack = BackpackManager::Find()) backpack->onBackpackChanged = nullptr;
}

void BackpackUI::MakeSlots() {
    if (!itemSlotPrefab || !itemParent) return;
    for (int32_t i = 0; i < capacity; ++i) {
        GameObject& object = PoolManager::Instance().Get(*itemSlotPrefab);
        object.transform().SetParent(itemParent.get(), false);
        // A pooled slot may come back with a scale left from earlier use.
        object.transform().SetLocalScale({1, 1, 1});
        if (BackpackSlotUI* slot = object.GetComponent<BackpackSlotUI>()) itemSlots.push_back(slot);
        ShowKeyHint(object, i);
    }
}

// Index 0 shows "1" and index 8 shows "9"; from index 9 on the hint is switched off. A slot
// template without a "keyHint" child is left alone.
void BackpackUI::ShowKeyHint(GameObject& slot, int32_t index) {
    Transform* hint = slot.transform().Find("keyHint");
    if (!hint) return;
    const bool keyed = index < KEYED_SLOTS;
    hint->gameObject().SetActive(keyed);
    if (Text* text = hint->gameObject().GetComponent<Text>(); text && keyed)
        text->text = std::to_string(index + 1);
}

// With 3 stacks and 80 slots, slots 0 to 2 show stacks and 3 to 79 are set up with null. The
// highlight step has to come last, since SetupByGame switches each slot's frame off.
void BackpackUI::UpdateBackpackUI() {
    const ItemList& items = BackpackManager::Instance().backpack;
    Ref<BackpackUI> self = this;
    auto onClick = [self](int index, BackpackSlotUI& slot) {
        if (self) self->OnSlotClick(index, slot);
    };
    for (size_t i = 0; i < itemSlots.size(); ++i) {
        if (!itemSlots[i]) continue;
        itemSlots[i]->SetupByGame(i < items.size() ? items[i] : nullptr, static_cast<int>(i),
                                  onClick);
    }
    HighlightHeldWeapon();
}

// Stops at the first match, so a redraw lights at most one slot.
void BackpackUI::HighlightHeldWeapon() {
    for (const Ref<BackpackSlotUI>& slot : itemSlots) {
        const auto& item = slot ? slot->GetItem() : nullptr;
        if (item && item->IsWeapon() && PlayerHoldsRow(item->weaponData)) {
            slot->SetHighlight(true);
            return;
        }
    }
}

void BackpackUI::ClearHighlights() {
    for (const Ref<BackpackSlotUI>& slot : itemSlots)
        if (slot) slot->SetHighlight(false);
}

void BackpackUI::ShowBackPackView() {
    UIManager* ui = UIManager::Find();
    if (ui && ui->backpackView) ui->backpackView->Show();
}

void BackpackUI::OnSlotClick(int /*index*/, BackpackSlotUI& slot) {
    slot.OnButtonClick();
    // A copy of the pointer, which keeps the stack alive through the handler even if the slot is
    // set up again meanwhile.
    const std::shared_ptr<InventoryItem> item = slot.GetItem();
    if (!item) {
        Log::Info("数据为空");
        return;
    }
    if (!item->IsWeapon()) {
        Log::Info("不是武器");
        ShowToast(NOT_A_WEAPON_TOAST);
        return;
    }
    // Tested before equipping, since this is what makes a second tap put the weapon away instead
    // of equipping it again.
    if (PlayerHoldsRow(item->weaponData)) {
        if (PlayerController* player = GameManager::Player()) player->WeaponInit();
        slot.SetHighlight(false);
        return;
    }
    // When equipping fails, the highlights stay as they are and go on marking the earlier weapon.
    if (!EquipPlayerWeapon(item->weaponData)) return;
    ClearHighlights();
    slot.SetHighlight(true);
}

// Works on positions in the list of weapon slots, not on bar indexes. With weapons in slots 2, 5
// and 7 and slot 5 in hand, held is 1: step 1 gives 2, slot 7, and another step wraps to 0, slot
// 2.
void BackpackUI::EquipNext(int step) {
    std::vector<int> weapons;  // bar places holding a weapon
    int held = -1;             // the one in hand among them
    for (size_t i = 0; i < itemSlots.size(); ++i) {
        const auto item = itemSlots[i] ? itemSlots[i]->GetItem() : nullptr;
        if (!item || !item->IsWeapon()) continue;
        // Read before the push_back, so the current size is the position this weapon is about to
        // take.
        if (PlayerHoldsRow(item->weaponData)) held = static_cast<int>(weapons.size());
        weapons.push_back(static_cast<int>(i));
    }
    const int count = static_cast<int>(weapons.size());
    // With only the held weapon in the bar, the tap below would land on it and unequip it.
    if (count == 0 || (count == 1 && held == 0)) return;
    // With nothing in hand, step 1 starts from -1 and reaches the first weapon, while step -1
    // starts from 0 and wraps to the last. The added count in the next line keeps the remainder
    // from going negative: for 3 weapons, -1 becomes 2.
    const int from = held < 0 ? (step > 0 ? -1 : 0) : held;
    TapSlot(weapons[static_cast<size_t>(((from + step) % count + count) % count)]);
}

void BackpackUI::TapSlot(int index) {
    if (index < 0 || static_cast<size_t>(index) >= itemSlots.size() || !itemSlots[index]) return;
    OnSlotClick(index, *itemSlots[static_cast<size_t>(index)]);
}

}  // namespace Brindor
