// BackpackSlotUI: showing an entry and the two kinds of tap (see BackpackSlotUI.h).
#include "upgrade/BackpackSlotUI.h"
#include "upgrade/BigNumber.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/MessageManager.h"
#include "upgrade/BackpackItemOptionUI.h"
#include "upgrade/BackpackUI.h"
#include "upgrade/BackpackView.h"
#include "upgrade/GameManager.h"
#include "upgrade/PlayerController.h"
#include "upgrade/UIManager.h"
#include "upgrade/Weapon.h"

namespace WeaponUpgrade {

// Turns one slot of the bar or panel into a picture, a count and a tap action. Both setup forms
// store a copy of the entry through Show and then bind one of two handlers, and a later tap works
// from that copy, not from the backpack list. The bar handler changes the weapon in the player's
// hand; the panel handler passes the copy to the item panel. References set beforehand are kept,
// and only missing ones are looked up by child name.
void BackpackSlotUI::Awake() {
    if (!icon) {
        if (Transform* found = transform().Find("IconImg"))
            icon = found->gameObject().GetComponent<Image>();
    }
    if (!countText) {
        if (Transform* found = transform().Find("CountText"))
            countText = found->gameObject().GetComponent<Text>();
    }
    if (!outline) {
        if (Transform* found = transform().Find("Outline")) outline = &found->gameObject();
    }
}

void BackpackSlotUI::SetupByGame(const InventoryItem* item, int32_t index) {
    Show(item, index, true);
    BindClick(&BackpackSlotUI::OnQuickBarClick);
}

void BackpackSlotUI::SetupByGameBackpack(const InventoryItem* item, int32_t index) {
    Show(item, index, true);
    if (item) Log::Debug(std::string("武器：") + (item->IsWeapon() ? "True" : "False"));
    BindClick(&BackpackSlotUI::OnBackpackClick);
}

// Keeps the slot's index and leaves the button bound, so a tap on a cleared slot still reaches its
// handler and ends at the empty check there.
void BackpackSlotUI::Clear() {
    Show(nullptr, slotIndex, false);
}

void BackpackSlotUI::Show(const InventoryItem* item, int32_t index, bool log) {
    slotIndex = index;
    Image* picture = icon.get();
    Text* count = countText.get();
    if (item) {
        currentItem = *item;
        if (picture) {
            picture->sprite =
                item->IsWeapon() ? item->weaponData->LoadIcon() : item->goodsData->LoadIcon();
            picture->SetEnabled(true);
        }
        if (count) {
            count->text = BigNumberText(item->count);
            count->SetEnabled(true);
        }
    } else {
        if (log) Log::Debug("无数据");
        currentItem.reset();
        if (picture) {
            picture->sprite = nullptr;
            picture->SetEnabled(false);
        }
        if (count) count->SetEnabled(false);
    }
    // Because this runs on each show, a caller that wants the slot marked has to call SetHighlight
    // after the setup, not before.
    SetHighlight(false);
}

void BackpackSlotUI::BindClick(void (BackpackSlotUI::*handler)()) {
    Button* button = gameObject().GetComponent<Button>();
    if (!button) return;
    // The quick bar shows its slots again after every change of the backpack: a slot that
    // already answers with this handler keeps its listener instead of making a new one.
    if (_boundClick == handler && button->onClick.listenerCount() == 1) return;
    _boundClick = handler;
    // A slot switched from one form to the other would otherwise run both handlers on one tap.
    // This drops every listener on the button, including any added elsewhere.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
}

void BackpackSlotUI::SetHighlight(bool active) {
    if (GameObject* frame = outline.get()) frame->SetActive(active);
}

void BackpackSlotUI::OnQuickBarClick() {
    OnButtonClick();
    if (!currentItem) {
        Log::Info("数据为空");
        return;
    }
    if (!currentItem->IsWeapon()) {
        Log::Info("不是武器");
        ShowToast("非武器无法装备!");
        return;
    }
    GameManager* game = GameManager::Instance();
    PlayerController* player = game ? game->playerController.get() : nullptr;
    Weapon* held = player ? player->weapon.get() : nullptr;
    if (!held) return;
    // Compares the weapon record, not the name or the slot, so a bar slot rebuilt from the same
    // entry still counts as the equipped one.
    if (held->weaponData == currentItem->weaponData) {
        player->WeaponInit();  // tapping the equipped weapon puts it away
        SetHighlight(false);
        return;
    }
    player->Equip(currentItem->weaponData);
    Log::Info("装备武器: " + currentItem->Name());
    // The old mark is cleared first; in the reverse order this call would also wipe the mark set
    // on this slot.
    if (UIManager* ui = UIManager::Instance(); ui && ui->backpackUI)
        ui->backpackUI->ClearHighlights();
    SetHighlight(true);
}

void BackpackSlotUI::OnBackpackClick() {
    OnButtonClick();
    if (!currentItem) {
        Log::Info("数据为空");
        return;
    }
    UIManager* ui = UIManager::Instance();
    BackpackView* panel = ui ? ui->backpackView.get() : nullptr;
    if (!panel) return;
    // A missing item panel does not end the tap: the slot is still marked below.
    if (BackpackItemOptionUI* options = panel->backpackItemOptionUI.get())
        options->Show(&*currentItem);
    panel->ClearHighlights();
    SetHighlight(true);
}

}  // namespace WeaponUpgrade
