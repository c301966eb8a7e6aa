// Loot rolls: which quality a roll picks under a difficulty's chances, how many items a box
// holds, and the open sound chosen by the best quality held.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "raid/LootRoll.h"

using namespace Brindor;

namespace {

// Sets just the name and the quality, the two things these tests tell rows apart by; the rest
// keeps its defaults.
std::shared_ptr<GoodsData> Row(const std::string& name, GoodsQuality quality) {
    auto row = std::make_shared<GoodsData>();
    row->name = name;
    row->goodsQuality = quality;
    return row;
}

// One row per quality, named after it.
GoodsRows EveryQuality() {
    using Q = GoodsQuality;
    // Normal has to stay first, because a test drops it with erase(rows.begin()).
    return {Row("Normal", Q::Normal), Row("Purple", Q::Purple), Row("Gold", Q::Gold),
            Row("Red", Q::Red), Row("Colourful", Q::Colourful)};
}

// Takes the first row of the chosen quality, so the roll alone decides the result and no random
// number is drawn.
const loot::IndexPicker FIRST = [](int) { return 0; };

// The name of the row a roll gives, or "" for nothing.
std::string Rolled(const std::vector<float>& chances, const GoodsRows& rows, int roll) {
    std::shared_ptr<GoodsData> row = loot::RollOne(chances, rows, roll, FIRST);
    return row ? row->name : "";
}

}  // namespace

// chances[i] is the chance of the quality with value i, and the list may be shorter than the five
// qualities. roll runs from 0 to 100 with both ends included.
struct RollCase {
    const char* what;
    std::vector<float> chances;
    bool withNormalRows;
    int roll;
    const char* expected;  // "" for nothing
};

class LootRollQuality : public testing::TestWithParam<RollCase> {};

// The chances are added up until the sum is at least the roll. For 62, 25, 9, 3, 1 the sums are
// 62, 87, 96, 99, 100, so 62 stops at Normal and 63 goes on to Purple. A roll of 0 stops at Normal
// even when its chance is 0.
TEST_P(LootRollQuality, PicksTheQualityWhoseRunningSumFirstReachesTheRoll) {
    const RollCase& c = GetParam();
    GoodsRows rows = EveryQuality();
    // Without Normal rows a roll of 30 under 50/50 reaches Normal first, finds nothing to give and
    // moves on to Purple instead of coming back empty.
    if (!c.withNormalRows) rows.erase(rows.begin());
    EXPECT_EQ(Rolled(c.chances, rows, c.roll), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Chances, LootRollQuality,
    testing::Values(
        RollCase{"all Normal, lowest roll", {100, 0, 0, 0, 0}, true, 0, "Normal"},
        RollCase{"all Normal, highest roll", {100, 0, 0, 0, 0}, true, 100, "Normal"},
        RollCase{"all Colourful, a roll of 0 still stops at Normal",
                 {0, 0, 0, 0, 100},
                 true,
                 0,
                 "Normal"},
        RollCase{"all Colourful, a roll of 1", {0, 0, 0, 0, 100}, true, 1, "Colourful"},
        RollCase{"all Colourful, highest roll", {0, 0, 0, 0, 100}, true, 100, "Colourful"},
        RollCase{"no Normal rows: falls through to Purple", {50, 50}, false, 0, "Purple"},
        RollCase{"no Normal rows: a low roll", {50, 50}, false, 30, "Purple"},
        RollCase{"no Normal rows: a high roll", {50, 50}, false, 100, "Purple"},
        RollCase{"a total of 60: the top of the total", {20, 20, 20}, true, 60, "Gold"},
        RollCase{"a total of 60: just above", {20, 20, 20}, true, 61, ""},
        RollCase{"a total of 60: the highest roll", {20, 20, 20}, true, 100, ""},
        RollCase{"the edge between two qualities", {62, 25, 9, 3, 1}, true, 62, "Normal"},
        RollCase{"just past the edge", {62, 25, 9, 3, 1}, true, 63, "Purple"},
        RollCase{"no chances at all", {}, true, 0, ""}));

TEST(LootRoll, ChoosesAmongTheRowsOfTheQualityInTableOrder) {
    GoodsRows rows = EveryQuality();
    rows.push_back(Row("Normal2", GoodsQuality::Normal));
    int offered = 0;
    // The picker receives the number of rows of the chosen quality and answers an index among
    // them, not an index into the table. Here it is offered 2 and answers 1, which is the row at
    // the very end.
    std::shared_ptr<GoodsData> row = loot::RollOne({100}, rows, 50, [&](int count) {
        offered = count;
        return 1;
    });
    EXPECT_EQ(offered, 2);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name, "Normal2");
    EXPECT_EQ(row, rows.back()) << "the table's own row, not a copy";
}

