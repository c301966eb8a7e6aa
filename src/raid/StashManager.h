// StashManager: the campus game's safe storage — items kept here never enter a raid.
//
// Stacks are matched by row identity when adding and removing (a stack of the same name but
// another row object takes the "new stack" path and needs room), then the list is replaced
// by its stacked form, so it never holds two stacks of one name. Every successful change
// saves at once under "Player_Stash" in the form of InventorySave.h. A stored text that
// cannot be loaded, or one holding more stacks than fit, is copied to "Player_Stash_corrupt"
// before the stash starts empty or cut to maxCapacity, so nothing is lost for good.
//
// Depends on: Singleton, Prefs, InventorySave, Log.
#pragma once

#include <cstdint>

#include "platform/engine/Singleton.h"
#include "raid/InventorySave.h"

namespace Brindor {

class StashManager : public Singleton<StashManager> {
public:
    static constexpr const char* StashKey = "Player_Stash";
    /// Where the first unreadable text is kept (later ones: "..._corrupt_2", ...).
    static constexpr const char* CorruptKey = "Player_Stash_corrupt";

    ItemList items;            // the stacks in order of first appearance
    int32_t maxCapacity = 40;  // most stacks

    /// The object Instance() makes when there is none (persistent; its Awake loads).
    static constexpr const char* OBJECT_NAME = "StashManager";

    /// One new stack per name in order of first appearance, counts added up.
    static ItemList GetStackedItems(const ItemList& list);
    /// Adds to the stack of the very same row, or appends when there is room (else a
    /// warning in the log and false). Saves.
    bool AddItem(const InventoryItem& item);
    /// Takes `count` pieces from the stack of the very same row; an emptied stack goes. Saves.
    void RemoveItem(const InventoryItem& item, int32_t count);
    /// Writes the list under StashKey and saves the store at once.
    void SaveStash();
    /// Replaces the list by the stored one, at most maxCapacity stacks.
    void LoadStash();
    /// Empties the list and deletes the stored key (no forced save).
    void ClearStash();
    /// maxCapacity stacks or more.
    bool IsFull() const;

protected:
    void SingletonAwake() override { LoadStash(); }

private:
    std::shared_ptr<InventoryItem> FindSameRow(const InventoryItem& item) const;
};

}  // namespace Brindor
