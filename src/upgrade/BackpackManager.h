// BackpackManager: everything the upgrade-game player owns besides money, for the whole run.
//
// Entries are stacks of one material or one weapon, one per name text as a rule: every add
// and every load merges equal names into the first entry of that name that can take the
// pieces within the 32-bit limit (else they stay an entry of their own). The list lives in
// the store under "Player_Backpack_WeaponUpgrade" as compact JSON with plain UTF-8 names,
//   {"items":[{"itemID":"红物质","isWeapon":false,"count":5},{"itemID":"石镐","isWeapon":true,"count":1}]}
// and is loaded once, when the manager comes to life. The shape is exact ("items", and
// each entry's "itemID" and "count", must be there; no other member at the top). A stored
// value that is not such a record (or not a string) loads as an empty backpack; the text is first
// kept aside under "Player_Backpack_WeaponUpgrade_corrupt" (or "_corrupt_2", ... when an earlier
// copy holds another text; see UnreadableSave) and logged, so the next save cannot destroy it. A
// save whose entries partly cannot be loaded loads the others and is kept aside the same way. No
// count ever wraps or saturates away pieces. A reference to an entry stays valid only until the
// next add, whole-stack removal or load; a copy of an entry stays safe for ever and finds its
// entry again by its record (EntryOf) as long as the entry exists.
//
// Every change of the list calls onBackpackChanged (the HUD's quick bar re-shows itself).
//
// Depends on: Singleton, Prefs, Json (in the .cpp), GoodsDataManager, shell toasts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Singleton.h"
#include "upgrade/GoodsData.h"

namespace WeaponUpgrade {

/// One saved entry.
struct BackpackItemSave {
    std::string itemID;  // the entry's item name text
    bool isWeapon = false;
    int32_t count = 0;
};

/// The saved backpack.
struct BackpackSaveData {
    std::vector<BackpackItemSave> items;
};

class BackpackManager : public Singleton<BackpackManager> {
public:
    static constexpr const char* SAVE_KEY = "Player_Backpack_WeaponUpgrade";
    /// Where the first unreadable text is kept (later ones: "..._corrupt_2", ...).
    static constexpr const char* CORRUPT_KEY = "Player_Backpack_WeaponUpgrade_corrupt";

    int32_t capacity = 200;               // most entries the list may hold
    std::vector<InventoryItem> backpack;  // in display order
    /// Called after every change of the list (also a refused whole-stack removal).
    std::function<void()> onBackpackChanged;
    /// The object Instance() makes when there is none (persistent; its Awake loads).
    static constexpr const char* OBJECT_NAME = "BackpackManager";

    /// True when the first entry named `itemID` holds at least `count` pieces.
    bool HasItem(std::string_view itemID, int32_t count) const;
    /// Takes `count` pieces (0 or more) from the entry named `itemID`; an emptied entry goes.
    /// False, with nothing changed, when the entry is missing, too small or count < 0.
    bool RemoveItem(std::string_view itemID, int32_t count, bool autoSave);
    /// Adds `count` (≥ 1) pieces of a material; a new entry needs room ("背包已满!").
    bool AddItem(const GoodsData& goods, int32_t count, bool autoSave);
    /// Adds `count` (≥ 1) weapons; refused ("背包已满!") whenever the list is full.
    bool AddWeapon(const WeaponData& weapon, int32_t count, bool autoSave);
    /// Removes the entry that holds the same record as `item` (the entry itself, or a copy
    /// of it taken before any later add), whatever its count; false when none does.
    bool RemoveItemAll(const InventoryItem& item, bool autoSave);
    /// The entry holding the same record as `item`, or null (see InventoryItem).
    const InventoryItem* EntryOf(const InventoryItem& item) const;
    /// Whether the list holds fewer than `capacity` entries.
    bool HasSpace() const;

    /// A new list with entries of equal names merged into the first one that can take them
    /// within the 32-bit limit, counts summed.
    static std::vector<InventoryItem> GetStackedItems(const std::vector<InventoryItem>& items);

    /// Writes the list under SAVE_KEY and saves the store at once; false (logged by the
    /// store) when the save failed and the change is still pending.
    bool SaveBackpack();
    /// Writes the list under SAVE_KEY without saving the store (the caller saves it, in one
    /// commit with the other keys of the same change).
    void WriteBackpack();
    /// Replaces the list by the stored one (empty when absent or unreadable).
    void LoadBackpack();

    /// The stored form of a list: compact JSON, names as plain UTF-8.
    static std::string SaveText(const std::vector<InventoryItem>& items);
    /// The stored form read back; none (logged) when it is not a backpack save.
    static std::optional<BackpackSaveData> ParseSaveText(std::string_view text);

protected:
    void SingletonAwake() override { LoadBackpack(); }

private:
    /// Merges, saves when asked, tells the listener.
    void Changed(bool autoSave);
    void TellChanged();
    InventoryItem* FindEntry(std::string_view itemID);
    const InventoryItem* FindEntry(std::string_view itemID) const;
};

}  // namespace WeaponUpgrade
