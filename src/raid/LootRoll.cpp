// LootRoll: rolling a box's contents (see LootRoll.h).
#include "raid/LootRoll.h"

#include <algorithm>

#include "platform/engine/Random.h"

namespace Brindor::loot {
namespace {

// The enum's numeric value is compared with a position in the chance list, so the list's order and
// GoodsQuality's numbering have to agree. Null rows are dropped here, which lets callers
// dereference whatever they pick.
GoodsRows RowsOfQuality(const GoodsRows& rows, int quality) {
    GoodsRows found;
    for (const std::shared_ptr<GoodsData>& row : rows)
        if (row && static_cast<int>(row->goodsQuality) == quality) found.push_back(row);
    return found;
}

}  // namespace

std::shared_ptr<GoodsData> RollOne(const std::vector<float>& chances, const GoodsRows& rows,
                                   int roll, const IndexPicker& pick) {
    float sum = 0;
    for (size_t quality = 0; quality < chances.size(); ++quality) {
        sum += chances[quality];
        // With chances {50, 30, 20} a roll of 50 stops at index 0, 51 to 80 at index 1 and 81 to
        // 100 at index 2.
        if (static_cast<float>(roll) > sum) continue;
        // Once the running sum reaches the roll it stays there, so a quality without rows
        // hands the roll on to the next quality that has some.
        GoodsRows candidates = RowsOfQuality(rows, static_cast<int>(quality));
        if (candidates.empty()) continue;
        const int count = static_cast<int>(candidates.size());
        // A picker that answers outside its range is pulled back to the nearest row; count is at
        // least 1 here, so the clamp's bounds stay in order.
        const int index = std::clamp(pick(count), 0, count - 1);
        return candidates[static_cast<size_t>(index)];
    }
    // Reached when the roll exceeds the total, or when neither the chosen quality nor a later one
    // has rows.
    return nullptr;
}

std::shared_ptr<GoodsData> RollOne(const DifficultyData* difficulty, const GoodsRows& rows) {
    if (!difficulty || difficulty->GoodsQualityProbability.empty()) return nullptr;
    const int roll = Random::RangeInclusive(0, ROLL_MAX);
    return RollOne(difficulty->GoodsQualityProbability, rows, roll,
                   [](int count) { return Random::Range(0, count); });
}

GoodsRows RollContents(const DifficultyData* difficulty, const GoodsRows& rows, int lootItemCount) {
    GoodsRows items;
    // The limit counts rolls, not items: rolls that give nothing are dropped below, so the box may
    // hold fewer items or none. A count of zero or less still makes one roll.
    const int rolls = Random::RangeInclusive(1, std::max(lootItemCount, 1));
    for (int i = 0; i < rolls; ++i) {
        if (std::shared_ptr<GoodsData> row = RollOne(difficulty, rows)) items.push_back(row);
    }
    return items;
}

bool HaveQualityGoods(const GoodsRows& items, GoodsQuality quality) {
    return std::any_of(items.begin(), items.end(),
                       [quality](const auto& row) { return row && row->goodsQuality == quality; });
}

const char* OpenSoundName(const GoodsRows& items) {
    using Q = GoodsQuality;
    // Tested from the best quality down, so Red together with Gold plays sound 2; an empty box
    // falls through to sound 4.
    if (HaveQualityGoods(items, Q::Colourful)) return "openLootBoxSound1";
    if (HaveQualityGoods(items, Q::Red)) return "openLootBoxSound2";
    if (HaveQualityGoods(items, Q::Gold) || HaveQualityGoods(items, Q::Purple))
        return "openLootBoxSound3";
    return "openLootBoxSound4";
}

}  // namespace Brindor::loot
