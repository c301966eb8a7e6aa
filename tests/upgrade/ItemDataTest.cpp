// Item names, the item and recipe tables, their holder, and the shipped game content.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "UpgradeFixture.h"
#include "platform/engine/Log.h"
#include "upgrade/Goods.h"
#include "upgrade/GoodsData.h"
#include "upgrade/GoodsDataManager.h"
#include "upgrade/ItemNames.h"
#include "upgrade/Recipe.h"

using namespace WeaponUpgrade;

namespace {

// Item data is checked from three sides here: the enum values against their name texts, the
// parsing and lookup of tables, and the content that ships with the game. The parsing tests use
// small inline JSON, so each holds just the faults it is about, while GameContent loads the real
// tables from Data/WeaponUpgrade. The name text links all of these: parsing turns it into an enum
// value, lookups search by it, and recipes refer to materials with it. Rejected rows and failed
// lookups show up in the log, so a LogCapture is set up before the call it observes.
const char* SMALL_TABLE = R"({
  "goodsDatas": [{"name":"红物质","icon":"A"},{"name":"真_金锭","icon":"Gold"},{"name":"红物质","icon":"B"}],
  "weaponDatas": [{"name":"石镐","damage":1.5,"attackBonus":2,"attackCD":0.4,"icon":"S"}]
})";

// An ASSERT cannot be used in a function that returns a value, so a failed parse is recorded by
// the EXPECT and an empty table is returned in place of reading an empty optional.
GoodsDataScriptObject SmallTable() {
    std::optional<GoodsDataScriptObject> table = GoodsDataScriptObject::Parse(SMALL_TABLE, "test");
    EXPECT_TRUE(table.has_value());
    return table.value_or(GoodsDataScriptObject{});
}

}  // namespace

// ------------------------------------------------------------------------- Name texts

// The declared name of every value, spelled by the compiler from the enumerator itself.
#define MATERIAL(v)         \
    std::pair {             \
        MaterialName::v, #v \
    }
// The pair's types are deduced from its contents: WEAPON(石镐) gives a pair of WeaponName::石镐 and
// the text "石镐", which fits the const char* element type of the array below.
#define WEAPON(v)         \
    std::pair {           \
        WeaponName::v, #v \
    }

