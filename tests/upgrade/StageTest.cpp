// Blocks' drop tables and the stage file: rolling, the drop text, counts, the rows the loader
// refuses, and the shipped stage's content (tiers of hit points, every recipe material).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include "UpgradeFixture.h"
#include "platform/engine/Random.h"
#include "upgrade/DropTable.h"
#include "upgrade/Recipe.h"
#include "upgrade/StageData.h"

namespace {

using namespace WeaponUpgrade;

// Chance 1 makes the line certain. The amount goes in goldAmount, and the count fields keep their
// defaults.
DropEntry Gold(int32_t amount) {
    DropEntry e;
    e.type = DropType::Gold;
    e.probability = 1;
    e.goldAmount = amount;
    return e;
}

// The counts default to 1..1, so a caller that names only a chance gets a single piece.
DropEntry Material(MaterialName name, float probability, int32_t lo = 1, int32_t hi = 1) {
    DropEntry e;
    e.type = DropType::Material;
    e.probability = probability;
    e.materialName = name;
    e.minCount = lo;
    e.maxCount = hi;
    return e;
}

DropEntry WeaponLine(WeaponName name, float probability) {
    DropEntry e;
    e.type = DropType::Weapon;
    e.probability = probability;
    e.weaponName = name;
    return e;
}

class DropTables : public UpgradeTest {};

TEST_F(DropTables, EachLineIsRolledOnItsOwnAndCertainLinesAlwaysDrop) {
    BlockDropTable table{{Material(MaterialName::红物质, 1), Material(MaterialName::银锭, 0),
                          Gold(5), Material(MaterialName::猩红锭, 0.5f)}};
    int halves = 0;
    // At chance 0.5, 400 rolls average 200 with a standard deviation of 10. The bounds 150 and 250
    // lie five deviations away, so a fair roll practically never fails the test.
    for (int roll = 0; roll < 400; ++roll) {
        const std::vector<const DropEntry*> dropped = table.GetDrops();
        // Stops the test before the indexing below could run past the end.
        ASSERT_GE(dropped.size(), 2u);
        // The addresses are compared, not the contents: GetDrops returns pointers into the table,
        // so the table must outlive the result. The second drop is entry 2 because entry 1 has
        // chance 0.
        EXPECT_EQ(dropped[0], &table.dropEntries[0]);  // the table's own lines, in table order
        EXPECT_EQ(dropped[1], &table.dropEntries[2]);
        halves += dropped.size() == 3 ? 1 : 0;
    }
    EXPECT_GT(halves, 150);
    EXPECT_LT(halves, 250);
}

TEST_F(DropTables, DropTextListsGoldFirstThenChancesInGeneralFormat) {
    struct Case {
        BlockDropTable table;
        std::string text;
    };
    // The chance is multiplied by 100 and printed without trailing zeros: 0.3 gives 30% and 0.025
    // gives 2.5%. Gold lines come first in their own table order, show no chance, and appear even
    // for amount 0. Counts such as 3..9 are not shown, and an empty table gives an empty text.
    const Case cases[] = {
        {{{Material(MaterialName::红物质, 0.3f), Gold(50)}}, "丹药+50\n30%红物质\n"},
        {{{Material(MaterialName::真_金锭, 0.05f), WeaponLine(WeaponName::石镐, 0.5f)}},
         "5%真_金锭\n50%石镐\n"},
        {{{Material(MaterialName::银锭, 0.025f, 3, 9), Gold(7), Gold(0)}},
         "丹药+7\n丹药+0\n2.5%银锭\n"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.table.DropText(), c.text);
}

TEST_F(DropTables, MaterialCountsStayWithinTheirBoundsAndReachBoth) {
    const DropEntry line = Material(MaterialName::红物质, 1, 2, 4);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(RollCount(line));
    // Comparing the whole set catches both a count outside 2..4 and a bound that is never rolled;
    // 200 rolls make missing one by chance practically impossible.
    EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
    // Equal bounds are a valid range with one possible result.
    EXPECT_EQ(RollCount(Material(MaterialName::红物质, 1, 1, 1)), 1);
}

TEST_F(DropTables, StageLoaderRefusesRowsThatWouldBreakTheGameAndNamesThem) {
    LogCapture log;
    const std::optional<StageData> stage = StageData::Parse(R"({"blocks":[
        {"name":"Good","maxHP":10,"dropTable":{"dropEntries":[
            {"type":"Gold","goldAmount":5,"probability":1},
            {"type":"Material","probability":1.5,"materialName":"红物质"},
            {"type":"Material","probability":0.5,"minCount":3,"maxCount":2,"materialName":"银锭"},
            {"type":"Material","probability":0.5,"minCount":0,"maxCount":2,"materialName":"银锭"},
            {"type":"Gold","probability":1,"goldAmount":-5},
            {"type":"Weapon","probability":0.1,"weaponName":"石镐","minCount":9,"maxCount":0}]}},
        {"name":"Zero","maxHP":0},
        {"name":"Negative","maxHP":-3}]})",
                                                            "test stage");
    // Bad values cost only their own line or block; the parse as a whole still succeeds.
    ASSERT_TRUE(stage);
    ASSERT_EQ(stage->blocks.size(), 1u);
    EXPECT_EQ(stage->blocks[0].name, "Good");
    const std::vector<DropEntry>& kept = stage->blocks[0].dropTable.dropEntries;
    ASSERT_EQ(kept.size(), 2u);  // the gold line and the weapon line (its counts are unused)
    EXPECT_EQ(kept[0].type, DropType::Gold);
    EXPECT_EQ(kept[1].type, DropType::Weapon);
    // The log numbers lines from 0 by their place in the file, so the removal of earlier lines
    // does not shift the later numbers.
    for (const char* line :
         {"block Good drop line 1 has a chance outside 0..1", "block Good drop line 2 has counts",
          "block Good drop line 3", "block Good drop line 4 has negative gold",
          "block Zero has maxHP", "block Negative has maxHP"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(DropTables, MalformedStageIsNoneAndAMissingOneIsLogged) {
    LogCapture log;
    // This is valid JSON, but the top level is an array where an object is needed.
    EXPECT_FALSE(StageData::Parse("[1, 2]", "bad stage"));
    // An unknown type fails the whole stage, unlike an out-of-range value, which loses only its
    // own line.
    EXPECT_FALSE(StageData::Parse(R"({"blocks":[{"dropTable":{"dropEntries":[{"type":"Fire"}]}}]})",
                                  "bad type"));
    EXPECT_FALSE(StageData::Load("Data/WeaponUpgrade/NoSuchStage"));
    EXPECT_TRUE(log.Contains("no stage file at Data/WeaponUpgrade/NoSuchStage"));
}

TEST_F(DropTables, CountsAtTheIntLimitRollWithoutOverflow) {
    const int32_t top = std::numeric_limits<int32_t>::max();
    std::set<int32_t> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(RollCount(Material(MaterialName::红物质, 1, top - 1, top)));
    EXPECT_EQ(seen, (std::set<int32_t>{top - 1, top}));
    EXPECT_EQ(RollCount(Material(MaterialName::红物质, 1, top, top)), top);
}

TEST_F(DropTables, AStageThatCannotBePlayedAsItSaysIsRefusedNamingTheField) {
    const char* block = R"({"name":"B","maxHP":10})";
    struct Case {
        std::string json;
        const char* field;  // what the log line names
    };
    const Case cases[] = {
        {std::string(R"({"ground":{"left":-1e7,"right":1e7},"blocks":[)") + block + "]}",
         "ground is not"},
        {std::string(R"({"ground":{"left":-6000,"right":6000},"blocks":[)") + block + "]}",
         "ground is 12000 wide"},
        {std::string(R"({"ground":{"left":10,"right":10},"blocks":[)") + block + "]}",
         "ground is 0 wide"},
        {std::string(R"({"playerStart":{"x":3e38,"y":0},"blocks":[)") + block + "]}",
         "playerStart is not"},
        {std::string(R"({"platforms":[{"x":0,"y":2,"width":-4}],"blocks":[)") + block + "]}",
         "platforms[0].width is -4"},
        {std::string(R"({"platforms":[{"x":0,"y":2,"width":1e9}],"blocks":[)") + block + "]}",
         "platforms[0].width is"},
        {R"({"blocks":[{"name":"Far","x":-2e9,"maxHP":10}]})", "block Far is not"},
        {R"({"blocks":[]})", "blocks holds no block"},
        {R"({"blocks":[{"name":"Zero","maxHP":0}]})", "blocks holds no block"},
        {R"({"ground":{"left":0,"right":100}})", "blocks holds no block"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(StageData::Parse(c.json, "Data/WeaponUpgrade/Stage")) << c.json;
        EXPECT_TRUE(log.Contains(std::string("Data/WeaponUpgrade/Stage: ") + c.field)) << c.json;
        EXPECT_TRUE(log.Contains("the stage is not loaded")) << c.json;
    }
    EXPECT_TRUE(StageData::Parse(
        std::string(R"({"ground":{"left":-5000,"right":5000},"blocks":[)") + block + "]}", "ok"));
}

TEST_F(DropTables, ARecipeTableThatLeavesNothingToCraftIsRefused) {
    const char* cases[] = {
        R"({"allRecipes":[]})",
        R"({"allRecipes":[{"weaponID":"石镐","options":[]}]})",
        R"({"allRecipes":[{"weaponID":"石镐","options":[{"requirements":[
            {"resourceType":"Material","resourceID":"不存在","amount":1}]}]}]})",
    };
    for (const char* json : cases) {
        LogCapture log;
        EXPECT_FALSE(WeaponRecipeDatabase::Parse(json, "Data/WeaponUpgrade/WeaponRecipeDatabase"))
            << json;
        EXPECT_TRUE(log.Contains("WeaponRecipeDatabase: allRecipes")) << json;
    }
}

