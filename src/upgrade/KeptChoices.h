// KeptChoices: the equipped weapon and the auto-attack switch, kept across visits and runs.
//
// Two keys beside the settings store's: "weaponUpgradeEquipped" holds the item name text of
// the equipped weapon (the wooden pickaxe when none of the backpack's is in hand) and
// "weaponUpgradeAutoAttack" 1 or 0. Both are written and saved at every change. At the
// scene's start the player takes the backpack's entry of the kept weapon again; a kept weapon
// the backpack no longer holds (dropped, or the save lost it) leaves the wooden pickaxe in
// hand, with one log line — the key is rewritten then, so the line is not repeated.
//
// Depends on: store Prefs, BackpackManager, GoodsData.
#pragma once

#include <memory>
#include <string>

#include "upgrade/GoodsData.h"

namespace WeaponUpgrade {

inline constexpr const char* EQUIPPED_KEY = "weaponUpgradeEquipped";
inline constexpr const char* AUTO_ATTACK_KEY = "weaponUpgradeAutoAttack";

/// The kept weapon's name text ("" when none was kept).
std::string KeptWeaponName();
/// Keeps the equipped record's name (saved at once).
void KeepWeapon(const WeaponData& record);
/// The backpack's record of the weapon named `name`; null (logged unless `name` is empty or
/// the default weapon) when the backpack holds none.
std::shared_ptr<const WeaponData> HeldRecordOf(const std::string& name);
bool KeptAutoAttack();
void KeepAutoAttack(bool on);

}  // namespace WeaponUpgrade