TEST(ItemNames, EveryValueHasItsDeclaredNameTextBothWays) {
    const std::pair<MaterialName, const char*> materials[] = {
        MATERIAL(沉重核心),   MATERIAL(红物质),   MATERIAL(品红物质), MATERIAL(粉红物质),
        MATERIAL(紫罗兰物质), MATERIAL(惨白物质), MATERIAL(消逝物质), MATERIAL(银锭),
        MATERIAL(猩红锭),     MATERIAL(陨石锭),   MATERIAL(狱石锭),   MATERIAL(真_金锭)};
    const std::pair<WeaponName, const char*> weapons[] = {
        WEAPON(木镐),       WEAPON(石镐),     WEAPON(铁镐),         WEAPON(金镐),
        WEAPON(钻石镐),     WEAPON(下界镐),   WEAPON(终极铁拳),     WEAPON(终极战斧),
        WEAPON(重锤),       WEAPON(终极重锤), WEAPON(红物质剑),     WEAPON(红物质锤),
        WEAPON(红物质斧),   WEAPON(红物质镐), WEAPON(红物质钉头锤), WEAPON(红物质拳剑),
        WEAPON(风暴长矛),   WEAPON(断钢剑),   WEAPON(涌波之刃),     WEAPON(彩虹猫之刃),
        WEAPON(原版断钢剑), WEAPON(星辰镐),   WEAPON(星辰重锤),     WEAPON(虚空镐),
        WEAPON(虚空重锤),   WEAPON(霜星镐),   WEAPON(霜星重锤),     WEAPON(烈阳镐),
        WEAPON(烈阳重锤),   WEAPON(雷霆镐),   WEAPON(雷霆重锤),     WEAPON(深渊镐),
        WEAPON(深渊重锤),   WEAPON(天穹镐),   WEAPON(天穹重锤),     WEAPON(混沌镐),
        WEAPON(混沌重锤),   WEAPON(永恒镐),   WEAPON(永恒重锤),     WEAPON(创世镐),
        WEAPON(创世重锤),   WEAPON(幽冥镐),   WEAPON(幽冥重锤),     WEAPON(龙魂镐),
        WEAPON(龙魂重锤),   WEAPON(凤羽镐),   WEAPON(凤羽重锤),     WEAPON(麒麟镐),
        WEAPON(麒麟重锤),   WEAPON(玄武镐),   WEAPON(玄武重锤),     WEAPON(白虎镐),
        WEAPON(白虎重锤),   WEAPON(朱雀镐),   WEAPON(朱雀重锤),     WEAPON(青龙镐),
        WEAPON(青龙重锤)};
    // If the count grows and the list above does not, the test stops here instead of leaving the
    // new name unchecked.
    ASSERT_EQ(std::size(materials), static_cast<size_t>(MATERIAL_COUNT));
    ASSERT_EQ(std::size(weapons), static_cast<size_t>(WEAPON_COUNT));
    for (const auto& [value, text] : materials) {
        EXPECT_EQ(NameText(value), text);
        // The way back returns an optional, so a text that is not recognised compares unequal to
        // the value and fails as well.
        EXPECT_EQ(MaterialFromNameText(text), value) << text;
    }
    for (const auto& [value, text] : weapons) {
        EXPECT_EQ(NameText(value), text);
        EXPECT_EQ(WeaponFromNameText(text), value) << text;
    }
    // The numbers matter as well as the names, because a table row may give its name as a number.
    // Inserting a value earlier in the enum would make such rows mean another item.
    EXPECT_EQ(static_cast<int32_t>(MaterialName::真_金锭), 11);
    EXPECT_EQ(static_cast<int32_t>(WeaponName::原版断钢剑), 20);
}

TEST(ItemNames, ValuesOutsideTheRangeAreNamedByTheirDigitsAndNoTextIsMatchedLoosely) {
    // Materials run from 0 to 11, so 12 is the first value past the end.
    EXPECT_EQ(NameText(static_cast<MaterialName>(12)), "12");
    EXPECT_EQ(NameText(static_cast<WeaponName>(-1)), "-1");
    // The declared name is 真_金锭; leaving out the underscore is enough to miss it.
    EXPECT_FALSE(MaterialFromNameText("真金锭"));
    // Digits are a one-way fallback: NameText writes "12" for an unknown value, but that text does
    // not turn back into a material.
    EXPECT_FALSE(MaterialFromNameText("12"));
    // The trailing space is not trimmed, so this does not match 石镐.
    EXPECT_FALSE(WeaponFromNameText("石镐 "));
    EXPECT_FALSE(WeaponFromNameText(""));
}

// ------------------------------------------------------------------------- Records

TEST(ItemRecords, NewRecordsHaveTheirDefaults) {
    GoodsData goods;
    // A new material record is 银锭, not the first material in the list above, so code that forgets
    // to set the name gets a valid but possibly wrong item.
    EXPECT_EQ(goods.name, MaterialName::银锭);
    WeaponData weapon;
    EXPECT_EQ(weapon.name, WeaponName::木镐);
    EXPECT_FLOAT_EQ(weapon.damage, 1.0f);
    EXPECT_FLOAT_EQ(weapon.attackBonus, 1.0f);
    EXPECT_FLOAT_EQ(weapon.attackCD, 0.5f);
    EXPECT_TRUE(GoodsDataScriptObject{}.goodsDatas.empty());
    EXPECT_TRUE(WeaponRecipeDatabase{}.allRecipes.empty());
}

