// RaidPacing: the raid's economy as a player who extracts with what the boxes on the route
// give would see it, per map and difficulty, over the game's own level files, goods table,
// difficulty rows and loot rolls.
//
// A raid walks from the player's start to the nearest unopened loot box, again and again
// until every box of the level is open, then to the nearest exit and stays inside it for its
// countdown; every item rolled is carried out and valued at its price. Walls and enemies are
// left out (the straight distance at the player's speed, a fixed time per box), so the figure
// is an upper bound of the value per minute a careful player carries out.
//
// Depends on: the raid (TiledLevel, GoodsDataManager, DifficultyDataManager, LootRoll),
// store (in-memory).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct RaidPacingOptions {
    std::string dataDir;
    int raids = 200;  // per map and difficulty
    uint32_t seed = 12345;
};

struct RaidEconomyRow {
    std::string map;
    int difficulty = 0;
    double minutes = 0;    // one raid, on average
    double value = 0;      // carried out, on average
    double perMinute = 0;  // value per minute
};

std::vector<RaidEconomyRow> RunRaidPacing(const RaidPacingOptions& options);
/// A Markdown table of the rows.
void WriteRaidMarkdown(const std::vector<RaidEconomyRow>& rows, std::ostream& out);
