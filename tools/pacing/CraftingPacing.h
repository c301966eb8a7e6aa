// CraftingPacing: a greedy player of the crafting game, run over the game's own item and
// recipe tables, stage and blocks (drops and refills), backpack, crafting manager, damage rule
// and bonuses, with game time run through the engine.
//
// It aims at the next weapon of the store's ladder that it does not hold: it stands at the
// block that gives what that weapon's recipe still lacks fastest (a material it is short of,
// else 丹药), one hit per swing at the weapon's cool-down while the time bonus ticks each
// second; after every break it crafts the strongest weapon it can pay and takes it in hand.
// Goals: each new weapon in hand (the tier) and each medal step.
//
// Depends on: the crafting game (tables, Block, BackpackManager, WeaponCraftingManager,
// Bonuses), shell PlayerPrefsManager, store (in-memory), PacingLog, SimClock.
#pragma once

#include <cstdint>
#include <string>

#include "PacingLog.h"

struct CraftingPacingOptions {
    double seconds = 4 * 3600.0;  // game time to play
    std::string dataDir;          // the folder the game's data files are read from
    uint32_t seed = 12345;
};

PacingLog RunCraftingPacing(const CraftingPacingOptions& options);
