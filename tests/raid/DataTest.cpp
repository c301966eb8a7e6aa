// The goods table, its rows and lookups, the difficulty table, and the shipped content.
#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "RaidFixture.h"
#include "platform/engine/Log.h"
#include "raid/DifficultyData.h"
#include "raid/GoodsData.h"

using namespace Brindor;

// Checks the goods, weapon and difficulty tables at two levels. The small tests build rows in
// memory or parse a few lines of JSON, so they can pin defaults, random draws and parse failures
// exactly. The tests on the raid fixture read the loaded tables through their managers, first for
// lookups and then for the shipped content. Those last ones state relations between rows, such as
// prices rising with quality, so content may be retuned as long as the order holds.
TEST(GoodsRows, DefaultsAreThoseOfAFreshRow) {
    GoodsData goods;
    EXPECT_EQ(goods.name, "Goods");
    EXPECT_EQ(goods.goodsType, GoodsType::Spoils);
    EXPECT_TRUE(goods.canDiscard);
    EXPECT_EQ(goods.goodsQuality, GoodsQuality::Red);
    EXPECT_EQ(goods.num, 0);
    EXPECT_EQ(goods.price, 1000);

    WeaponData weapon;
    EXPECT_EQ(weapon.name, "Weapon");
    EXPECT_EQ(weapon.damage, 1);
    EXPECT_FLOAT_EQ(weapon.attackCD, 0.5f);
    EXPECT_FLOAT_EQ(weapon.attackRange, 1.0f);
    EXPECT_FALSE(weapon.canDiscard);
    EXPECT_EQ(weapon.weaponAttackType, WeaponAttackType::Melee);
    EXPECT_EQ(weapon.quality, GoodsQuality::Normal);
    EXPECT_EQ(weapon.price, 0);
    EXPECT_EQ(weapon.bulletType, BulletType::None);
    EXPECT_FLOAT_EQ(weapon.bulletSpeed, 8.0f);
}

// An InventoryItem made from a weapon answers Name and CanDiscard from the weapon row and leaves
// goodsData null. Code that reads goodsData must therefore ask IsWeapon first.
TEST(GoodsRows, WeaponStackReadsItsRow) {
    auto weapon = std::make_shared<WeaponData>();
    weapon->name = "弹弓";
    weapon->canDiscard = true;
    InventoryItem item(weapon, 2);
    EXPECT_TRUE(item.IsWeapon());
    EXPECT_EQ(item.Name(), "弹弓");
    EXPECT_TRUE(item.CanDiscard());
    EXPECT_EQ(item.goodsData, nullptr);

    InventoryItem goods(std::make_shared<GoodsData>(), 1);
    EXPECT_FALSE(goods.IsWeapon());
    EXPECT_EQ(goods.Name(), "Goods");
}

TEST_F(RaidTest, LookupsByNameHandOutDistinctCopies) {
    auto first = Table().GetGoodsDataByName("铅笔");
    auto second = Table().GetGoodsDataByName("铅笔");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->price, second->price);
    // Three separate objects are in play: the two copies and the table's row. Writing to one copy
    // must reach neither the other copy nor the table, or one changed item would reprice all later
    // lookups.
    first->price = 1;
    EXPECT_NE(second->price, 1);
    EXPECT_NE(GoodsRow("铅笔")->price, 1);

    auto weapon = Table().GetWeaponDataByName("拳头");
    ASSERT_TRUE(weapon);
    weapon->damage = 999;
    EXPECT_NE(WeaponRow("拳头")->damage, 999);
}

TEST_F(RaidTest, UnknownNamesAreLoggedAndAnswerNone) {
    // The capture has to exist before the lookups, since it is asked afterwards for what they
    // logged.
    LogCapture log;
    EXPECT_EQ(Table().GetGoodsDataByName("不存在"), nullptr);
    EXPECT_EQ(Table().GetWeaponDataByName("拳头 "), nullptr);  // names compare exactly
    EXPECT_TRUE(log.Contains("未找到名为：不存在的物品数据"));
    EXPECT_TRUE(log.Contains("未找到名为：拳头 的武器数据"));
}

// Unlike a lookup by name, a random draw shares the table's row: the item's goodsData is the same
// pointer as goodsDatas[1]. A caller that changes it changes the table.
TEST(RandomByQuality, TheOnlyRowOfAQualityIsAlwaysThatVeryRow) {
    auto table = GoodsDataScriptObject::Parse(
        R"({"goodsDatas":[{"name":"a","goodsQuality":0},{"name":"宝","goodsQuality":4},{"name":"b","goodsQuality":0}]})",
        "test");
    ASSERT_TRUE(table);
    for (int i = 0; i < 20; ++i) {
        auto item = table->GetRandomGoodsByQuality(GoodsQuality::Colourful);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->goodsData, table->goodsDatas[1]);  // the row itself, not a copy
        EXPECT_EQ(item->count, 1);
    }
}