TEST(LootRoll, EveryRollOfTheFullRangeIsReachedAndNoOtherIs) {
    // With 0/0/0/0/100, only a roll of 0 picks Normal: 1 roll in 101.
    const DifficultyData difficulty{LevelDifficulty::Rookie, {0, 0, 0, 0, 100}, 100, 50};
    const GoodsRows rows = EveryQuality();
    // A fixed seed makes the draws the same on each run, so the bounds below can't fail by chance
    // now and then.
    Random::InitState(7);
    int normal = 0;
    // 20200 is 200 * 101, so about 200 rolls of 0 are expected. The bounds are half and double
    // that, 100 and 400.
    constexpr int ROLLS = 20200;
    for (int i = 0; i < ROLLS; ++i) {
        std::shared_ptr<GoodsData> row = loot::RollOne(&difficulty, rows);
        // A roll above 100 would pass the total and give no row, so this also guards the upper
        // end.
        ASSERT_TRUE(row);
        if (row->goodsQuality == GoodsQuality::Normal) ++normal;
    }
    EXPECT_GT(normal, ROLLS / 101 / 2);
    EXPECT_LT(normal, ROLLS / 101 * 2);
}

TEST(LootRoll, NoDifficultyRowOrNoChancesRollNothing) {
    const GoodsRows rows = EveryQuality();
    const DifficultyData empty{LevelDifficulty::Hell, {}, 100, 50};
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(loot::RollOne(nullptr, rows));
        // Three failed rolls leave the box empty; they don't put null rows in it. A missing
        // difficulty and one without chances both count as no loot, not as an error.
        EXPECT_TRUE(loot::RollContents(&empty, rows, 3).empty());
    }
}

TEST(LootRoll, ABoxHoldsOneToLootItemCountItemsAndMayRepeatARow) {
    const DifficultyData allNormal{LevelDifficulty::Rookie, {100, 0, 0, 0, 0}, 100, 50};
    // With a single row, a box of 2 or 3 has to repeat it, so the sizes expected below also prove
    // that repeats are allowed.
    const GoodsRows rows = {Row("A", GoodsQuality::Normal)};
    Random::InitState(11);
    std::set<size_t> sizes;
    for (int i = 0; i < 300; ++i) {
        GoodsRows box = loot::RollContents(&allNormal, rows, 3);
        sizes.insert(box.size());
        for (const auto& row : box)
            EXPECT_EQ(row, rows[0]);
    }
    // Both ends belong to the range: a limit of 3 gives 1, 2 or 3 items, and 300 boxes are ample
    // to see each size.
    EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3}));
}

TEST(LootRoll, ChancesBelowAHundredLeaveSomeBoxesShort) {
    const DifficultyData sixty{LevelDifficulty::Rookie, {60}, 100, 50};
    const GoodsRows rows = EveryQuality();
    Random::InitState(3);
    size_t items = 0, rolls = 0;
    for (int i = 0; i < 2000; ++i) {
        // A limit of 1 means one roll per box, so a box holds one item or none and the item count
        // equals the number of successful rolls.
        GoodsRows box = loot::RollContents(&sixty, rows, 1);
        items += box.size();
        ++rolls;
        for (const auto& row : box)
            EXPECT_EQ(row->goodsQuality, GoodsQuality::Normal);
    }
    // 61 of 101 rolls give an item.
    EXPECT_GT(items, rolls * 50 / 100);
    // Rolls 0 to 60 succeed, about 60 in a hundred, which makes roughly 1208 items in 2000 boxes.
    // The bounds allow 1000 to 1400.
    EXPECT_LT(items, rolls * 70 / 100);
}

TEST(LootRoll, TheOpenSoundFollowsTheBestQualityHeld) {
    using Q = GoodsQuality;
    struct Case {
        std::vector<Q> held;
        const char* sound;
    } cases[] = {
        {{Q::Gold, Q::Red}, "openLootBoxSound2"},
        {{Q::Normal, Q::Colourful, Q::Red}, "openLootBoxSound1"},
        {{Q::Purple}, "openLootBoxSound3"},
        {{Q::Gold, Q::Normal}, "openLootBoxSound3"},
        {{Q::Normal}, "openLootBoxSound4"},
        {{}, "openLootBoxSound4"},
    };
    // Colourful answers sound 1, Red 2, Gold and Purple share 3, and Normal or an empty box gets
    // 4. Some cases list the best quality after a lesser one, so the choice can't rest on the
    // first item.
    for (const Case& c : cases) {
        GoodsRows items;
        for (Q q : c.held)
            items.push_back(Row("x", q));
        EXPECT_STREQ(loot::OpenSoundName(items), c.sound);
        EXPECT_EQ(loot::HaveQualityGoods(items, Q::Red),
                  std::find(c.held.begin(), c.held.end(), Q::Red) != c.held.end());
    }
}
