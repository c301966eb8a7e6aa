// BackpackUI: the quick bar's slots (see BackpackUI.h).
#include "upgrade/BackpackUI.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "shell/PoolManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/BackpackSlotUI.h"
#include "upgrade/BackpackView.h"
#include "upgrade/UIManager.h"

namespace WeaponUpgrade {

// Builds the row of quick slots and keeps it in step with the backpack. Awake wires the button
// that opens the backpack panel; Start reads the capacity once, takes that many slots from the
// pool and fills them. Later refreshes reuse those slots and leave display and tap binding to each
// slot.
void BackpackUI::Awake() {
    if (Button* button = showBackpackBtn.get()) {
        button->onClick.AddListener(*this, [] {
            UIManager* ui = UIManager::Instance();
            if (ui && ui->backpackView) ui->backpackView->Show();
        });
    }
}

void BackpackUI::Start() {
    _capacity = BackpackManager::Instance().capacity;
    itemSlots.clear();
    if (itemSlotPrefab) {
        for (int32_t i = 0; i < _capacity; ++i) {
            GameObject& slot = PoolManager::Instance().Get(*itemSlotPrefab);
            slot.name = "QuickSlot" + std::to_string(i);  // scripts and tests address slots so
            slot.transform().SetParent(itemParent.get(), /*keepWorldPlacement=*/true);
            slot.transform().SetLocalScale({1, 1, 1});
            // A missing component still takes its place in the list, so positions keep matching
            // entry indices; the loops below skip it.
            itemSlots.emplace_back(slot.GetComponent<BackpackSlotUI>());
        }
    }
    UpdateBackpackUI();
}

void BackpackUI::UpdateBackpackUI() {
    const std::vector<InventoryItem>& entries = BackpackManager::Instance().backpack;
    for (size_t i = 0; i < itemSlots.size(); ++i) {
        BackpackSlotUI* slot = itemSlots[i].get();
        if (!slot) continue;
        // With 3 entries and 5 slots, slots 0 to 2 show entries while 3 and 4 get null and go
        // empty.
        slot->SetupByGame(i < entries.size() ? &entries[i] : nullptr, static_cast<int32_t>(i));
    }
    ClearHighlights();
}

void BackpackUI::ClearHighlights() {
    for (const Ref<BackpackSlotUI>& slot : itemSlots) {
        if (slot) slot->SetHighlight(false);
    }
}

}  // namespace WeaponUpgrade
