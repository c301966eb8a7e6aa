// BackpackManager: the carried inventory (see BackpackManager.h).
#include "raid/BackpackManager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Saturate.h"
#include "platform/host/HostBridge.h"
#include "platform/store/Prefs.h"
#include "raid/GameManager.h"
#include "raid/RaidRecord.h"
#include "raid/StashManager.h"
#include "shell/MessageManager.h"

namespace Brindor {
namespace {

// Additions of no pieces would leave empty or negative stacks behind.
bool IsAddableCount(int32_t count, const std::string& name) {
    if (count >= 1) return true;
    Log::Warning("Brindor: refused to add " + std::to_string(count) + " of " + name +
                 " to the backpack");
    return false;
}

}  // namespace

ItemList BackpackManager::GetStackedItems(const ItemList& list) {
    return inventory::Stacked(list);
}

bool BackpackManager::HasSpace() const {
    // Compared as signed 64-bit numbers, so a negative capacity means no space; against the
    // unsigned size it would turn into a huge one. A list already longer than the capacity has no
    // space either.
    return static_cast<int64_t>(backpack.size()) < static_cast<int64_t>(capacity);
}

int32_t BackpackManager::GetTotalValue() const {
    int32_t total = 0;
    for (const std::shared_ptr<InventoryItem>& item : backpack) {
        // A hoard worth more than 2^31-1 shows the limit instead of a negative value.
        total = SaturatingAdd(total, SaturatingMul(item->UnitPrice(), item->count));
    }
    return total;
}

// A full backpack still takes goods that fit into a stack already held, because only a new stack
// needs a slot. A refusal leaves the list as it was, with nothing saved and no listener called.
bool BackpackManager::AddItem(const std::shared_ptr<GoodsData>& goods, int32_t count,
                              bool autoSave) {
    if (!goods || !IsAddableCount(count, goods->name)) return false;
    // Pieces join a stack that can take them within the limit, else they start a new stack.
    auto held = std::find_if(backpack.begin(), backpack.end(), [&](const auto& entry) {
        // Goods match by name and not by object. CanMerge is part of the search, so a stack too
        // full for the whole count is passed over and a later one may take it; the count is not
        // split here.
        return entry->goodsData && entry->goodsData->name == goods->name &&
               inventory::CanMerge(entry->count, count);
    });
    if (held != backpack.end()) {
        (*held)->count += count;
    } else if (!HasSpace()) {
        ShowToast(FULL_TOAST);
        return false;
    } else {
        backpack.push_back(std::make_shared<InventoryItem>(goods, count));
    }
    // Restacking replaces the list, which ends the use of the iterator found above. It comes
    // before Changed so that the save and the listeners get the finished list.
    Restack();
    Changed(autoSave);
    return true;
}

// Unlike AddItem, this looks for no stack to join, so it needs a free slot every time.
bool BackpackManager::AddWeapon(const std::shared_ptr<WeaponData>& weapon, int32_t count,
                                bool autoSave) {
    if (!weapon || !IsAddableCount(count, weapon->name)) return false;
    if (!HasSpace()) {
        ShowToast(FULL_TOAST);
        return false;
    }
    backpack.push_back(std::make_shared<InventoryItem>(weapon, count));
    Restack();
    Changed(autoSave);
    return true;
}

// A weapon is found by identity, so the caller must pass the very entry held here and a copy finds
// nothing. Goods are found by name, so a copy will do and the first stack of that name is
// returned.
std::shared_ptr<InventoryItem> BackpackManager::FindRemovable(const InventoryItem& item) const {
    for (const std::shared_ptr<InventoryItem>& entry : backpack) {
        if (item.IsWeapon() ? entry.get() == &item
                            : entry->goodsData && item.goodsData &&
                                  entry->goodsData->name == item.goodsData->name)
            return entry;
    }
    return nullptr;
}

bool BackpackManager::RemoveItem(const InventoryItem& item, int32_t count, bool autoSave) {
    // This pointer keeps the entry alive after it leaves the list, even when item refers to that
    // same entry.
    std::shared_ptr<InventoryItem> entry = FindRemovable(item);
    if (!entry) {
        // Listeners hear of a miss too, so a view showing an entry that is gone can redraw;
        // nothing is saved.
        if (onBackpackChanged) onBackpackChanged();
        return false;
    }
    entry->count = SaturatingSub(entry->count, count);
    // Taking 5 from a stack of 3 leaves -2, which is below 1, so the stack goes.
    if (entry->count < 1) std::erase(backpack, entry);
    Restack();
    Changed(autoSave);
    return true;
}

// Finds goods by identity as well, unlike RemoveItem: of two stacks of the same goods, exactly the
// one passed in goes.
bool BackpackManager::RemoveItemAll(const InventoryItem& item, bool autoSave) {
    auto held = std::find_if(backpack.begin(), backpack.end(),
                             [&](const auto& entry) { return entry.get() == &item; });
    if (held == backpack.end()) {
        if (onBackpackChanged) onBackpackChanged();
        return false;
    }
    // The list may hold the last reference to the entry, so item must not be read after this line.
    backpack.erase(held);
    Restack();
    Changed(autoSave);
    return true;
}

// The stack comes by value: the caller may hand in an element of the list itself.
bool BackpackManager::EquipWeapon(std::shared_ptr<InventoryItem> weaponItem, bool autoSave) {
    if (!weaponItem || !weaponItem->IsWeapon()) return false;
    auto held = std::find(backpack.begin(), backpack.end(), weaponItem);
    if (held == backpack.end()) return false;
    // The stack leaves the list before the earlier weapon goes back, so there is always room
    // for it and it never vanishes.
    backpack.erase(held);
    // The new weapon is in hand before the earlier one returns, because AddWeapon calls the
    // listeners and they should find the new one. That call does not save; the save waits for
    // Changed below, when both moves are done.
    std::shared_ptr<InventoryItem> previous = std::exchange(equippedWeapon, weaponItem);
    if (previous) AddWeapon(previous->weaponData, 1, false);
    Changed(autoSave);
    return true;
}

bool BackpackManager::UnequipWeapon(bool autoSave) {
    // The weapon goes back first and the hand is emptied only after that worked, so with a full
    // backpack it stays equipped.
    if (!equippedWeapon || !AddWeapon(equippedWeapon->weaponData, 1, false)) return false;
    equippedWeapon.reset();
    // AddWeapon has already called the listeners, so only the save is left.
    if (autoSave) SaveBackpack();
    return true;
}

bool BackpackManager::StoreToStash(const InventoryItem& item, int32_t count) {
    if (!FindRemovable(item)) return false;
    InventoryItem moved = item.IsWeapon() ? InventoryItem(item.weaponData, count)
                                          : InventoryItem(item.goodsData, count);
    // The stash must accept its own new item before anything leaves the backpack; a refusal there
    // changes nothing here.
    if (!StashManager::Instance().AddItem(moved)) return false;
    return RemoveItem(item, count, true);
}

bool BackpackManager::TakeFromStash(const InventoryItem& item, int32_t count) {
    if (!HasSpace()) return false;
    StashManager& stash = StashManager::Instance();
    auto entry = std::find_if(stash.items.begin(), stash.items.end(), [&](const auto& e) {
        return e->IsWeapon() == item.IsWeapon() && e->Name() == item.Name();
    });
    if (entry == stash.items.end() || (*entry)->count < count) return false;
    // Holds the stash entry independently of the list, so it can be erased by value below.
    std::shared_ptr<InventoryItem> source = *entry;
    const bool added = source->IsWeapon() ? AddWeapon(source->weaponData, count, true)
                                          : AddItem(source->goodsData, count, true);
    // The stash is reduced only after the backpack has accepted the pieces. Counts below 1 end
    // here as well, since both add methods refuse them, so a negative count cannot make the stash
    // grow.
    if (!added) return false;
    source->count = SaturatingSub(source->count, count);
    if (source->count < 1) std::erase(stash.items, source);
    stash.items = StashManager::GetStackedItems(stash.items);
    stash.SaveStash();
    return true;
}

void BackpackManager::ExtractSuccess() {
    HostBridge::Instance().NotifyState(3);
    RaidRecord::End(/*extracted=*/true, GetTotalValue());  // the save below commits it
    SaveBackpack();
    GameManager::LeaveToMenu();
    ShowToast("撤离成功!");
}

void BackpackManager::ExtractFail() {
    int32_t lost = 0;
    // Summed before the erase below, while the entries are still there. Three pieces at 1500 that
    // can be discarded count as 4500; entries that cannot be discarded stay and add nothing.
    for (const auto& entry : backpack)
        if (entry->CanDiscard())
            lost = SaturatingAdd(lost, SaturatingMul(entry->UnitPrice(), entry->count));
    RaidRecord::End(/*extracted=*/false, lost);  // the save below commits it
    std::erase_if(backpack, [](const auto& entry) { return entry->CanDiscard(); });
    if (equippedWeapon && equippedWeapon->CanDiscard()) equippedWeapon.reset();
    SaveBackpack();
    // Called directly and not through Changed, as the save has just been made.
    if (onBackpackChanged) onBackpackChanged();
    ShowToast("撤离失败!");
}

void BackpackManager::SaveBackpack() {
    Prefs::SetString(BackpackKey, inventory::SaveText(backpack));
    Prefs::Save();
}

void BackpackManager::LoadBackpack() {
    backpack.clear();
    equippedWeapon.reset();
    // Stacks are merged on loading too, so a saved text with split stacks opens tidy. Listeners
    // are not called here.
    backpack = GetStackedItems(inventory::Load(BackpackKey).items);
}

void BackpackManager::Restack() {
    backpack = GetStackedItems(backpack);
}

void BackpackManager::Changed(bool autoSave) {
    // The save goes first, so listeners run when the stored text already matches the list.
    if (autoSave) SaveBackpack();
    if (onBackpackChanged) onBackpackChanged();
}

}  // namespace Brindor
