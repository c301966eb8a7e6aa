// InventoryStashView: moving stacks between backpack and stash (see InventoryStashView.h).
#include "menu/InventoryStashView.h"

#include "menu/StashSlotUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "raid/BackpackManager.h"
#include "raid/BackpackSlotUI.h"
#include "raid/StashManager.h"
#include "shell/AudioManager.h"
#include "shell/PoolManager.h"

namespace Brindor {
namespace {

// The stack at `index` of a list, or null past its end.
std::shared_ptr<InventoryItem> At(const ItemList& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

// The list's content is laid out at once and shown from its top, standing still. The
// content hangs from the viewport's top edge, so its top is anchored position y 0 — which
// holds even while the screen's pop-in has it scaled down to nothing.
void ShowTop(const Ref<RectTransform>& root, const Ref<ScrollRect>& scroll) {
    if (root) LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    if (scroll) scroll->StopMovement();
    if (root) root->SetAnchoredPosition({root->anchoredPosition().x, 0});
}

}  // namespace

void InventoryStashView::SetUp() {
    if (_setUp) return;
    _setUp = true;
    Instance = this;
    Ref<InventoryStashView> self = this;
    if (closeBtn)
        closeBtn->onClick.AddListener(*this, [self] {
            if (self) self->OnCloseBtnClick();
        });
}

void InventoryStashView::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void InventoryStashView::Init() {
    SetUp();
    if (!backpackSlotTemplate)
        backpackSlotTemplate = Templates::Find(BackpackSlotUI::TEMPLATE_PATH);
    if (!stashSlotTemplate) stashSlotTemplate = Templates::Find(StashSlotUI::TEMPLATE_PATH);
    if (backpackSlotTemplate && backpackRoot) {
        backpackSlots.clear();
        for (int i = 0; i < BackpackManager::Instance().capacity; ++i) {
            GameObject& slot = PoolManager::Instance().Get(*backpackSlotTemplate);
            slot.transform().SetParent(backpackRoot.get(), false);
            slot.transform().SetLocalScale({1, 1, 1});
            backpackSlots.emplace_back(slot.GetComponent<BackpackSlotUI>());
        }
    }
    if (stashSlotTemplate && stashRoot) {
        stashSlots.clear();
        for (int i = 0; i < StashManager::Instance().maxCapacity; ++i) {
            GameObject& slot = PoolManager::Instance().Get(*stashSlotTemplate);
            slot.transform().SetParent(stashRoot.get(), false);
            slot.transform().SetLocalScale({1, 1, 1});
            stashSlots.emplace_back(slot.GetComponent<StashSlotUI>());
        }
    }
}

void InventoryStashView::OnEnable() {
    RefreshUI();
    StartCoroutine(ScrollBothToTop());
}

Routine InventoryStashView::ScrollBothToTop() {
    co_await NextFrame();
    ShowTop(backpackRoot, backpackScrollRect);
    ShowTop(stashRoot, stashScrollRect);
}

void InventoryStashView::RefreshUI() {
    ClearHighlightsAndSelections();
    const ItemList& backpack = BackpackManager::Instance().backpack;
    Ref<InventoryStashView> self = this;
    auto onTap = [self](int index, BackpackSlotUI& slot) {
        if (self) self->OnClickInventorySlot(index, &slot);
    };
    for (size_t i = 0; i < backpackSlots.size(); ++i) {
        if (backpackSlots[i])
            backpackSlots[i]->Setup(At(backpack, static_cast<int>(i)), static_cast<int>(i), onTap);
    }
    const ItemList& stash = StashManager::Instance().items;
    for (size_t i = 0; i < stashSlots.size(); ++i) {
        if (stashSlots[i])
            stashSlots[i]->Setup(At(stash, static_cast<int>(i)), static_cast<int>(i));
    }
}

void InventoryStashView::ClearHighlightsAndSelections() {
    if (selectedBackpackSlotUI) selectedBackpackSlotUI->SetHighlight(false);
    if (selectedStashSlotUI) selectedStashSlotUI->SetHighlight(false);
    for (const Ref<BackpackSlotUI>& slot : backpackSlots)
        if (slot) slot->SetHighlight(false);
    for (const Ref<StashSlotUI>& slot : stashSlots)
        if (slot) slot->SetHighlight(false);
    selectedBackpackIndex.reset();
    selectedStashIndex.reset();
    selectedBackpackSlotUI.reset();
    selectedStashSlotUI.reset();
}

void InventoryStashView::OnClickInventorySlot(int index, BackpackSlotUI* slotUI) {
    if (slotUI && selectedBackpackSlotUI.get() == slotUI) {
        ClearHighlightsAndSelections();
        return;
    }
    if (selectedStashIndex) {
        selectedBackpackIndex = index;
        selectedBackpackSlotUI = slotUI;
        MoveStashToBackpack(*selectedStashIndex);
        ClearHighlightsAndSelections();
        return;
    }
    if (!At(BackpackManager::Instance().backpack, index)) return;
    if (selectedBackpackSlotUI) selectedBackpackSlotUI->SetHighlight(false);
    selectedBackpackIndex = index;
    selectedBackpackSlotUI = slotUI;
    if (slotUI) slotUI->SetHighlight(true);
    OnButtonClick();
}

void InventoryStashView::OnClickStashSlot(int index, StashSlotUI* slotUI) {
    if (slotUI && selectedStashSlotUI.get() == slotUI) {
        ClearHighlightsAndSelections();
        return;
    }
    if (selectedBackpackIndex) {
        selectedStashIndex = index;
        selectedStashSlotUI = slotUI;
        MoveBackpackToStash(*selectedBackpackIndex);
        ClearHighlightsAndSelections();
        return;
    }
    if (!At(StashManager::Instance().items, index)) return;
    if (selectedStashSlotUI) selectedStashSlotUI->SetHighlight(false);
    selectedStashIndex = index;
    selectedStashSlotUI = slotUI;
    if (slotUI) slotUI->SetHighlight(true);
    OnButtonClick();
}

void InventoryStashView::MoveBackpackToStash(int backpackIndex) {
    BackpackManager& backpack = BackpackManager::Instance();
    if (std::shared_ptr<InventoryItem> stack = At(backpack.backpack, backpackIndex)) {
        InventoryItem moved = stack->IsWeapon() ? InventoryItem(stack->weaponData, stack->count)
                                                : InventoryItem(stack->goodsData, stack->count);
        // A full stash refuses with its own log line; the backpack then keeps the stack.
        if (StashManager::Instance().AddItem(moved))
            backpack.RemoveItem(*stack, stack->count, true);
    }
    RefreshUI();
}

void InventoryStashView::MoveStashToBackpack(int stashIndex) {
    StashManager& stash = StashManager::Instance();
    if (std::shared_ptr<InventoryItem> stack = At(stash.items, stashIndex)) {
        BackpackManager& backpack = BackpackManager::Instance();
        // A full backpack refuses with its own toast; the stash then keeps the stack.
        const bool added = stack->IsWeapon()
                               ? backpack.AddWeapon(stack->weaponData, stack->count, true)
                               : backpack.AddItem(stack->goodsData, stack->count, true);
        if (added) stash.RemoveItem(*stack, stack->count);
    }
    RefreshUI();
}

void InventoryStashView::OnCloseBtnClick() {
    Hide();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->backBtnClick);
}

}  // namespace Brindor
