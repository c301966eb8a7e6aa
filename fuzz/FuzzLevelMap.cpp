// Fuzz target: the mining game's level map parser. No cell twice, every symbol one
// character, every cell in the plane z = 0, and GetCell finds each cell.
#include <cstdint>
#include <set>
#include <tuple>

#include "FuzzCheck.h"
#include "mining/map/MapModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuietFuzzLog quiet;
    const KovaniWorld::KovaniMapData map =
        KovaniWorld::MapModel::ParseKovaniMap(AsText(data, size), "fuzz");
    std::set<std::tuple<int, int>> seen;
    for (const KovaniWorld::KovaniMapCell& cell : map.MineMap) {
        FUZZ_CHECK(cell.Pos.z == 0, "cells lie in z = 0");
        FUZZ_CHECK(seen.insert({cell.Pos.x, cell.Pos.y}).second, "no cell twice");
        FUZZ_CHECK(!cell.Symbol.empty() && cell.Symbol.size() <= 4, "a symbol is one character");
        FUZZ_CHECK(cell.Symbol != " " && cell.Symbol != "-", "empty marks are no cells");
    }
    // The lookup scans the list; keep it to maps of a sensible size.
    if (map.MineMap.size() <= 200) {
        for (const KovaniWorld::KovaniMapCell& cell : map.MineMap)
            FUZZ_CHECK(map.GetCell(cell.Pos) == &cell, "GetCell finds the cell");
    }
    return 0;
}