TEST(ItemRecords, AnEntryKnowsItsKindAndNameText) {
    WeaponData stonePick;
    stonePick.name = WeaponName::石镐;
    // The kind follows from the record passed in: a WeaponData makes a weapon entry and leaves
    // goodsData empty, and a GoodsData does the reverse.
    InventoryItem weapon(stonePick, 2);
    EXPECT_TRUE(weapon.IsWeapon());
    EXPECT_EQ(weapon.type, GoodsType::Weapon);
    EXPECT_EQ(weapon.Name(), "石镐");
    EXPECT_FALSE(weapon.goodsData);

    GoodsData gold;
    gold.name = MaterialName::真_金锭;
    InventoryItem material(gold, 5);
    EXPECT_FALSE(material.IsWeapon());
    EXPECT_EQ(material.Name(), "真_金锭");
    EXPECT_FALSE(material.weaponData);
    EXPECT_EQ(material.count, 5);
}

// ------------------------------------------------------------------------- Item table

TEST(ItemTable, LooksUpByTheExactNameTextAndLogsWhatItCannotFind) {
    GoodsDataScriptObject table = SmallTable();
    LogCapture log;
    std::optional<GoodsData> gold = table.GetGoodsDataByName("真_金锭");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->name, MaterialName::真_金锭);
    EXPECT_EQ(static_cast<int32_t>(gold->name), 11);
    // A lookup that succeeds writes nothing, so the lines expected below can come only from the
    // misses.
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(table.GetGoodsDataByName("真金锭"));
    EXPECT_TRUE(log.Contains("未找到名为：真金锭的物品数据"));
    // 铁镐 is a valid weapon name, yet the small table has no row for it; a lookup needs the row,
    // not just the enum value.
    EXPECT_FALSE(table.GetWeaponDataByName("铁镐"));
    EXPECT_TRUE(log.Contains("未找到名为：铁镐的武器数据"));
}

TEST(ItemTable, LookupsHandOutCopiesThatNeverTouchTheTable) {
    GoodsDataScriptObject table = SmallTable();
    std::optional<WeaponData> first = table.GetWeaponDataByName("石镐");
    std::optional<WeaponData> second = table.GetWeaponDataByName("石镐");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    // Equal contents at a different address show that the result is a copy and not a view of the
    // row.
    EXPECT_NE(&*first, &table.weaponDatas[0]);
    first->damage = 99;
    EXPECT_FLOAT_EQ(second->damage, 1.5f);
    EXPECT_FLOAT_EQ(table.weaponDatas[0].damage, 1.5f);
    // A lookup made after the change still gives 1.5, the damage written in the small table, so
    // edits to a copy do not leak into later results.
    EXPECT_FLOAT_EQ(table.GetWeaponDataByName("石镐")->damage, 1.5f);
}

TEST(ItemTable, TheFirstOfTwoRowsOfOneNameWins) {
    // The small table lists 红物质 twice, with icon A and then icon B, and the lookup returns the
    // earlier row.
    EXPECT_EQ(SmallTable().GetGoodsDataByName("红物质")->icon, "A");
}

TEST(ItemTable, ReadsNamesAsTextOrNumberAndRefusesMalformedTables) {
    // The numbers are enum values, so 11 gives 真_金锭 and 20 gives 原版断钢剑.
    std::optional<GoodsDataScriptObject> numbered = GoodsDataScriptObject::Parse(
        R"({"goodsDatas":[{"name":11}],"weaponDatas":[{"name":20}]})", "numbered");
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->goodsDatas[0].name, MaterialName::真_金锭);
    EXPECT_EQ(numbered->weaponDatas[0].name, WeaponName::原版断钢剑);

    struct Case {
        const char* text;
        const char* logged;
    };
    // These faults concern the table as a whole: a list that is an object, a root that is an
    // array, and text that is not JSON. Parse then returns nothing, whereas a single bad row is
    // merely skipped.
    for (const Case& c :
         {Case{R"({"goodsDatas":{"name":"红物质"}})", "goodsDatas"},
          Case{R"(["goodsDatas"])", "expected an object"}, Case{"not json", "bad-table"}}) {
        // A new capture for each case keeps a message from an earlier one from satisfying the
        // check.
        LogCapture log;
        EXPECT_FALSE(GoodsDataScriptObject::Parse(c.text, "bad-table")) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    }
}

