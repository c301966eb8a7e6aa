// RaidRecord: what the menu learns about the raid that just ended, and the mark that makes a
// raid left by closing the program count as lost.
//
// A raid that starts is marked as running under RUNNING_KEY (saved at once). Every ending the
// game sees — extraction, death, going home — clears the mark in the save that writes the
// backpack. When the program starts with the mark still set, the raid was left by a crash, a
// closed window or a reloaded page: SettleLeftRaid applies the raid's failure to the saved
// backpack (the goods are lost, weapons kept), clears the mark and answers true once, and the
// menu says LEFT_RAID_TOAST.
//
// The last ending's result (map, difficulty, game time, enemies beaten, the value carried out
// or lost) waits in memory until the menu takes it for its result card.
//
// Depends on: Prefs, Time, BackpackManager, GoodsData (LevelDifficulty).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "raid/GoodsData.h"

namespace Brindor {

struct RaidResult {
    std::string map;  // the level's name, "Map1".."Map4"
    LevelDifficulty difficulty = LevelDifficulty::Rookie;
    float seconds = 0;          // game time from the start to the ending
    int32_t enemiesBeaten = 0;  // saturating
    int32_t value = 0;          // carried out (extracted) or lost (failed); saturating
    bool extracted = false;
};

class RaidRecord {
public:
    static constexpr const char* RUNNING_KEY = "Raid_Running";
    static constexpr const char* LEFT_RAID_TOAST = "上次淘珑未撤离，携带的物品已丢失";

    /// A raid on `map` at `difficulty` starts now: marks it running and saves the store.
    static void Begin(std::string map, LevelDifficulty difficulty);
    /// An enemy of the running raid died.
    static void EnemyBeaten();
    /// The running raid ended; keeps its result for the menu and clears the mark (the caller's
    /// backpack save commits that).
    static void End(bool extracted, int32_t value);
    /// Whether a raid is running in this program now.
    static bool running();

    /// The last ended raid's result, once (none after it was taken or without one).
    static std::optional<RaidResult> TakeResult();
    /// At start-up: with the mark set, the saved backpack loses its goods (weapons kept), the
    /// mark is cleared and the answer is true; false otherwise.
    static bool SettleLeftRaid();

    /// The map's name as the menu shows it ("小学部" for "Map1"); the name itself otherwise.
    static std::string MapTitle(const std::string& map);
    /// "新手" .. "地狱".
    static const char* DifficultyTitle(LevelDifficulty difficulty);

    /// Forgets everything held in memory (tests).
    static void Reset();

private:
    struct State {
        std::optional<RaidResult> current;
        std::optional<RaidResult> ended;
        float startedAt = 0;  // game time
    };
    static State& S();
};

}  // namespace Brindor
