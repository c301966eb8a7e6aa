// InventorySellView: the selling screen (see InventorySellView.h).
#include "menu/InventorySellView.h"

#include "menu/InventoryItemButton.h"
#include "menu/MainView.h"
#include "menu/MoneyScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Saturate.h"
#include "platform/engine/Template.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "raid/BackpackManager.h"
#include "raid/GoodsDataManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PlayerPrefsManager.h"
#include "shell/PoolManager.h"

namespace Brindor {

void InventorySellView::SetUp() {
    if (_setUp) return;
    _setUp = true;
    WireMoneyScreen(*this);
}

void InventorySellView::Init() {
    SetUp();
    columns.Build();
    PopulateAllItems();
    RefreshButtons();
}

void InventorySellView::Show() {
    View::Show();
    HostBridge::Instance().NotifyState(5);
    PopulateAllItems();
    RefreshButtons();
}

void InventorySellView::PopulateAllItems() {
    for (const Ref<GameObject>& entry : itemButtons)
        PoolManager::Instance().Push(entry);
    itemButtons.clear();
    if (!itemButtonTemplate)
        itemButtonTemplate = Templates::Find(InventoryItemButton::TEMPLATE_PATH);
    if (!itemButtonTemplate) return;
    const auto& table = GoodsDataManager::Instance().goodsDataScriptObject;
    Ref<InventorySellView> self = this;
    for (const std::shared_ptr<GoodsData>& goods : InDisplayOrder(table.goodsDatas)) {
        GameObject& entry = PoolManager::Instance().Get(*itemButtonTemplate);
        if (Transform* column = columns.ColumnOf(goods->goodsQuality))
            entry.transform().SetParent(column, false);
        entry.transform().SetLocalScale({1, 1, 1});
        if (auto* item = entry.GetComponent<InventoryItemButton>()) item->Init(goods);
        if (auto* button = entry.GetComponent<Button>()) {
            // Replaces the action of an earlier filling, so one tap sells once.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(*this, [self, goods] {
                if (self) self->OnItemSellClick(goods);
            });
        }
        itemButtons.emplace_back(&entry);
    }
    columns.ShowDefaultIfUsed();
}

void InventorySellView::RefreshButtons() {
    if (totalParent) LayoutRebuilder::ForceRebuildLayoutImmediate(*totalParent);
    for (const Ref<GameObject>& entry : itemButtons) {
        if (!entry) continue;
        auto* item = entry->GetComponent<InventoryItemButton>();
        auto* button = entry->GetComponent<Button>();
        if (!item || !item->goodsData || !button) continue;
        const bool held = BackpackStackOf(item->goodsData->name) != nullptr;
        button->SetInteractable(held);
        if (!held && item->num) item->num->text = std::to_string(item->goodsData->num);
        if (item->mask) item->mask->color.a = held ? 0.0f : InventoryItemButton::GREYED_ALPHA;
    }
}

void InventorySellView::OnItemSellClick(const std::shared_ptr<GoodsData>& goods) {
    if (!goods) return;
    std::shared_ptr<InventoryItem> stack = BackpackStackOf(goods->name);
    if (!stack) return;
    // A huge stack of dear goods pays the most money can hold instead of wrapping negative.
    const int32_t amount = SaturatingMul(stack->count, goods->price);
    PlayerPrefsManager::Instance().GetMoneyReward(amount);
    if (mainView) mainView->UpdateMoneyText();
    ShowToast("出售成功获得:" + std::to_string(amount));
    BackpackManager::Instance().RemoveItem(*stack, stack->count, true);
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->deal);
    RefreshButtons();
}

void InventorySellView::OnCloseBtnClick() {
    Hide();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->backBtnClick);
}

}  // namespace Brindor
