// DropTable: what a block gives when it breaks, and the text that tells the player so.
//
// Each line of a table is rolled on its own with a fresh uniform number in [0, 1]: the line
// drops when the number is at most its probability, so several lines, or none, can drop at
// once and a line of probability 1 always does. The drop text lists the gold lines first
// ("丹药+50"), then every material and weapon line with its chance ("30%红物质"), one line
// each, each ending with a line break; gold lines show no chance, item lines no counts.
//
// Depends on: GoodsData (DropType), ItemNames, engine Random and NumberText.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "upgrade/GoodsData.h"
#include "upgrade/ItemNames.h"

namespace WeaponUpgrade {

/// One line of a drop table.
struct DropEntry {
    DropType type = DropType::Material;
    float probability = 0;  // 0..1
    int32_t minCount = 1;   // pieces of a material drop, both bounds included
    int32_t maxCount = 1;
    MaterialName materialName = MaterialName::沉重核心;
    WeaponName weaponName = WeaponName::木镐;
    int32_t goldAmount = 0;  // money of a gold line
};

struct BlockDropTable {
    std::vector<DropEntry> dropEntries;

    /// The lines that dropped this time, in table order (pointers into this table).
    std::vector<const DropEntry*> GetDrops() const;
    /// The drop text shown on the block.
    std::string DropText() const;
};

/// The pieces a material line gives: uniform in [minCount, maxCount], up to the int limit.
int32_t RollCount(const DropEntry& entry);

}  // namespace WeaponUpgrade