TEST(ItemTable, ABadRowIsSkippedWithALogLineNamingItAndTheOthersLoad) {
    // Three rows are bad, each in its own way: 金锭 is no declared name, 12 lies past the last
    // material, and the damage "x" is not a number.
    LogCapture log;
    std::optional<GoodsDataScriptObject> table = GoodsDataScriptObject::Parse(
        R"({"goodsDatas":[{"name":"红物质"},{"name":"金锭"},{"name":12},{"name":"银锭"}],
            "weaponDatas":[{"name":"石镐","damage":"x"},{"name":"铁镐","damage":2}]})",
        "table");
    ASSERT_TRUE(table);
    // Of the four material rows, the first and the last remain and close up to indexes 0 and 1.
    ASSERT_EQ(table->goodsDatas.size(), 2u);
    EXPECT_EQ(table->goodsDatas[0].name, MaterialName::红物质);
    EXPECT_EQ(table->goodsDatas[1].name, MaterialName::银锭);
    ASSERT_EQ(table->weaponDatas.size(), 1u);
    EXPECT_EQ(table->weaponDatas[0].name, WeaponName::铁镐);
    EXPECT_TRUE(log.Contains("skipped row goodsDatas[1] of table"));
    EXPECT_TRUE(log.Contains("unknown name"));
    // The index in the message is the row's place in the source, counting rows already skipped, so
    // it leads straight to the entry to mend.
    EXPECT_TRUE(log.Contains("skipped row goodsDatas[2] of table"));
    EXPECT_TRUE(log.Contains("names no item"));
    EXPECT_TRUE(log.Contains("skipped row weaponDatas[0] of table: weaponDatas[0].damage"));
}

TEST(ItemTable, WeaponRowsThatWouldBreakTheGameAreRefusedByName) {
    LogCapture log;
    // The table has no "goodsDatas" at all and still parses, so a missing list is not an error.
    std::optional<GoodsDataScriptObject> table = GoodsDataScriptObject::Parse(
        R"({"weaponDatas":[{"name":"石镐","attackCD":0},{"name":"铁镐","attackCD":-0.5},
                           {"name":"金镐","damage":-1},{"name":"钻石镐","damage":0,"attackCD":0.3}]})",
        "table");
    ASSERT_TRUE(table);
    // The limits differ: attackCD must be above 0, since damage per second divides by it, while
    // damage may be 0 but not negative.
    ASSERT_EQ(table->weaponDatas.size(), 1u);  // a weapon of damage 0 is harmless
    EXPECT_EQ(table->weaponDatas[0].name, WeaponName::钻石镐);
    EXPECT_TRUE(log.Contains("skipped row weaponDatas[0] of table: attackCD"));
    EXPECT_TRUE(log.Contains("skipped row weaponDatas[1] of table: attackCD"));
    EXPECT_TRUE(log.Contains("skipped row weaponDatas[2] of table: damage"));
}

// ------------------------------------------------------------------------- Recipe table

