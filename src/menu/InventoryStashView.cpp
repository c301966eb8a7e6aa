// InventoryStashView: moving stacks between backpack and stash (see InventoryStashView.h).
#include "menu/InventoryStashView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "raid/BackpackManager.h"
#include "raid/BackpackSlotUI.h"
#include "raid/StashManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PoolManager.h"

namespace Brindor {
namespace {

// The stack at `index` of a list, or null past its end.
std::shared_ptr<InventoryItem> At(const ItemList& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

// Makes `count` slots from `tpl` under `root`.
std::vector<Ref<BackpackSlotUI>> MakeSlots(const Template& tpl, RectTransform& root, int count) {
    std::vector<Ref<BackpackSlotUI>> slots;
    for (int i = 0; i < count; ++i) {
        GameObject& slot = PoolManager::Instance().Get(tpl);
        slot.transform().SetParent(&root, false);
        slot.transform().SetLocalScale({1, 1, 1});
        slots.emplace_back(slot.GetComponent<BackpackSlotUI>());
    }
    return slots;
}

const ItemList& ListOf(InventoryStashView::Side side) {
    return side == InventoryStashView::Side::Backpack ? BackpackManager::Instance().backpack
                                                      : StashManager::Instance().items;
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
    Ref<InventoryStashView> self = this;
    if (closeBtn)
        closeBtn->onClick.AddListener(*this, [self] {
            if (self) self->OnCloseBtnClick();
        });
}

void InventoryStashView::Init() {
    SetUp();
    if (!backpackSlotTemplate)
        backpackSlotTemplate = Templates::Find(BackpackSlotUI::TEMPLATE_PATH);
    if (!stashSlotTemplate) stashSlotTemplate = Templates::Find(STASH_SLOT_TEMPLATE_PATH);
    if (backpackSlotTemplate && backpackRoot)
        backpackSlots =
            MakeSlots(*backpackSlotTemplate, *backpackRoot, BackpackManager::Instance().capacity);
    if (stashSlotTemplate && stashRoot)
        stashSlots =
            MakeSlots(*stashSlotTemplate, *stashRoot, StashManager::Instance().maxCapacity);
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
    ShowSide(Side::Backpack);
    ShowSide(Side::Stash);
}

void InventoryStashView::ShowSide(Side side) {
    const ItemList& list = ListOf(side);
    Ref<InventoryStashView> self = this;
    auto onTap = [self, side](int index, BackpackSlotUI& slot) {
        if (self) self->OnClickSlot(side, index, slot);
    };
    std::vector<Ref<BackpackSlotUI>>& slots = side == Side::Backpack ? backpackSlots : stashSlots;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i]) slots[i]->Setup(At(list, static_cast<int>(i)), static_cast<int>(i), onTap);
    }
}

void InventoryStashView::ClearHighlightsAndSelections() {
    if (selection && selection->slot) selection->slot->SetHighlight(false);
    for (const auto* slots : {&backpackSlots, &stashSlots}) {
        for (const Ref<BackpackSlotUI>& slot : *slots)
            if (slot) slot->SetHighlight(false);
    }
    selection.reset();
}

std::optional<int> InventoryStashView::SelectedIndex(Side side) const {
    if (!selection || selection->side != side) return std::nullopt;
    return selection->index;
}

void InventoryStashView::OnClickSlot(Side side, int index, BackpackSlotUI& slot) {
    if (selection && selection->slot == &slot) {  // the second tap on the selected stack
        ClearHighlightsAndSelections();
        return;
    }
    if (selection && selection->side != side) {  // any slot of the other side takes it
        const Selection from = *selection;
        MoveAcross(from);
        ClearHighlightsAndSelections();
        return;
    }
    if (!At(ListOf(side), index)) return;
    if (selection && selection->slot) selection->slot->SetHighlight(false);
    selection = Selection{side, index, &slot};
    slot.SetHighlight(true);
    OnButtonClick();
}

void InventoryStashView::MoveAcross(const Selection& from) {
    if (from.side == Side::Backpack) {
        MoveBackpackToStash(from.index);
    } else {
        MoveStashToBackpack(from.index);
    }
}

void InventoryStashView::MoveBackpackToStash(int backpackIndex) {
    BackpackManager& backpack = BackpackManager::Instance();
    if (std::shared_ptr<InventoryItem> stack = At(backpack.backpack, backpackIndex)) {
        InventoryItem moved = stack->IsWeapon() ? InventoryItem(stack->weaponData, stack->count)
                                                : InventoryItem(stack->goodsData, stack->count);
        // A full stash refuses; the backpack then keeps the stack, and the player is told.
        if (StashManager::Instance().AddItem(moved)) {
            backpack.RemoveItem(*stack, stack->count, true);
        } else {
            ShowToast(STASH_FULL_TOAST);
        }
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

namespace {

std::string Describe(const InventoryItem& item) {
    return item.Name() + " ×" + std::to_string(item.count);
}

// The filled slot under the mouse pointer; none with a finger on the screen (a touch has no
// hover) or the button held.
const BackpackSlotUI* SlotUnderMouse() {
    if (Input::touchCount() > 0 || Input::GetMouseButton()) return nullptr;
    GameObject* hit = EventSystem::Raycast(Input::mousePosition()).gameObject;
    const BackpackSlotUI* slot = hit ? hit->GetComponentInParent<BackpackSlotUI>() : nullptr;
    return slot && slot->GetItem() ? slot : nullptr;
}

}  // namespace

std::string InventoryStashView::ItemNameLine() const {
    if (const BackpackSlotUI* hovered = SlotUnderMouse()) return Describe(*hovered->GetItem());
    if (selection && selection->slot && selection->slot->GetItem())
        return "已选 " + Describe(*selection->slot->GetItem());
    return "";
}

void InventoryStashView::Update() {
    if (!itemNameText) return;
    std::string line = ItemNameLine();
    if (line.empty()) line = HINT;
    if (itemNameText->text != line) itemNameText->text = std::move(line);
}

void InventoryStashView::OnCloseBtnClick() {
    Hide();
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->backBtnClick);
}

}  // namespace Brindor
