// BackpackItemOptionUI: showing, equipping and discarding (see BackpackItemOptionUI.h).
#include "upgrade/BackpackItemOptionUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PoolManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/BackpackSlotUI.h"
#include "upgrade/BackpackUI.h"
#include "upgrade/BackpackView.h"
#include "upgrade/GameManager.h"
#include "upgrade/GroundStacks.h"
#include "upgrade/ItemPickup.h"
#include "upgrade/PlayerController.h"
#include "upgrade/UIManager.h"
#include "upgrade/Weapon.h"

namespace WeaponUpgrade {
namespace {

// Runs the option panel for one chosen backpack item: it shows the details, equips a weapon or
// drops the item on the ground. Show copies the item into _currentItem, and the button handlers
// bound in Awake act on that copy until Hide clears it. Discarding a weapon first goes through the
// confirm question when the panel has one. Equip and Discard finish with Hide on every path, which
// also hands the focus back to whatever held it before the panel opened.
PlayerController* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->playerController.get() : nullptr;
}

}  // namespace

void BackpackItemOptionUI::Awake() {
    dropObj = Resources::Load<Template>(ItemPickup::TEMPLATE_PATH);
    if (Button* b = closeBtn.get()) b->onClick.AddListener(*this, [this] { Hide(); });
    if (Button* b = equipBtn.get()) b->onClick.AddListener(*this, [this] { Equip(); });
    if (Button* b = discardBtn.get()) b->onClick.AddListener(*this, [this] { AskDiscard(); });
    if (Button* b = confirmBtn.get()) b->onClick.AddListener(*this, [this] { Discard(); });
    if (Button* b = cancelBtn.get()) b->onClick.AddListener(*this, [this] { ShowQuestion(false); });
}

void BackpackItemOptionUI::AskDiscard() {
    // Goods, and panels without a question box, are dropped at once. With no current item, Discard
    // merely hides the panel.
    if (!_currentItem || !_currentItem->IsWeapon() || !confirmDrop) {
        Discard();
        return;
    }
    if (Text* question = confirmText.get())
        question->text = "丢弃" + _currentItem->Name() + "？\n7 秒后才能捡回";
    ShowQuestion(true);
}

void BackpackItemOptionUI::ShowQuestion(bool shown) {
    GameObject* question = confirmDrop.get();
    // Leaving early when nothing changes also leaves the focus alone, so Show and Hide can call
    // this freely while the question is closed.
    if (!question || question->activeSelf() == shown) return;
    question->SetActive(shown);
    FocusOn(shown ? cancelBtn.get() : discardBtn.get());  // the safe answer first
}

FocusGroup* BackpackItemOptionUI::Focus() const {
    return gameObject().GetComponentInParent<FocusGroup>();
}

void BackpackItemOptionUI::FocusOn(Selectable* target) const {
    FocusGroup* focus = Focus();
    if (focus && target && target->gameObject().activeInHierarchy()) focus->SetFocus(target);
}

bool BackpackItemOptionUI::asking() const {
    const GameObject* question = confirmDrop.get();
    return question && question->activeSelf();
}

void BackpackItemOptionUI::Show(const InventoryItem* item) {
    if (item) {
        _currentItem = *item;
    } else {
        _currentItem.reset();
    }
    // A null item only forgets the current one: the panel keeps its visibility and texts, and a
    // later Equip or Discard just hides it.
    if (!item) return;
    if (Text* name = nameText.get()) name->text = item->Name();
    // An item that is not a weapon must carry goodsData, which is dereferenced here without a
    // check.
    if (Image* picture = icon.get())
        picture->sprite =
            item->IsWeapon() ? item->weaponData->LoadIcon() : item->goodsData->LoadIcon();
    if (Text* info = infoText.get()) {
        info->gameObject().SetActive(item->IsWeapon());
        if (item->IsWeapon()) {
            info->text = "伤害" + FormatFloat(item->weaponData->damage) + " 攻击加成" +
                         FormatFloat(item->weaponData->attackBonus);
        }
    }
    if (Button* equip = equipBtn.get()) equip->gameObject().SetActive(item->IsWeapon());
    // Closes a question left open for the previous item, so a confirmation cannot carry over to
    // the new one.
    ShowQuestion(false);
    // Opened from a slot by keys, the focus would stay on the slots behind the panel.
    const bool opening = !gameObject().activeSelf();
    gameObject().SetActive(true);
    // Recorded only when the panel was closed. On a switch from one item to another the focus may
    // already be on a button of this panel, and Hide would then return it there.
    if (FocusGroup* focus = Focus(); focus && opening) _opener = focus->focused();
    FocusOn(item->IsWeapon() ? equipBtn.get() : discardBtn.get());
}

