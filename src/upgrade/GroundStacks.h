// GroundStacks: the dropped stacks lying on the stage, kept under "weaponUpgradeGround" so
// that none is lost when the program ends without tidying up (a crash, a killed process).
//
// The list is the backpack's save format. A drop lists its stack before the backpack's save
// that takes the stack out, so one commit moves it from the backpack to the ground; picking it
// up, or the scene ending with it still there (ItemPickup), takes it off the list in the commit
// that puts it back. At the scene's start a stack still listed — the last run ended with it on
// the ground — goes back into the backpack, logged.
//
// Depends on: store Prefs, BackpackManager, GoodsDataManager.
#pragma once

#include "upgrade/GoodsData.h"

namespace WeaponUpgrade {

inline constexpr const char* GROUND_KEY = "weaponUpgradeGround";

/// Lists `stack` as lying on the ground (written; saved with the next save).
void LayOnGround(const InventoryItem& stack);
/// Takes one listed stack equal to `stack` (name, kind, count) off the list (written).
void LiftFromGround(const InventoryItem& stack);
/// Puts every listed stack back into the backpack and empties the list, saved at once.
void ReturnGroundStacks();

}  // namespace WeaponUpgrade
