// BlackMarkeView: the weapon shop (see BlackMarkeView.h).
#include "menu/BlackMarkeView.h"

#include "menu/MainView.h"
#include "menu/MoneyScreen.h"
#include "menu/WeaponSlotUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Saturate.h"
#include "platform/engine/Template.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "raid/BackpackManager.h"
#include "raid/GoodsDataManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PlayerPrefsManager.h"
#include "shell/PoolManager.h"

namespace Brindor {

// Fills the shop with one pooled card per weapon and handles purchases against the player's money
// and the backpack. Init wires the buttons, prepares the columns and then places the cards, since
// each card is parented to the column of its weapon's quality. Two flags make this repeatable:
// _setUp because both Awake and Init call SetUp, and _populated because a second filling would
// duplicate the cards.
void BlackMarkeView::SetUp() {
    if (_setUp) return;
    _setUp = true;
    WireMoneyScreen(*this);
}

void BlackMarkeView::Init() {
    SetUp();
    columns.Build();
    if (!_populated) PopulateWeaponItems();
}

void BlackMarkeView::Show() {
    View::Show();
    if (contentParent) LayoutRebuilder::ForceRebuildLayoutImmediate(*contentParent);
    HostBridge::Instance().NotifyState(6);
}

void BlackMarkeView::PopulateWeaponItems() {
    // A template assigned beforehand wins over the lookup. If neither exists, the return comes
    // before _populated is set, so a later Init can try again.
    if (!weaponSlotTemplate) weaponSlotTemplate = Templates::Find(WeaponSlotUI::TEMPLATE_PATH);
    if (!weaponSlotTemplate) return;
    _populated = true;
    const auto& table = GoodsDataManager::Instance().goodsDataScriptObject;
    for (const std::shared_ptr<WeaponData>& weapon : InDisplayOrder(table.weaponDatas)) {
        GameObject& entry = PoolManager::Instance().Get(*weaponSlotTemplate);
        if (Transform* column = columns.ColumnOf(weapon->quality))
            entry.transform().SetParent(column, false);
        entry.transform().SetLocalScale({1, 1, 1});
        if (auto* slot = entry.GetComponent<WeaponSlotUI>()) slot->Init(weapon);
    }
    columns.ShowDefaultIfUsed();
}

void BlackMarkeView::OnWeaponBuyClick(const std::shared_ptr<WeaponData>& weapon) {
    if (!weapon) return;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // Exact money is enough: 500 held against a price of 500 passes and leaves 0.
    if (prefs.moneyNum() < weapon->price) {
        ShowToast("金钱不足，无法购买!");
        return;
    }
    if (!BackpackManager::Instance().AddWeapon(weapon, 1, true)) {
        ShowToast("背包已满，无法购买!");  // replaces the backpack's own toast at once
        return;
    }
    // Charged only after the backpack accepted the weapon, so both early returns leave the money
    // untouched. Holding 1200 and paying 450 stores 750.
    prefs.SetMoneyNum(SaturatingSub(prefs.moneyNum(), weapon->price));
    if (mainView) mainView->UpdateMoneyText();
    ShowToast("成功购买武器: " + weapon->name);
}

void BlackMarkeView::OnCloseBtnClick() {
    Hide();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->backBtnClick);
}

}  // namespace Brindor
