// KovaniMapData: one parsed level map — its cells with integer grid positions and symbols.
//
// Cells are in file order: row by row from the top, left to right within a row, at most one
// per position. A symbol is one UTF-8 character naming a mine row by its symbol.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace KovaniWorld {

struct KovaniMapCell {
    Vector3Int Pos;      // grid cell; z is always 0
    std::string Symbol;  // one character (UTF-8)
};

struct KovaniMapData {
    std::vector<KovaniMapCell> MineMap;

    /// The first cell at pos (all three coordinates), or null for an empty position.
    /// Scans the list from the start.
    const KovaniMapCell* GetCell(Vector3Int pos) const {
        for (const KovaniMapCell& cell : MineMap) {
            if (cell.Pos == pos) return &cell;
        }
        return nullptr;
    }
};

}  // namespace KovaniWorld