TEST(RecipeTable, GetEntryHandsOutTheTablesOwnEntry) {
    std::optional<WeaponRecipeDatabase> table = WeaponRecipeDatabase::Parse(
        R"({"allRecipes":[{"weaponID":"石镐","options":[{"requirements":[
            {"resourceType":"Material","resourceID":"银锭","amount":5},
            {"resourceType":1,"resourceID":"","amount":300}]}]},
            {"weaponID":"石镐","options":[]}]})",
        "recipes");
    ASSERT_TRUE(table);
    const WeaponRecipeEntry* entry = table->GetEntry(WeaponName::石镐);
    // 石镐 has two entries and the first one wins. Comparing addresses shows that no copy is made,
    // so the pointer is good only while the table lives and its list is left unchanged.
    EXPECT_EQ(entry, &table->allRecipes[0]);
    ASSERT_EQ(entry->options.size(), 1u);
    const auto& requirements = entry->options[0].requirements;
    EXPECT_EQ(requirements[0].resourceType, ResourceType::Material);
    EXPECT_EQ(requirements[0].resourceID, "银锭");
    // The kind may be written as text or as a number; the 1 in the JSON above reads as Money.
    EXPECT_EQ(requirements[1].resourceType, ResourceType::Money);
    EXPECT_EQ(requirements[1].amount, 300);
    // A weapon without a recipe gives null, so callers have to check before using the entry.
    EXPECT_EQ(table->GetEntry(WeaponName::铁镐), nullptr);
}

TEST(RecipeTable, FlagsARequirementNamingNoKnownMaterial) {
    LogCapture log;
    std::optional<WeaponRecipeDatabase> table = WeaponRecipeDatabase::Parse(
        R"({"allRecipes":[{"weaponID":"铁镐","options":[{"requirements":[
            {"resourceType":"Material","resourceID":"银锭","amount":1},
            {"resourceType":"Material","resourceID":"金锭","amount":1},
            {"resourceType":"Money","resourceID":"whatever","amount":1}]}]}]})",
        "recipes");
    // An unknown material draws a warning but does not stop the table from loading.
    ASSERT_TRUE(table);
    EXPECT_TRUE(log.Contains("recipe of 铁镐 in recipes names no known material \"金锭\""));
    EXPECT_FALSE(log.Contains("\"银锭\""));
    EXPECT_FALSE(log.Contains("whatever"));  // a money requirement names nothing
}

TEST(RecipeTable, WarnsAboutNegativeAmountsAndRefusesUnknownKinds) {
    LogCapture log;
    // The negative amount is reported and the table still loads. This requirement also has no
    // resourceID, which money does not need.
    EXPECT_TRUE(WeaponRecipeDatabase::Parse(
        R"({"allRecipes":[{"weaponID":"铁镐","options":[{"requirements":[
            {"resourceType":"Money","amount":-100}]}]}]})",
        "recipes"));
    EXPECT_TRUE(log.Contains("negative amount -100"));
    // "Gold" is neither Material nor Money, and this one requirement makes the whole table fail,
    // unlike a bad item row, which is skipped on its own.
    EXPECT_FALSE(WeaponRecipeDatabase::Parse(
        R"({"allRecipes":[{"weaponID":"铁镐","options":[{"requirements":[
            {"resourceType":"Gold","amount":1}]}]}]})",
        "recipes"));
}

// ------------------------------------------------------------------------- The holder

class GoodsDataManagerTest : public UpgradeTest {};

TEST_F(GoodsDataManagerTest, FirstUseMakesOnePersistentHolderWithTheTableLoaded) {
    // The first call creates the holder and loads its table, so it needs the search roots already
    // in place.
    GoodsDataManager* manager = &GoodsDataManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name, "GoodsDataManager");
    EXPECT_TRUE(manager->gameObject().isPersistent());
    ASSERT_TRUE(manager->goodsDataScriptObject);
    EXPECT_TRUE(manager->GetWeaponDataByName("木镐"));
    EXPECT_EQ(&GoodsDataManager::Instance(), manager);

    GoodsDataManager& copy = Make<GoodsDataManager>("SceneCopy");
    // The second holder removes itself by the end of this frame. Its reference must not be used
    // for access afterwards, so the object is looked up by name.
    Step();
    EXPECT_EQ(&GoodsDataManager::Instance(), manager);
    EXPECT_EQ(GameObject::Find("SceneCopy"), nullptr);
    (void)copy;
}

