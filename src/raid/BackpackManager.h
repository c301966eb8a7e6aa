// BackpackManager: the campus game's one carried inventory, for the whole run.
//
// The list never holds two stacks of one name: every add, remove and load replaces it by
// its stacked form (stacks handed out before are then no longer in it; views set their
// slots up again after each change, through onBackpackChanged). It lives in the store under
// "Player_Backpack" in the form of InventorySave.h; a stored text that cannot be loaded is
// kept under "Player_Backpack_corrupt". Menu operations save at once; in a raid, loot and
// pickups add without saving and the raid's end writes the result once. Stack counts and
// the total value saturate instead of wrapping.
//
// Depends on: Singleton, Prefs, GoodsDataManager, InventorySave, StashManager, shell
// (MessageManager toasts, LoadingManager), host HostBridge.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/Singleton.h"
#include "raid/InventorySave.h"

namespace Brindor {

class BackpackManager : public Singleton<BackpackManager> {
public:
    static constexpr const char* BackpackKey = "Player_Backpack";
    /// Where the first unreadable text is kept (later ones: "..._corrupt_2", ...).
    static constexpr const char* CorruptKey = "Player_Backpack_corrupt";
    static constexpr const char* FULL_TOAST = "背包已满!";

    int32_t capacity = 80;  // most stacks that adding may reach
    ItemList backpack;      // the stacks in order of first appearance; slot i shows entry i
    std::shared_ptr<InventoryItem> equippedWeapon;  // taken out by EquipWeapon; not saved
    /// Called after every change of the list (the raid's backpack bar redraws itself).
    std::function<void()> onBackpackChanged;

    /// The object Instance() makes when there is none (persistent; its Awake loads).
    static constexpr const char* OBJECT_NAME = "BackpackManager";

    /// One new stack per name in order of first appearance, counts added up.
    static ItemList GetStackedItems(const ItemList& list);
    /// Fewer stacks than capacity.
    bool HasSpace() const;
    /// Sum of price x count over all stacks, saturating (the equipped weapon not counted).
    int32_t GetTotalValue() const;

    /// Adds to the stack of that goods name (no room needed) or as a new stack (room
    /// needed, else the toast "背包已满!" and false).
    bool AddItem(const std::shared_ptr<GoodsData>& goods, int32_t count, bool autoSave);
    /// Adds weapons; needs room even when a stack of that weapon exists.
    bool AddWeapon(const std::shared_ptr<WeaponData>& weapon, int32_t count, bool autoSave);
    /// Takes `count` pieces: from this very stack for a weapon, from the stack of the goods
    /// name for goods; a stack left below 1 goes. False when no such stack is held.
    bool RemoveItem(const InventoryItem& item, int32_t count, bool autoSave);
    /// Removes this very stack, whatever its count.
    bool RemoveItemAll(const InventoryItem& item, bool autoSave);
    /// Takes this weapon stack out of the list as the equipped weapon (the earlier one goes
    /// back as one piece).
    bool EquipWeapon(std::shared_ptr<InventoryItem> weaponItem, bool autoSave);
    /// Puts one piece of the equipped weapon back; false when none or no room.
    bool UnequipWeapon(bool autoSave);
    /// Moves `count` pieces of a held stack into the stash; false when either side refuses.
    bool StoreToStash(const InventoryItem& item, int32_t count);
    /// Moves `count` pieces of the stash's stack of that name and kind into the backpack.
    bool TakeFromStash(const InventoryItem& item, int32_t count);

    /// The raid was won: state 3, save, back to "Main", toast "撤离成功!".
    void ExtractSuccess();
    /// The raid was lost: discardable stacks go, the rest is saved, toast "撤离失败!".
    void ExtractFail();

    /// Writes the list under BackpackKey and saves the store at once.
    void SaveBackpack();
    /// Replaces the list by the stored one (empty when absent; kept aside when unreadable).
    void LoadBackpack();

protected:
    void SingletonAwake() override { LoadBackpack(); }

private:
    std::shared_ptr<InventoryItem> FindRemovable(const InventoryItem& item) const;
    void Restack();
    void Changed(bool autoSave);
};

}  // namespace Brindor