void BackpackItemOptionUI::Hide() {
    ShowQuestion(false);
    gameObject().SetActive(false);
    _currentItem.reset();
    // FocusOn skips an opener that is gone or inactive, so the focus is then left where it is.
    FocusOn(_opener.get());
    _opener.reset();
}

void BackpackItemOptionUI::Equip() {
    PlayerController* player = Player();
    if (!_currentItem || !_currentItem->IsWeapon() || !player) {
        Hide();
        return;
    }
    player->Equip(_currentItem->weaponData);
    Log::Info("装备武器: " + _currentItem->Name());
    UIManager* ui = UIManager::Instance();
    if (BackpackUI* bar = ui ? ui->backpackUI.get() : nullptr) {
        bar->ClearHighlights();
        for (const Ref<BackpackSlotUI>& slot : bar->itemSlots) {
            const InventoryItem* shown = slot ? slot->GetItem() : nullptr;
            // Matches by record, and the loop stops at the first hit so that one slot at most is
            // highlighted.
            if (!shown || !shown->SameRecord(*_currentItem)) continue;
            slot->SetHighlight(true);
            break;
        }
    }
    // Comes last because Hide resets _currentItem, which the slot comparison and the log line
    // still need.
    Hide();
}

void BackpackItemOptionUI::Discard() {
    BackpackManager& backpack = BackpackManager::Instance();
    // The backpack may have changed since Show, so the entry is looked up again; if it is gone,
    // nothing is dropped.
    const InventoryItem* entry = _currentItem ? backpack.EntryOf(*_currentItem) : nullptr;
    if (!entry) {
        Hide();
        return;
    }
    const InventoryItem taken = *entry;  // with the count held now, not the one shown earlier
    // Listed as lying on the ground first: the backpack's save below stores both at once.
    LayOnGround(taken);
    if (!backpack.RemoveItemAll(taken, /*autoSave=*/true)) {
        // Undoes the ground listing when the backpack did not give the item up, so it is not
        // recorded in both places.
        LiftFromGround(taken);
        Hide();
        return;
    }
    PlayerController* player = Player();
    // Tries the load again in case the template was not available in Awake.
    if (!dropObj) dropObj = Resources::Load<Template>(ItemPickup::TEMPLATE_PATH);
    if (dropObj && player) {
        GameObject& pickup =
            PoolManager::Instance().Get(*dropObj, player->transform().position(), {0, 0, 0});
        if (ItemPickup* lying = pickup.GetComponent<ItemPickup>()) lying->Init(taken);
    }
    Weapon* held = player ? player->weapon.get() : nullptr;
    // The held weapon is compared by name, and only with a discarded weapon, so goods that share
    // the name do not trigger WeaponInit.
    if (held && held->weaponData && taken.IsWeapon() &&
        NameText(held->weaponData->name) == taken.Name())
        player->WeaponInit();
    Log::Info("丢弃物品: " + taken.Name() + "，已生成在玩家位置");
    UIManager* ui = UIManager::Instance();
    if (ui && ui->backpackUI) ui->backpackUI->UpdateBackpackUI();
    if (ui && ui->backpackView) ui->backpackView->RefreshUI();
    // Runs after both refreshes, so the focus returns to the opening slot only if it is still
    // active by then.
    Hide();
}

}  // namespace WeaponUpgrade
