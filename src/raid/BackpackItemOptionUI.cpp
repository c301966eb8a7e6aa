// BackpackItemOptionUI: a stack's options (see BackpackItemOptionUI.h).
#include "raid/BackpackItemOptionUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/BackpackManager.h"
#include "raid/BackpackSlotUI.h"
#include "raid/BackpackUI.h"
#include "raid/BackpackView.h"
#include "raid/GameManager.h"
#include "raid/HUDView.h"
#include "raid/ItemPickup.h"
#include "raid/PlayerController.h"
#include "raid/UIManager.h"
#include "raid/Weapon.h"
#include "shell/PoolManager.h"

namespace Brindor {

// Runs the options panel of one backpack stack: Awake wires the buttons, Show fills the panel, and
// the equip and discard handlers act on currentItem and end in Hide. Hide clears currentItem, so
// each handler first takes its own share of the stack. Backpack stacks are matched by identity,
// not by name, so the panel must be given an entry of the current list.
std::string PriceLine(int32_t price) {
    return "价值【" + std::to_string(price) + "】";
}

void BackpackItemOptionUI::Awake() {
    dropObj = Resources::Load<Template>(ItemPickup::TEMPLATE_PATH);
    Ref<BackpackItemOptionUI> self = this;
    // One helper for all three buttons; a button that is not set is skipped. The listener holds a
    // Ref and tests it at the click, so it does not rely on the panel still being there.
    auto bind = [this, self](Ref<Button>& button, void (BackpackItemOptionUI::*handler)()) {
        if (!button) return;
        button->onClick.AddListener(*this, [self, handler] {
            if (self) ((*self).*handler)();
        });
    };
    bind(closeBtn, &BackpackItemOptionUI::Hide);
    bind(equipBtn, &BackpackItemOptionUI::OnEquipBtnClick);
    bind(discardBtn, &BackpackItemOptionUI::OnDiscardBtnClick);
}

void BackpackItemOptionUI::Show(std::shared_ptr<InventoryItem> item) {
    // Assigned before the test, so showing nothing still forgets the earlier item, but leaves the
    // panel's visibility as it was.
    currentItem = std::move(item);
    if (!currentItem) return;
    if (nameText) nameText->text = currentItem->Name();
    if (icon) icon->sprite = currentItem->IconSprite();
    if (bg) bg->sprite = currentItem->BackgroundSprite();
    if (priceText) priceText->text = PriceLine(currentItem->UnitPrice());
    // Set both ways on each Show, since the same panel serves goods after a weapon and the other
    // way round.
    if (equipBtn) equipBtn->gameObject().SetActive(currentItem->IsWeapon());
    View::Show();
}

void BackpackItemOptionUI::Hide() {
    currentItem.reset();
    // The item is forgotten even when the panel is already inactive; only the base Hide is skipped
    // then.
    if (gameObject().activeSelf()) View::Hide();
}

void BackpackItemOptionUI::OnEquipBtnClick() {
    const std::shared_ptr<InventoryItem> item = currentItem;
    if (item && item->IsWeapon() && EquipPlayerWeapon(item->weaponData)) {
        HUDView* hud = UIManager::Hud();
        BackpackUI* bar = hud ? hud->backpackUI.get() : nullptr;
        if (bar) {
            // Old marks go first, so that at most the slot of the newly equipped stack ends up
            // marked.
            bar->ClearHighlights();
            for (const Ref<BackpackSlotUI>& slot : bar->itemSlots) {
                // Compares pointers, so the bar's slots must hold the same stack object as the
                // panel for one to be marked.
                if (slot && slot->GetItem() == item) {
                    slot->SetHighlight(true);
                    break;
                }
            }
        }
    }
    Hide();
}

void BackpackItemOptionUI::OnDiscardBtnClick() {
    const std::shared_ptr<InventoryItem> item = currentItem;
    // Dropping depends on the removal succeeding: a stack no longer in the list yields no pickup,
    // so its pieces cannot exist twice. The local share keeps the stack alive after the list lets
    // go of it.
    if (item && BackpackManager::Instance().RemoveItemAll(*item, false)) {
        DropAtPlayer(item);
        PlayerController* player = GameManager::Player();
        if (player && player->weapon && player->weapon->weaponData->name == item->Name())
            player->WeaponInit();
        Log::Info("丢弃物品: " + item->Name() + "，已生成在玩家位置");
        RefreshViews();
    }
    Hide();
}

void BackpackItemOptionUI::DropAtPlayer(const std::shared_ptr<InventoryItem>& item) {
    PlayerController* player = GameManager::Player();
    if (!dropObj || !player) return;
    GameObject& drop =
        PoolManager::Instance().Get(*dropObj, player->transform().position(), {0, 0, 0});
    // The pickup receives the stack object itself, count included, so one drop carries all the
    // pieces.
    if (ItemPickup* pickup = drop.GetComponent<ItemPickup>()) pickup->Init(item);
}

void BackpackItemOptionUI::RefreshViews() {
    UIManager* ui = UIManager::Find();
    if (!ui) return;
    if (ui->hudView && ui->hudView->backpackUI) ui->hudView->backpackUI->UpdateBackpackUI();
    // The cast reaches RefreshUI, which the field's declared type need not offer; a view of
    // another type is left alone.
    if (auto* view = dynamic_cast<BackpackView*>(ui->backpackView.get())) view->RefreshUI();
}

}  // namespace Brindor
