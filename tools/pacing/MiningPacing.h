// MiningPacing: a greedy player of the mining game, run over the game's own container, tables,
// level map, commands and tile map (regrowth included), with game time run through the engine.
//
// Each trip it picks the column and depth that promise the most money per second for the
// pickaxe in hand (its damage, gap and reach against the tiles' health and their props'
// prices), walks there from the shop, digs straight down, takes 回城 back to the surface,
// sells every prop at the sell trader, buys the best pickaxe it can afford at the weapon
// trader, takes it in hand and sells the old ones back. Goals: each better pickaxe in hand
// (the tier) and each kind of prop worth more than any found before.
//
// Depends on: the mining game (KovaniApp, models, commands, KovaniMap), physics Tilemap and
// Grid, store (in-memory), PacingLog, SimClock.
#pragma once

#include <cstdint>
#include <string>

#include "PacingLog.h"

struct MiningPacingOptions {
    double seconds = 4 * 3600.0;  // game time to play
    std::string dataDir;          // the folder the game's data files are read from
    uint32_t seed = 12345;
};

PacingLog RunMiningPacing(const MiningPacingOptions& options);
