// StashManager: the safe storage (see StashManager.h).
#include "raid/StashManager.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Saturate.h"
#include "platform/store/Prefs.h"

namespace Brindor {

ItemList StashManager::GetStackedItems(const ItemList& list) {
    return inventory::Stacked(list);
}

bool StashManager::IsFull() const {
    // Both sides are compared as signed 64-bit values, so a negative maxCapacity counts as full;
    // turned into size_t it would be a huge limit.
    return static_cast<int64_t>(items.size()) >= static_cast<int64_t>(maxCapacity);
}

std::shared_ptr<InventoryItem> StashManager::FindSameRow(const InventoryItem& item) const {
    for (const std::shared_ptr<InventoryItem>& entry : items) {
        // The kind is compared before the row, so weapons match on weaponData alone and other
        // goods on goodsData alone.
        const bool same = item.IsWeapon()
                              ? entry->IsWeapon() && entry->weaponData == item.weaponData
                              : !entry->IsWeapon() && entry->goodsData == item.goodsData;
        if (same) return entry;
    }
    return nullptr;
}

bool StashManager::AddItem(const InventoryItem& item) {
    if (item.count < 1) {
        Log::Warning("Brindor: refused to store " + std::to_string(item.count) + " of " +
                     item.Name());
        return false;
    }
    // The pieces join a stack of the same row that can take them within the limit; else
    // they need a stack of their own.
    std::shared_ptr<InventoryItem> entry = FindSameRow(item);
    // Merging is tried before the room check, because it needs no new stack: a stash with 40 of 40
    // stacks still takes more of a row it holds.
    if (entry && inventory::CanMerge(entry->count, item.count)) {
        entry->count += item.count;
    } else if (IsFull()) {
        Log::Warning("仓库已满，无法添加物品: " + item.Name());
        return false;
    } else {
        // Stores a copy, so later changes to the caller's item do not reach the stash.
        items.push_back(std::make_shared<InventoryItem>(item));
    }
    // This puts new stack objects in the list, so pointers taken from it earlier no longer show
    // what is stored.
    items = GetStackedItems(items);
    SaveStash();
    return true;
}

void StashManager::RemoveItem(const InventoryItem& item, int32_t count) {
    std::shared_ptr<InventoryItem> entry = FindSameRow(item);
    if (!entry) return;
    // Asking for 5 of a stack of 3 gives -2, and the stack is removed like one that reached 0.
    entry->count = SaturatingSub(entry->count, count);
    if (entry->count < 1) std::erase(items, entry);
    items = GetStackedItems(items);
    SaveStash();
}

void StashManager::SaveStash() {
    Prefs::SetString(StashKey, inventory::SaveText(items));
    Prefs::Save();
}

void StashManager::LoadStash() {
    items.clear();
    inventory::LoadResult loaded = inventory::Load(StashKey);
    items = GetStackedItems(loaded.items);
    // A stash of exactly maxCapacity stacks is full but not cut. The copy must be made before the
    // resize, since the next SaveStash overwrites the stored text with the shortened list.
    if (IsFull() && items.size() > static_cast<size_t>(std::max(0, maxCapacity))) {
        // Only a stash cut down (or a tampered save) holds more; the text keeps the rest.
        if (!loaded.kept) {
            inventory::KeepAside(StashKey, "holds " + std::to_string(items.size()) +
                                               " stacks, more than the " +
                                               std::to_string(maxCapacity) + " that fit");
        }
        items.resize(static_cast<size_t>(std::max(0, maxCapacity)));
    }
}

void StashManager::ClearStash() {
    items.clear();
    Prefs::DeleteKey(StashKey);
}

}  // namespace Brindor
