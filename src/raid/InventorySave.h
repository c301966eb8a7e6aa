// InventorySave: what the backpack and the stash share — the saved form of a list of stacks,
// the stacking rule, and keeping a stored text that cannot be loaded.
//
// Saved form (compact, members in this order, names as plain UTF-8):
//   {"items":[{"itemID":"橡皮擦","isWeapon":false,"count":3},{"itemID":"拳头","isWeapon":true,"count":1}]}
// An empty list is {"items":[]}. The shape is exact: "items" and each entry's "itemID" and
// "count" must be there ("isWeapon" defaults to false), and no other member may stand at the
// top. A stored value that is not of this shape (or not a string), or that cannot be read
// because the goods table is missing, is kept aside under "<key>_corrupt" (or
// "<key>_corrupt_2", ... when an earlier copy holds another text; see UnreadableSave) and
// logged before the list starts empty, so the next save cannot destroy the player's items.
// A save whose entries partly cannot be loaded (an unknown name, a count below 1) loads the
// others and is kept aside the same way first.
//
// Depends on: GoodsData, Prefs, Log; Json in the .cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raid/GoodsData.h"

namespace Brindor {

/// The stacks of an inventory in display order; views keep the pointers to tell stacks apart.
using ItemList = std::vector<std::shared_ptr<InventoryItem>>;

/// One saved stack.
struct BackpackItemSave {
    std::string itemID;  // the stack's Name
    bool isWeapon = false;
    int32_t count = 0;
};

/// A saved backpack.
struct BackpackSaveData {
    std::vector<BackpackItemSave> items;
};

/// The stash saves the same shape under its own key.
using StashItemSave = BackpackItemSave;
using StashSaveData = BackpackSaveData;

namespace inventory {

/// A new list of new stacks in order of first appearance: each entry joins the first stack of
/// its name whose count can take it within the 32-bit limit, else it stays a stack of its
/// own (two stacks that cannot merge within the limit stay two stacks).
ItemList Stacked(const ItemList& items);
/// Whether a stack of `held` pieces can take `added` more without passing the limit.
bool CanMerge(int32_t held, int32_t added);
/// The saved form of a list.
std::string SaveText(const ItemList& items);
/// The saved form read back; none (logged, naming `key`) when it is not such a save.
std::optional<BackpackSaveData> ParseSaveText(std::string_view text, std::string_view key);

/// What loading a key produced: the stacks in saved order (not yet stacked).
struct LoadResult {
    ItemList items;
    bool kept = false;  // the stored text was copied aside as unloadable
};
/// Reads the list stored under `key`; rows are fresh copies from the goods table. Entries
/// whose name matches no row are dropped (the lookup logs them).
LoadResult Load(const std::string& key);
/// Keeps the value under `key` aside (KeepUnreadableSave) and logs `why`.
void KeepAside(const std::string& key, const std::string& why);

}  // namespace inventory
}  // namespace Brindor