TEST_F(GoodsDataManagerTest, AMissingTableLeavesLookupsEmptyAndLogged) {
    Resources::SetSearchRoots({"/nonexistent-trio-data"});
    // Without this, a table cached by an earlier load could still be served although the search
    // root is empty. Both steps come before Instance(), which does the loading.
    Resources::ClearCache();
    LogCapture log;
    GoodsDataManager* manager = &GoodsDataManager::Instance();
    EXPECT_FALSE(manager->goodsDataScriptObject);
    EXPECT_TRUE(log.Contains("no item table at Data/WeaponUpgrade/WeaponUpgradeGoodsDataManager"));
    // The holder has no table here, yet a lookup still returns empty and logs the usual message,
    // so callers need no separate check for a missing table.
    EXPECT_FALSE(manager->GetGoodsDataByName("红物质"));
    EXPECT_TRUE(log.Contains("未找到名为：红物质的物品数据"));
}

TEST_F(GoodsDataManagerTest, AGoodsObjectTakesItsRecordFromTheTable) {
    Goods& goods = Make<Goods>("Ore");
    // Only the name is set; Init uses it to find the row and fills in the rest, which the icon
    // path shows.
    goods.goodsData.name = MaterialName::狱石锭;
    goods.Init();
    EXPECT_EQ(goods.goodsData.icon, "WeaponUpgrade/Icon/HellstoneIngot");
}

// ------------------------------------------------------------------------- Shipped content

int Pieces(const RecipeOption& option) {
    // Different materials are added together, so 5 of one and 3 of another make 8 pieces; money is
    // left out.
    int pieces = 0;
    for (const RecipeRequirement& r : option.requirements)
        if (r.resourceType == ResourceType::Material) pieces += r.amount;
    return pieces;
}

// The counterpart of Pieces: it adds up the money amounts, and an option that asks for none gives
// 0.
int Pills(const RecipeOption& option) {
    int pills = 0;
    for (const RecipeRequirement& r : option.requirements)
        if (r.resourceType == ResourceType::Money) pills += r.amount;
    return pills;
}

class GameContent : public UpgradeTest {
protected:
    void SetUp() override {
        UpgradeTest::SetUp();
        items = GoodsDataScriptObject::Load("Data/WeaponUpgrade/WeaponUpgradeGoodsDataManager");
        recipes = WeaponRecipeDatabase::Load("Data/WeaponUpgrade/WeaponRecipeDatabase");
        // A fatal failure in SetUp keeps the test body from running, so the tests can read both
        // tables without checking them again.
        ASSERT_TRUE(items);
        ASSERT_TRUE(recipes);
    }
    std::optional<GoodsDataScriptObject> items;
    std::optional<WeaponRecipeDatabase> recipes;
};

TEST_F(GameContent, EveryMaterialAndWeaponHasExactlyOneRowWithItsOwnIcon) {
    // One set serves materials and weapons alike, so an icon shared between the two groups fails
    // just like one repeated within a group.
    std::set<std::string> icons;
    // These sizes must hold before the loops below, which index the rows by enum value.
    ASSERT_EQ(items->goodsDatas.size(), static_cast<size_t>(MATERIAL_COUNT));
    ASSERT_EQ(items->weaponDatas.size(), static_cast<size_t>(WEAPON_COUNT));
    for (int32_t i = 0; i < MATERIAL_COUNT; ++i) {
        // Row i must hold enum value i, which checks the order of the rows and rules out both gaps
        // and duplicates.
        EXPECT_EQ(items->goodsDatas[i].name, static_cast<MaterialName>(i));
        EXPECT_TRUE(icons.insert(items->goodsDatas[i].icon).second) << items->goodsDatas[i].icon;
    }
    for (int32_t i = 0; i < WEAPON_COUNT; ++i) {
        EXPECT_EQ(items->weaponDatas[i].name, static_cast<WeaponName>(i));
        EXPECT_TRUE(icons.insert(items->weaponDatas[i].icon).second) << items->weaponDatas[i].icon;
    }
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // path begins with this folder.
    for (const std::string& icon : icons)
        EXPECT_EQ(icon.rfind("WeaponUpgrade/Icon/", 0), 0u);
}