// ---- The shipped stage ----------------------------------------------------------------------

class ShippedStage : public UpgradeTest {
protected:
    void SetUp() override {
        UpgradeTest::SetUp();
        std::optional<StageData> loaded = StageData::Load();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests never
        // run on an empty stage.
        ASSERT_TRUE(loaded);
        stage = std::move(*loaded);
    }
    StageData stage;
};

TEST_F(ShippedStage, EightOrMoreBlocksInTiersFromTenIntoTheMillions) {
    ASSERT_GE(stage.blocks.size(), 10u);
    EXPECT_FLOAT_EQ(stage.blocks.front().maxHP, 10);
    // The first ten blocks more than triple; the deep ones after the void keep more than
    // doubling, with gold that grows with them.
    for (size_t i = 1; i < stage.blocks.size(); ++i) {
        const float factor = i < 10 ? 3.0f : 2.0f;
        EXPECT_GT(stage.blocks[i].maxHP, stage.blocks[i - 1].maxHP * factor)
            << stage.blocks[i].name;
    }
    EXPECT_FLOAT_EQ(stage.blocks[9].maxHP, 1.5e8f);  // the void, as it always was
    EXPECT_GE(stage.blocks.back().maxHP, 1.0e6f);
}

TEST_F(ShippedStage, DropsSupplyEveryRecipeMaterialGoldSoftAndARareWeaponHard) {
    // Collects names from every block whatever the chance, so this shows that a material can be
    // found somewhere, not how often.
    std::set<std::string> dropped;
    for (const StageBlock& block : stage.blocks) {
        for (const DropEntry& line : block.dropTable.dropEntries) {
            if (line.type == DropType::Material) dropped.insert(NameText(line.materialName));
        }
    }
    std::optional<WeaponRecipeDatabase> recipes =
        WeaponRecipeDatabase::Load("Data/WeaponUpgrade/WeaponRecipeDatabase");
    ASSERT_TRUE(recipes);
    for (const WeaponRecipeEntry& entry : recipes->allRecipes) {
        for (const RecipeOption& option : entry.options) {
            for (const RecipeRequirement& need : option.requirements) {
                // Requirements of other resource types are not covered by material drops and would
                // fail the lookup.
                if (need.resourceType != ResourceType::Material) continue;
                EXPECT_TRUE(dropped.count(need.resourceID)) << need.resourceID;
            }
        }
    }
    const auto hasGold = [](const StageBlock& block) {
        return std::any_of(block.dropTable.dropEntries.begin(), block.dropTable.dropEntries.end(),
                           [](const DropEntry& e) { return e.type == DropType::Gold; });
    };
    EXPECT_TRUE(hasGold(stage.blocks[0]));
    EXPECT_TRUE(hasGold(stage.blocks[1]));
    // The last block counts as the hardest because the tiers rise in file order, which the test
    // above checks.
    const std::vector<DropEntry>& hardest = stage.blocks.back().dropTable.dropEntries;
    EXPECT_TRUE(std::any_of(hardest.begin(), hardest.end(), [](const DropEntry& e) {
        // Rare means above 0, so it can drop at all, and below one in ten.
        return e.type == DropType::Weapon && e.probability > 0 && e.probability < 0.1f;
    }));
}

}  // namespace
