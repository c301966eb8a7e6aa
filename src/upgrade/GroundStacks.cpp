// GroundStacks: the saved list of stacks on the ground (see GroundStacks.h).
#include "upgrade/GroundStacks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/GoodsDataManager.h"

namespace WeaponUpgrade {
namespace {

// Keeps the dropped stacks as one stored text that is read, changed in memory and written back as
// a whole, with nothing cached between calls. LayOnGround appends an entry, LiftFromGround erases
// one, and ReturnGroundStacks hands the entries to the backpack and deletes the key. The first two
// leave saving to a later call, while the last ends with the backpack's own save. A text that
// cannot be parsed is logged and counts as an empty list.
std::vector<BackpackItemSave> Listed() {
    const std::string text = Prefs::GetString(GROUND_KEY, "");
    if (text.empty()) return {};
    std::optional<BackpackSaveData> list = BackpackManager::ParseSaveText(text);
    if (!list) {
        Log::Warning(std::string("WeaponUpgrade: ") + GROUND_KEY + " is unreadable: " + text);
        return {};
    }
    return list->items;
}

/// Writes the list (the backpack's save format) without saving.
void WriteList(const std::vector<BackpackItemSave>& items) {
    // An empty list is stored as no key at all, not as an empty save text.
    if (items.empty()) {
        Prefs::DeleteKey(GROUND_KEY);
        return;
    }
    // SaveText takes inventory entries, so each saved name is first turned back into its table
    // row.
    std::vector<InventoryItem> stacks;
    const GoodsDataManager& table = GoodsDataManager::Instance();
    for (const BackpackItemSave& item : items) {
        if (item.isWeapon) {
            if (auto row = table.GetWeaponDataByName(item.itemID))
                stacks.emplace_back(*row, item.count);
        } else if (auto row = table.GetGoodsDataByName(item.itemID)) {
            stacks.emplace_back(*row, item.count);
        }
    }
    Prefs::SetString(GROUND_KEY, BackpackManager::SaveText(stacks));
}

BackpackItemSave SaveOf(const InventoryItem& stack) {
    return {stack.Name(), stack.IsWeapon(), stack.count};
}

}  // namespace

void LayOnGround(const InventoryItem& stack) {
    std::vector<BackpackItemSave> items = Listed();
    items.push_back(SaveOf(stack));
    WriteList(items);
}

// Entries carry no identity beyond name, kind and count, so equal stacks are interchangeable: with
// two entries of 5 银锭 listed, one call erases the first and leaves the other.
void LiftFromGround(const InventoryItem& stack) {
    std::vector<BackpackItemSave> items = Listed();
    const BackpackItemSave lifted = SaveOf(stack);
    const auto at = std::find_if(items.begin(), items.end(), [&](const BackpackItemSave& item) {
        return item.itemID == lifted.itemID && item.isWeapon == lifted.isWeapon &&
               item.count == lifted.count;
    });
    if (at == items.end()) return;
    items.erase(at);
    WriteList(items);
}

void ReturnGroundStacks() {
    const std::vector<BackpackItemSave> items = Listed();
    if (items.empty()) {
        if (Prefs::HasKey(GROUND_KEY)) Prefs::DeleteKey(GROUND_KEY);  // an unreadable list
        return;
    }
    BackpackManager& backpack = BackpackManager::Instance();
    const GoodsDataManager& table = GoodsDataManager::Instance();
    for (const BackpackItemSave& item : items) {
        // Stays false when the table has no row of this name, so the log line then reports the
        // stack as not returned.
        bool added = false;
        if (item.isWeapon) {
            if (auto row = table.GetWeaponDataByName(item.itemID))
                added = backpack.AddWeapon(*row, item.count, /*autoSave=*/false);
        } else if (auto row = table.GetGoodsDataByName(item.itemID)) {
            added = backpack.AddItem(*row, item.count, /*autoSave=*/false);
        }
        Log::Warning("WeaponUpgrade: " + item.itemID + " x" + std::to_string(item.count) +
                     (added ? " left on the ground when the last run ended went back into the "
                              "backpack"
                            : " left on the ground when the last run ended could not go back"));
    }
    Prefs::DeleteKey(GROUND_KEY);
    backpack.SaveBackpack();  // one commit: the stacks in the backpack, the list gone
}

}  // namespace WeaponUpgrade
