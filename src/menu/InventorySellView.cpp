// InventorySellView: the selling screen (see InventorySellView.h).
#include "menu/InventorySellView.h"

#include <algorithm>
#include <limits>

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

// Lists the goods table as pooled cards and turns a tap on one into a sale of the matching
// backpack stack. PopulateAllItems records the cards in itemButtons, and RefreshButtons walks that
// list to enable or grey them, so filling has to come first. A sale finds the stack, works out how
// many pieces the money can absorb, pays, removes those pieces and refreshes the cards. _setUp
// keeps the wiring single, as both Awake and Init reach it.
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
    // Listed again although Init already did so, because the backpack can change between openings
    // and Init of the card is where its count is read.
    PopulateAllItems();
    RefreshButtons();
}

void InventorySellView::PopulateAllItems() {
    // The old cards must go back to the pool before the list is cleared, since itemButtons is what
    // this screen uses to find them.
    for (const Ref<GameObject>& entry : itemButtons)
        PoolManager::Instance().Push(entry);
    itemButtons.clear();
    if (!itemButtonTemplate)
        itemButtonTemplate = Templates::Find(InventoryItemButton::TEMPLATE_PATH);
    // Without a template the list stays empty, and RefreshButtons then has no cards to touch.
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
            // The listener holds its own shared pointer to the goods, while the view is held
            // through a Ref that is tested before use.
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
        // Looked up afresh on each pass, so a card turns grey as soon as its last stack has left
        // the backpack.
        const bool held = BackpackStackOf(item->goodsData->name) != nullptr;
        button->SetInteractable(held);
        if (!held && item->num) item->num->text = std::to_string(item->goodsData->num);
        if (item->mask) item->mask->color.a = held ? 0.0f : InventoryItemButton::GREYED_ALPHA;
    }
}

int32_t InventorySellView::SellablePieces(int32_t count, int32_t price, int32_t money) {
    if (count < 1) return 0;
    // Also keeps a zero price away from the division below; such pieces do not raise the money, so
    // the limit cannot hold them back.
    if (price <= 0) return count;
    // Only the pieces whose price still fits under the money limit are sold; the rest stay
    // in the backpack instead of vanishing into a saturated sum.
    const int64_t room = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) - money;
    // With money 2147483000, room is 647; at price 100 that allows 6 of 10 pieces. The upper clamp
    // keeps the result within count, so narrowing to 32 bits loses nothing.
    return static_cast<int32_t>(std::clamp<int64_t>(room / price, 0, count));
}

void InventorySellView::OnItemSellClick(const std::shared_ptr<GoodsData>& goods) {
    if (!goods) return;
    // The stack is looked up at tap time rather than remembered from the listing, so a stack that
    // has gone since makes the tap do nothing.
    std::shared_ptr<InventoryItem> stack = BackpackStackOf(goods->name);
    if (!stack) return;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const int32_t pieces = SellablePieces(stack->count, goods->price, prefs.moneyNum());
    if (pieces < 1) {
        ShowToast(MONEY_FULL_TOAST);
        return;
    }
    const int32_t amount = pieces * goods->price;  // fits: SellablePieces kept it under the limit
    prefs.GetMoneyReward(amount);
    if (mainView) mainView->UpdateMoneyText();
    ShowToast("出售成功获得:" + std::to_string(amount));
    // The local shared pointer keeps the item alive during this call, even if the backpack drops
    // it from its list.
    BackpackManager::Instance().RemoveItem(*stack, pieces, true);
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->deal);
    // Has to follow the removal, because the greying depends on what the backpack still holds.
    RefreshButtons();
}

void InventorySellView::OnCloseBtnClick() {
    Hide();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->backBtnClick);
}

}  // namespace Brindor