TEST(RandomByQuality, DrawsEveryRowOfTheQualityAndNoOther) {
    auto table = GoodsDataScriptObject::Parse(
        R"({"goodsDatas":[{"name":"a","goodsQuality":0},{"name":"x","goodsQuality":2},{"name":"b","goodsQuality":0}]})",
        "test");
    ASSERT_TRUE(table);
    std::set<std::string> seen;
    // With two matching rows and even draws, 200 tries practically can't miss one of them. The row
    // of quality 2 must never turn up.
    for (int i = 0; i < 200; ++i)
        seen.insert(table->GetRandomGoodsByQuality(GoodsQuality::Normal)->Name());
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));
}

// A table without rows answers an empty result instead of drawing from nothing, and the warning
// spells the quality as a word, not as its number.
TEST(RandomByQuality, AQualityWithoutRowsWarnsWithItsName) {
    LogCapture log;
    GoodsDataScriptObject empty;
    EXPECT_FALSE(empty.GetRandomGoodsByQuality(GoodsQuality::Red));
    EXPECT_TRUE(log.Contains("未找到品质为 Red 的物品！"));
}

// Two kinds of bad input end the same way, with an empty result and no exception: valid JSON whose
// price is text, and text that is no JSON at all. The second argument names the source in the log
// line.
TEST(GoodsTableFile, MalformedTablesAnswerNoneWithALogLine) {
    LogCapture log;
    EXPECT_FALSE(
        GoodsDataScriptObject::Parse("{\"goodsDatas\":[{\"price\":\"cheap\"}]}", "bad.json"));
    EXPECT_TRUE(log.Contains("bad.json"));
    EXPECT_FALSE(GoodsDataScriptObject::Parse("not json", "bad.json"));
}

// Quality 1 without a background is filled in as Purple while parsing. The weapon's given "X" is
// kept although its quality is 3, so the default only fills a gap.
TEST(GoodsTableFile, RowsWithoutBackgroundGetTheirQualitysOne) {
    auto table = GoodsDataScriptObject::Parse(
        R"({"goodsDatas":[{"name":"a","goodsQuality":1}],"weaponDatas":[{"name":"w","quality":3,"bg":"X"}]})",
        "t");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->goodsDatas[0]->qualityBG, "Brindor/QualityBG/Purple");
    EXPECT_EQ(table->weaponDatas[0]->bg, "X");
}

TEST_F(RaidTest, DifficultyLookupAnswersTheFiveLevelsAndNothingElse) {
    DifficultyDataManager& holder = DifficultyDataManager::Instance();
    for (int level = 0; level < 5; ++level) {
        const DifficultyData* row = holder.GetDifficultyData(static_cast<LevelDifficulty>(level));
        ASSERT_NE(row, nullptr) << level;
        EXPECT_EQ(static_cast<int>(row->levelDifficulty), level);
    }
    // 5 and -1 lie just outside the enum's 0 to 4. The lookup has to answer null for them, not
    // index the table with the number.
    EXPECT_EQ(holder.GetDifficultyData(static_cast<LevelDifficulty>(5)), nullptr);
    EXPECT_EQ(holder.GetDifficultyData(static_cast<LevelDifficulty>(-1)), nullptr);
    EXPECT_EQ(holder.currentLevelDifficulty, LevelDifficulty::Rookie);
}

TEST_F(RaidTest, HoldersAreSingleAndPersistent) {
    GoodsDataManager* goods = &GoodsDataManager::Instance();
    DifficultyDataManager* difficulty = &DifficultyDataManager::Instance();
    EXPECT_TRUE(goods->gameObject().isPersistent());
    EXPECT_TRUE(difficulty->gameObject().isPersistent());
    GameObject& copy = GameObject::Create("Copy");
    // A second holder removes itself together with its whole GameObject by the end of the step.
    // The first stays the instance, so pointers and references to it remain good.
    copy.AddComponent<GoodsDataManager>();
    Step();
    EXPECT_EQ(&GoodsDataManager::Instance(), goods);
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
}

// ---- The shipped content ---------------------------------------------------------------

TEST_F(RaidTest, ShippedGoodsCoverEveryQualityWithPricesThatRiseWithIt) {
    ASSERT_TRUE(GoodsDataManager::Instance().loaded);
    std::map<int, std::vector<int32_t>> prices;
    std::set<std::string> names;
    for (auto& row : Table().goodsDatas) {
        prices[static_cast<int>(row->goodsQuality)].push_back(row->price);
        // Rows are looked up by name, so a repeated name would leave one of the two out of reach.
        // insert reports false in second for a name already seen.
        EXPECT_TRUE(names.insert(row->name).second) << "repeated name " << row->name;
        EXPECT_EQ(row->goodsType, GoodsType::Spoils);
    }
    EXPECT_GE(Table().goodsDatas.size(), 30u);
    // A quality with no goods gets an empty list from operator[], so it shows here as a count of
    // 0.
    for (int q = 0; q < 5; ++q)
        EXPECT_GE(prices[q].size(), 4u) << "quality " << q;
    // q stops at 3 because each quality is compared with the next one, up to 3 against 4.
    for (int q = 0; q < 4; ++q) {
        // Every good of a quality is worth more than every good below it.
        EXPECT_LT(*std::max_element(prices[q].begin(), prices[q].end()),
                  *std::min_element(prices[q + 1].begin(), prices[q + 1].end()))
            << "quality " << q;
    }
}