// The comparison follows row order, which the test above ties to the enum order. For example,
// damage 10 with an attackCD of 0.5 is 20 per second, so the next weapon needs at least 1.19 × 20
// = 23.8.
TEST_F(GameContent, EachWeaponHitsHarderAndDealsMorePerSecondThanTheOneBefore) {
    const auto& weapons = items->weaponDatas;
    for (size_t i = 1; i < weapons.size(); ++i) {
        const WeaponData& before = weapons[i - 1];
        const WeaponData& now = weapons[i];
        EXPECT_GT(now.damage, before.damage) << NameText(now.name);
        // A step up the player feels: at least a fifth more damage per second.
        EXPECT_GE(now.damage / now.attackCD, 1.19f * before.damage / before.attackCD)
            << NameText(now.name);
        // The loop starts at 1, so these two bounds are not applied to the first weapon.
        EXPECT_GE(now.attackCD, 0.3f);
        EXPECT_LE(now.attackCD, 1.0f);
    }
}

TEST_F(GameContent, EveryWeaponButTheWoodenPickaxeHasARecipeOfKnownMaterials) {
    // The wooden pickaxe has value 0 and no recipe, which is why the loop below starts at 1.
    EXPECT_EQ(recipes->GetEntry(WeaponName::木镐), nullptr);
    for (int32_t i = 1; i < WEAPON_COUNT; ++i) {
        const WeaponRecipeEntry* entry = recipes->GetEntry(static_cast<WeaponName>(i));
        // This has to be fatal, because the next line reads through the pointer.
        ASSERT_NE(entry, nullptr) << NameText(static_cast<WeaponName>(i));
        EXPECT_FALSE(entry->options.empty()) << NameText(entry->weaponID);
    }
    int twoWayRecipes = 0;
    // This pass walks the recipe list itself, so it also reaches a second entry for the same
    // weapon, which GetEntry would hide behind the first.
    for (const WeaponRecipeEntry& entry : recipes->allRecipes) {
        EXPECT_TRUE(items->GetWeaponDataByName(NameText(entry.weaponID)));
        for (const RecipeOption& option : entry.options) {
            EXPECT_FALSE(option.requirements.empty()) << NameText(entry.weaponID);
            for (const RecipeRequirement& requirement : option.requirements) {
                EXPECT_GT(requirement.amount, 0) << NameText(entry.weaponID);
                // A money requirement names no item, so the amount above is all there is to check.
                if (requirement.resourceType != ResourceType::Material) continue;
                EXPECT_TRUE(MaterialFromNameText(requirement.resourceID)) << requirement.resourceID;
                // A declared name is not enough: the item table must also have a row for it, or
                // the lookup by this text would come back empty.
                EXPECT_TRUE(items->GetGoodsDataByName(requirement.resourceID));
                EXPECT_LE(requirement.amount, 20) << "more than a few minutes of mining";
            }
        }
        // Only recipes with exactly two options are compared; the first is the way with more
        // pieces, so the order of the options in the data matters.
        if (entry.options.size() == 2) {
            // The second way asks fewer pieces and pays the difference in pills.
            EXPECT_LT(Pieces(entry.options[1]), Pieces(entry.options[0]))
                << NameText(entry.weaponID);
            EXPECT_GT(Pills(entry.options[1]), Pills(entry.options[0])) << NameText(entry.weaponID);
            ++twoWayRecipes;
        }
    }
    // Without a single two-way recipe the comparison above would never run and would pass without
    // checking anything.
    EXPECT_GT(twoWayRecipes, 0);
}
