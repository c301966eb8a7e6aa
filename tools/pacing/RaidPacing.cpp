// RaidPacing: value carried out per minute of raid, per map and difficulty (see RaidPacing.h).
#include "RaidPacing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryPrefs.h"
#include "platform/store/Prefs.h"
#include "raid/DifficultyData.h"
#include "raid/GoodsDataManager.h"
#include "raid/LootRoll.h"
#include "raid/TiledLevel.h"

using namespace Brindor;

namespace {

// Estimates what a raid earns by playing it many times on each map and difficulty and averaging
// the results. ReadLevel reduces a tiled map to a start, boxes and exits, and Raid walks between
// them in straight lines while rolling loot. The route and its duration depend only on the map, so
// repeated raids differ only in the value rolled. RunRaidPacing sets up the engine, the in-memory
// store and the data folder before anything is loaded, and closes them once the rows are complete.
constexpr const char* MAPS[] = {"Map1", "Map2", "Map3", "Map4"};
constexpr double MOVE_SPEED = 3;        // world units per second (a character's moveSpeed)
constexpr double SEARCH_SECONDS = 2;    // opening a box and taking what it holds
constexpr int BOX_ITEMS = 3;            // a box's lootItemCount
constexpr double EXTRACT_SECONDS = 10;  // an exit's countdown when the map names none
constexpr int DIFFICULTIES = 5;

// A place in world units; the countdown is filled in for every object but read only for exits.
struct Spot {
    double x = 0, y = 0;
    double extract = EXTRACT_SECONDS;
};

Spot WorldCentre(const TiledObject& o, const TiledLevel& level) {
    // A missing tile size falls back to 1, which avoids dividing by zero.
    const double tile = level.tileSize > 0 ? level.tileSize : 1;
    const double x = o.point ? o.x : o.x + o.width / 2;
    const double y = o.point ? o.y : o.y + o.height / 2;
    // Map files measure y downwards in pixels, while the world measures it upwards in tiles. With
    // 32-pixel tiles and a level 20 high, a 32-pixel square at (64, 32) has its centre at (80, 48)
    // and lands on (2.5, 18.5).
    return {x / tile, level.height - y / tile, o.Number("extractTime", EXTRACT_SECONDS)};
}

double Distance(const Spot& a, const Spot& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct Level {
    Spot start;
    std::vector<Spot> boxes, exits;
};

Level ReadLevel(const TiledLevel& level) {
    Level out;
    for (const TiledObject& o : level.objects) {
        // With several player objects the last one wins; with none the start stays at (0, 0).
        if (o.type == "player") out.start = WorldCentre(o, level);
        if (o.type == "lootbox") out.boxes.push_back(WorldCentre(o, level));
        if (o.type == "exit") out.exits.push_back(WorldCentre(o, level));
    }
    return out;
}

/// One raid: seconds and value.
std::pair<double, double> Raid(const Level& level, const DifficultyData* difficulty,
                               const GoodsRows& rows) {
    Spot at = level.start;
    std::vector<bool> open(level.boxes.size(), false);
    double seconds = 0, value = 0;
    // One pass per box, so an unopened box is always left to choose. Each pass takes the nearest
    // from where the player stands, the first listed on a tie, which need not give the shortest
    // route overall.
    for (size_t n = 0; n < level.boxes.size(); ++n) {
        size_t next = 0;
        double nearest = std::numeric_limits<double>::max();
        for (size_t i = 0; i < level.boxes.size(); ++i) {
            if (!open[i] && Distance(at, level.boxes[i]) < nearest) {
                nearest = Distance(at, level.boxes[i]);
                next = i;
            }
        }
        open[next] = true;
        // A box 6 units away costs 6 / 3 + 2 = 4 seconds, whatever it turns out to hold.
        seconds += nearest / MOVE_SPEED + SEARCH_SECONDS;
        at = level.boxes[next];
        // An empty roll adds no value.
        for (const auto& item : loot::RollContents(difficulty, rows, BOX_ITEMS))
            value += item ? item->price : 0;
    }
    double toExit = std::numeric_limits<double>::max();
    double extract = EXTRACT_SECONDS;
    for (const Spot& exit : level.exits) {
        if (Distance(at, exit) < toExit) {
            toExit = Distance(at, exit);
            extract = exit.extract;
        }
    }
    // Without exits the distance would still be the huge starting value. The walk is dropped, but
    // the default countdown is still charged.
    if (level.exits.empty()) toExit = 0;
    return {seconds + toExit / MOVE_SPEED + extract, value};
}

}  // namespace

std::vector<RaidEconomyRow> RunRaidPacing(const RaidPacingOptions& options) {
    // Setting the variable to anything, even an empty string, turns the echo on.
    Log::SetEchoToStderr(std::getenv("TRIO_PACING_LOG") != nullptr);
    Engine::Init(options.seed);
    Prefs::UseBackend(std::make_unique<MemoryPrefs>());
    Resources::SetSearchRoots({options.dataDir});
    const GoodsRows& rows = GoodsDataManager::Instance().goodsDataScriptObject.goodsDatas;
    std::vector<RaidEconomyRow> out;
    for (const char* name : MAPS) {
        const std::optional<TiledLevel> tiled = LoadTiledLevel(std::string("Brindor/Maps/") + name);
        // A map that cannot be loaded is left out, so the result may have fewer rows than maps
        // times difficulties.
        if (!tiled) continue;
        const Level level = ReadLevel(*tiled);
        for (int d = 0; d < DIFFICULTIES; ++d) {
            const DifficultyData* difficulty = DifficultyDataManager::Instance().GetDifficultyData(
                static_cast<LevelDifficulty>(d));
            double seconds = 0, value = 0;
            for (int r = 0; r < options.raids; ++r) {
                const auto [s, v] = Raid(level, difficulty, rows);
                seconds += s;
                value += v;
            }
            // The totals are divided by the number of raids, which must therefore be at least 1.
            // For 200 raids, 36,000 s and a value of 90,000 give 3 minutes and 450 per raid, so
            // 150 per minute.
            RaidEconomyRow row{name, d, seconds / options.raids / 60, value / options.raids, 0};
            row.perMinute = row.minutes > 0 ? row.value / row.minutes : 0;
            out.push_back(row);
        }
    }
    Engine::Shutdown();
    Prefs::Close();
    return out;
}

void WriteRaidMarkdown(const std::vector<RaidEconomyRow>& rows, std::ostream& out) {
    out << "| map | difficulty | one raid | value carried out | value / min |\n";
    out << "|---|---:|---:|---:|---:|\n";
    char line[160];
    for (const RaidEconomyRow& r : rows) {
        std::snprintf(line, sizeof line, "| %s | %d | %.1f min | %.0f | %.0f |\n", r.map.c_str(),
                      r.difficulty, r.minutes, r.value, r.perMinute);
        out << line;
    }
}