TEST_F(RaidTest, ShippedWeaponsGrowStrongerWithQuality) {
    std::map<int, std::vector<const WeaponData*>> byQuality;
    std::set<WeaponAttackType> kinds;
    for (auto& row : Table().weaponDatas) {
        byQuality[static_cast<int>(row->quality)].push_back(row.get());
        kinds.insert(row->weaponAttackType);
        if (row->weaponAttackType == WeaponAttackType::Ranged) {
            EXPECT_FALSE(row->bulletPrefab.empty()) << row->name;
        }
        // A name must not stand for both a weapon and a good, or it would no longer say which
        // table to search.
        for (auto& goods : Table().goodsDatas)
            EXPECT_NE(goods->name, row->name);
    }
    EXPECT_GE(Table().weaponDatas.size(), 12u);
    EXPECT_EQ(kinds.size(), 2u);
    const auto fist = WeaponRow("拳头");
    EXPECT_EQ(fist->weaponAttackType, WeaponAttackType::Melee);
    EXPECT_EQ(fist->quality, GoodsQuality::Normal);
    // Both helpers take the field as a function, so the same search serves damage and price. They
    // start from 0 and 1e9, values that the first real row is expected to replace.
    auto strongest = [&](int q, auto field) {
        float best = 0;
        for (auto* w : byQuality[q])
            best = std::max(best, field(*w));
        return best;
    };
    auto weakest = [&](int q, auto field) {
        float least = 1e9f;
        for (auto* w : byQuality[q])
            least = std::min(least, field(*w));
        return least;
    };
    // For an empty quality, weakest would answer 1e9 and the price comparison below would pass
    // without proving anything, so the test stops here.
    for (int q = 0; q < 5; ++q)
        ASSERT_FALSE(byQuality[q].empty()) << q;
    // Damage compares best with best, so a weak weapon of a higher quality may lie below a strong
    // one of a lower quality. Prices are stricter: the dearest of one quality must cost less than
    // the cheapest of the next.
    for (int q = 0; q < 4; ++q) {
        auto damage = [](const WeaponData& w) { return static_cast<float>(w.damage); };
        auto price = [](const WeaponData& w) { return static_cast<float>(w.price); };
        EXPECT_LT(strongest(q, damage), strongest(q + 1, damage)) << q;
        EXPECT_LT(strongest(q, price), weakest(q + 1, price)) << q;
    }
    // The fists may tie for the lowest price but nothing may cost less.
    for (auto& row : Table().weaponDatas)
        EXPECT_LE(fist->price, row->price);
}

TEST_F(RaidTest, ShippedDifficultiesShiftTowardsBetterGoodsAndTougherEnemies) {
    const auto& rows = DifficultyDataManager::Instance().difficultyDatas;
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Each row has to sit at the index equal to its level, because the comparisons below take
        // the row before as the easier level.
        EXPECT_EQ(static_cast<size_t>(rows[i].levelDifficulty), i);
        ASSERT_EQ(rows[i].GoodsQualityProbability.size(), 5u);
        const auto& p = rows[i].GoodsQualityProbability;
        // Chances that total less than 100 leave the highest rolls without an item, so the shipped
        // rows must add up to the full 100.
        EXPECT_FLOAT_EQ(std::accumulate(p.begin(), p.end(), 0.0f), 100.0f) << i;
        // The easiest level has no row before it, and i - 1 on an unsigned 0 would wrap round to a
        // huge index.
        if (i == 0) continue;
        const auto& before = rows[i - 1].GoodsQualityProbability;
        // Only the chances at 0, 3 and 4 have a fixed direction. Those for Purple and Gold may go
        // either way to make the sum come out.
        EXPECT_LT(p[0], before[0]) << i;  // fewer Normal goods
        EXPECT_GT(p[4], before[4]) << i;  // more Colourful goods
        EXPECT_GT(p[3], before[3]) << i;
        EXPECT_GT(rows[i].hp, rows[i - 1].hp);
        EXPECT_GT(rows[i].damage, rows[i - 1].damage);
    }
}

// FindFile answers an empty string when no file matches. The rows hold paths without an extension,
// so .png is supplied here. The backgrounds filled in from the quality are checked as well.
TEST_F(RaidTest, EveryGoodAndWeaponHasItsIconAndBackground) {
    for (auto& row : Table().goodsDatas) {
        EXPECT_NE(Resources::FindFile(row->icon, {".png"}), "") << row->icon;
        EXPECT_NE(Resources::FindFile(row->qualityBG, {".png"}), "") << row->qualityBG;
    }
    for (auto& row : Table().weaponDatas) {
        EXPECT_NE(Resources::FindFile(row->icon, {".png"}), "") << row->icon;
        EXPECT_NE(Resources::FindFile(row->bg, {".png"}), "") << row->bg;
    }
}
