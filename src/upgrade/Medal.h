// Medal: the 奖章 step of the crafting game, the way on past the strongest weapon.
//
// Once the player holds the last weapon of the store's ladder (the last weapon, in store
// order, that has a recipe), a medal can be taken: the ladder starts again — every weapon and
// material, the 丹药, the attack bonus and the time bonus go back to a new player's — and
// medalBonus, the damage rule's third term, rises for good by MEDAL_SHARE of the attack and
// time bonuses given up. medalBonus is kept, and so is everything outside this game (the
// campus money, the settings, auto attack). Each medal raises it again.
//
// The medal is written first and saved on its own, then the reset is written and saved in one
// commit, so an abrupt end between the two can only leave a medal with the old ladder still
// held, never the ladder reset without its medal.
//
// Depends on: shell PlayerPrefsManager, BackpackManager, WeaponCraftingManager,
// GoodsDataManager, Bonuses, KeptChoices, Log.
#pragma once

#include <optional>
#include <string>

#include "upgrade/ItemNames.h"

namespace WeaponUpgrade {

/// The share of the given-up attack and time bonuses that a medal adds to medalBonus.
inline constexpr float MEDAL_SHARE = 0.1f;

/// The weapon whose holding opens the medal; none without recipes.
std::optional<WeaponName> MedalWeapon();
/// Whether a medal can be taken now.
bool CanEarnMedal();
/// What a medal taken now adds to medalBonus (at least 1).
float MedalGain();
/// The medal button's caption: what it adds, what is kept and what starts again.
std::string MedalButtonText();
/// Takes the medal (see above); false, with nothing changed, when none can be taken.
bool EarnMedal();

}  // namespace WeaponUpgrade
