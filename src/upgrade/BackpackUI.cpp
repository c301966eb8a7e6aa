// BackpackUI: the quick bar's slots (see BackpackUI.h).
#include "upgrade/BackpackUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UI.h"
#include "shell/PoolManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/BackpackSlotUI.h"
#include "upgrade/BackpackView.h"
#include "upgrade/GameManager.h"
#include "upgrade/PlayerController.h"
#include "upgrade/UIManager.h"
#include "upgrade/Weapon.h"

namespace WeaponUpgrade {

// Shows the backpack's list in a fixed row of pooled slots by position: slot i shows entry i, and
// slots past the end of the list are empty. Start creates the slots, and each refresh fills them
// again before marking the weapon in hand. Stepping to another weapon presses that slot's own
// button, so it takes the same path as a tap. The edge cues are worked out separately, from the
// scroll offset and the list's size.
void BackpackUI::Awake() {
    if (Button* button = showBackpackBtn.get()) {
        button->onClick.AddListener(*this, [] {
            UIManager* ui = UIManager::Instance();
            if (ui && ui->backpackView) ui->backpackView->Show();
        });
    }
}

void BackpackUI::Start() {
    // Read once: raising the manager's capacity later adds no slots here, and entries beyond the
    // last slot would not be shown.
    _capacity = BackpackManager::Instance().capacity;
    itemSlots.clear();
    if (itemSlotPrefab) {
        for (int32_t i = 0; i < _capacity; ++i) {
            GameObject& slot = PoolManager::Instance().Get(*itemSlotPrefab);
            slot.name = "QuickSlot" + std::to_string(i);  // scripts and tests address slots so
            slot.transform().SetParent(itemParent.get(), /*keepWorldPlacement=*/true);
            // Set after the parent, since keeping the world placement can leave a local scale
            // other than 1 under a scaled parent.
            slot.transform().SetLocalScale({1, 1, 1});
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
        slot->SetupByGame(i < entries.size() ? &entries[i] : nullptr, static_cast<int32_t>(i));
    }
    // The mark is set last because both the setup calls and this clearing turn highlights off.
    ClearHighlights();
    HighlightEquipped();
}

void BackpackUI::HighlightEquipped() {
    const GameManager* game = GameManager::Instance();
    const PlayerController* player = game ? game->playerController.get() : nullptr;
    const Weapon* held = player ? player->weapon.get() : nullptr;
    if (!held || !held->weaponData) return;
    for (const Ref<BackpackSlotUI>& slot : itemSlots) {
        const InventoryItem* shown = slot ? slot->GetItem() : nullptr;
        if (!shown || !shown->IsWeapon() || shown->weaponData != held->weaponData) continue;
        slot->SetHighlight(true);
        return;
    }
}

void BackpackUI::EquipNext(int step) {
    const GameManager* game = GameManager::Instance();
    const PlayerController* player = game ? game->playerController.get() : nullptr;
    const Weapon* hand = player ? player->weapon.get() : nullptr;
    std::vector<BackpackSlotUI*> weapons;  // slots showing a weapon
    int held = -1;                         // the one in hand among them
    for (const Ref<BackpackSlotUI>& slot : itemSlots) {
        const InventoryItem* shown = slot ? slot->GetItem() : nullptr;
        if (!shown || !shown->IsWeapon()) continue;
        if (hand && shown->weaponData == hand->weaponData) held = static_cast<int>(weapons.size());
        weapons.push_back(slot.get());
    }
    const int count = static_cast<int>(weapons.size());
    // Pressing the only weapon while it is in hand would put it away, so that case stops here. A
    // single weapon not in hand goes on and is equipped.
    if (count == 0 || (count == 1 && held == 0)) return;
    // With three weapons and none in hand, step 1 starts from -1 and picks index 0, while step -1
    // starts from 0 and picks index 2, the last.
    const int from = held < 0 ? (step > 0 ? -1 : 0) : held;
    // Adding count before the second remainder is needed because % keeps the sign in C++: -1 % 3
    // is -1, which becomes 2.
    BackpackSlotUI* next = weapons[static_cast<size_t>(((from + step) % count + count) % count)];
    if (Button* tap = next->GetComponent<Button>()) tap->Press();
}

void BackpackUI::LateUpdate() {
    const RectTransform* content = itemParent ? UI::RectOf(itemParent->gameObject()) : nullptr;
    const RectTransform* window = viewport.get();
    if (!content || !window || slotPitch <= 0) return;
    const auto entries = static_cast<float>(BackpackManager::Instance().backpack.size());
    // Slots wholly or partly out of the window on either side, counted from the content's
    // offset (it moves left, to negative x, as the bar scrolls on).
    const float hiddenLeft =
        std::floor(std::max(-content->anchoredPosition().x, 0.0f) / slotPitch + 0.1f);
    // The 0.1 absorbs rounding, so a slot counts once nine tenths of it are past the edge. With a
    // pitch of 122, a width of 610 and an offset of -244, five slots are shown and two hidden on
    // the left; the right cue appears from the eighth entry on.
    const float shown = std::floor(window->rect().width / slotPitch + 0.1f);
    if (GameObject* cue = moreLeftCue.get()) cue->SetActive(entries > 0 && hiddenLeft > 0);
    if (GameObject* cue = moreRightCue.get()) cue->SetActive(entries > hiddenLeft + shown);
}

void BackpackUI::ClearHighlights() {
    for (const Ref<BackpackSlotUI>& slot : itemSlots) {
        if (slot) slot->SetHighlight(false);
    }
}

}  // namespace WeaponUpgrade
