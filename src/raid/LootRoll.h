// LootRoll: what a loot box holds — the rolls of its contents from a difficulty's quality
// chances, and the choices that follow from the contents (the open sound, quality tests).
//
// One item: a roll in [0, 100] (101 values) walks the running sum of the chances, quality
// by quality; the first quality whose running sum reaches the roll and that has rows in the
// table gives a random row of it. A quality without rows passes the roll on to the next one
// (the sum only grows), so a table that lacks a quality still fills every box. A roll of 0
// always stops at the first entry, even one of 0 %, and rolls above the total of chances
// that add up to less than 100 give nothing. The results are the table's own rows, and one
// row may come more than once.
//
// Depends on: GoodsData, DifficultyData, Random.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "raid/DifficultyData.h"
#include "raid/GoodsData.h"

namespace Brindor {

/// Rows of the goods table, in table order (shared, never copied).
using GoodsRows = std::vector<std::shared_ptr<GoodsData>>;

namespace loot {

/// The highest roll: rolls run from 0 to ROLL_MAX, both included.
inline constexpr int ROLL_MAX = 100;

/// Answers an index in [0, count); count is at least 1.
using IndexPicker = std::function<int(int count)>;

/// The row `roll` gives under `chances` (percent per quality, lowest first), picking among
/// the rows of the chosen quality with `pick`; null when the roll gives nothing.
std::shared_ptr<GoodsData> RollOne(const std::vector<float>& chances, const GoodsRows& rows,
                                   int roll, const IndexPicker& pick);
/// One item rolled with the game's random numbers; null without a difficulty row, with an
/// empty chance list, or when the roll gives nothing.
std::shared_ptr<GoodsData> RollOne(const DifficultyData* difficulty, const GoodsRows& rows);
/// A box's contents: between 1 and `lootItemCount` rolls, each appending what it gives.
GoodsRows RollContents(const DifficultyData* difficulty, const GoodsRows& rows, int lootItemCount);

/// Whether some item of `items` has that quality.
bool HaveQualityGoods(const GoodsRows& items, GoodsQuality quality);
/// The clip played after "openLootBox", chosen by the best quality held: "openLootBoxSound1"
/// for Colourful, 2 for Red, 3 for Gold or Purple, 4 otherwise.
const char* OpenSoundName(const GoodsRows& items);

}  // namespace loot
}  // namespace Brindor
