// The upgrade game's backpack: stacking and room, removal rules, and the stored form.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "UpgradeFixture.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/GoodsDataManager.h"

using namespace WeaponUpgrade;

namespace {

// Drives a BackpackManager made through the fixture and compares what it leaves behind: its
// entries in order, the toasts collected, and the text under KEY in Prefs. The manager loads when
// it is created, so tests of loading fill Prefs first and then call Bag(), or call LoadBackpack on
// a manager they already have. The last bool of the add and remove calls decides whether the
// change is written at once. Tests pass false while they arrange the bag and true where the save
// is part of the check.
constexpr const char* KEY = "Player_Backpack_WeaponUpgrade";
// A load puts the stored value here when it cannot read it in full, before a later save can
// replace what is under KEY.
constexpr const char* CORRUPT_KEY = "Player_Backpack_WeaponUpgrade_corrupt";

class Backpack : public UpgradeTest {
protected:
    void SetUp() override { UpgradeTest::SetUp(); }

    // Makes a new manager object at each call, so a test calls this once and keeps the reference,
    // or reaches the existing manager through Find() or Instance().
    BackpackManager& Bag() {
        BackpackManager& bag = Make<BackpackManager>("BackpackManager");
        // Attached after Make returns, so refreshes counts nothing that happens during creation.
        // The lambda captures the fixture and must not run after the test object is gone.
        bag.onBackpackChanged = [this] { ++refreshes; };
        return bag;
    }

    // The lookup is dereferenced without a check, so the name must have a row in the loaded item
    // table; a misspelt name is undefined behaviour here, not a failed expectation.
    static GoodsData Material(const char* name) {
        return *GoodsDataManager::Instance().GetGoodsDataByName(name);
    }
    static WeaponData Weapon(const char* name) {
        return *GoodsDataManager::Instance().GetWeaponDataByName(name);
    }
    /// The entries as "name×count" joined by spaces, in order.
    static std::string Contents(const BackpackManager& bag) {
        // Stays empty for an empty backpack, and the separator goes in front of the second and
        // later entries, so there is no trailing space to allow for in the expected texts.
        std::string text;
        for (const InventoryItem& item : bag.backpack) {
            if (!text.empty()) text += " ";
            text += item.Name() + "×" + std::to_string(item.count);
        }
        return text;
    }

    // Starts at zero in each test, because googletest builds a new fixture object for each one.
    int refreshes = 0;
};

}  // namespace

// ------------------------------------------------------------------------- Stacking and room

TEST_F(Backpack, KnownMaterialsStackWithoutTestingTheRoom) {
    BackpackManager& bag = Bag();
    ASSERT_TRUE(bag.AddItem(Material("红物质"), 5, true));
    // One entry is held and one is allowed, so the bag is now full. A test for room on the
    // stacking path would refuse the 3 pieces; instead 5 + 3 gives 8.
    bag.capacity = 1;
    EXPECT_TRUE(bag.AddItem(Material("红物质"), 3, true));
    EXPECT_EQ(Contents(bag), "红物质×8");
    EXPECT_TRUE(toasts.empty());
}

TEST_F(Backpack, ASecondWeaponRaisesTheFirstStackInItsPlace) {
    BackpackManager& bag = Bag();
    bag.AddWeapon(Weapon("石镐"), 1, true);
    bag.AddItem(Material("银锭"), 2, true);
    // The stack at index 0 goes from 1 to 2; a second entry appended behind 银锭 would change the
    // text compared below.
    EXPECT_TRUE(bag.AddWeapon(Weapon("石镐"), 1, true));
    EXPECT_EQ(Contents(bag), "石镐×2 银锭×2");
}

TEST_F(Backpack, FullBackpackRefusesNewMaterialsAndEveryWeaponWithoutSaving) {
    BackpackManager& bag = Bag();
    // Arranged without a save, so KEY is still absent and the last expectation shows that the two
    // refused adds wrote nothing, although both asked for a save.
    bag.AddWeapon(Weapon("石镐"), 1, false);
    bag.capacity = 1;
    EXPECT_FALSE(bag.AddItem(Material("银锭"), 1, true));
    EXPECT_FALSE(bag.AddWeapon(Weapon("石镐"), 1, true));  // even a weapon already held
    EXPECT_EQ(Contents(bag), "石镐×1");
    EXPECT_EQ(toasts, (std::vector<std::string>{"背包已满!", "背包已满!"}));
    EXPECT_FALSE(Prefs::HasKey(KEY));
}

TEST_F(Backpack, StacksThatCannotMergeWithinTheLimitStayTwoAndNoPieceIsLost) {
    BackpackManager& bag = Bag();
    const int32_t most = std::numeric_limits<int32_t>::max();
    bag.AddItem(Material("红物质"), most - 1, false);
    bag.AddItem(Material("红物质"), 5, false);  // would pass the limit: a stack of its own
    bag.AddItem(Material("红物质"), 1, false);  // fits the first stack
    bag.AddWeapon(Weapon("石镐"), most, false);
    // This save writes the whole bag, including the entries added above with false, and the reload
    // below depends on it.
    bag.AddWeapon(Weapon("石镐"), most, true);
    ASSERT_EQ(bag.backpack.size(), 4u);
    // The first stack ends at (most - 1) + 1 = most. The 5 pieces stay apart because their sum
    // with most - 1 does not fit an int32_t, and two weapon stacks of most cannot merge for the
    // same reason.
    EXPECT_EQ(bag.backpack[0].count, most);
    EXPECT_EQ(bag.backpack[1].count, 5);
    EXPECT_EQ(bag.backpack[2].count, most);
    EXPECT_EQ(bag.backpack[3].count, most);
    bag.LoadBackpack();  // and so they come back from the save
    ASSERT_EQ(bag.backpack.size(), 4u);
    // Loading merges repeated names too, so this also shows that the merge on loading keeps to the
    // limit instead of folding 5 pieces into a full stack.
    EXPECT_EQ(bag.backpack[1].Name(), "红物质");
    EXPECT_EQ(bag.backpack[1].count, 5);
}

TEST_F(Backpack, AddsOfNoPiecesChangeNothing) {
    BackpackManager& bag = Bag();
    // Counts of 0 and below are refused before an entry is made, so an add cannot start a stack
    // with no pieces or a negative number.
    EXPECT_FALSE(bag.AddItem(Material("红物质"), 0, true));
    EXPECT_FALSE(bag.AddWeapon(Weapon("石镐"), -1, true));
    EXPECT_TRUE(bag.backpack.empty());
}

TEST_F(Backpack, StackingMergesEqualNamesIntoTheFirstInFirstSeenOrder) {
    // Entries 0 and 2 share a name, as do 1 and 4, giving 1 + 4 = 5 and 1 + 2 = 3. With 银锭 alone,
    // that leaves three stacks in order of first appearance.
    std::vector<InventoryItem> items{{Material("红物质"), 1},
                                     {Weapon("石镐"), 1},
                                     {Material("红物质"), 4},
                                     {Material("银锭"), 2},
                                     {Weapon("石镐"), 2}};
    std::vector<InventoryItem> stacked = BackpackManager::GetStackedItems(items);
    ASSERT_EQ(stacked.size(), 3u);
    EXPECT_EQ(stacked[0].count, 5);
    EXPECT_EQ(stacked[0].goodsData, items[0].goodsData);  // the first entry's record survives
    EXPECT_EQ(stacked[1].weaponData, items[1].weaponData);
    EXPECT_EQ(stacked[1].Name(), "石镐");
    EXPECT_EQ(stacked[1].count, 3);
    EXPECT_EQ(stacked[2].Name(), "银锭");
}

// ------------------------------------------------------------------------- Has and remove

TEST_F(Backpack, HasItemNeedsAnEntryOfThatNameHoldingEnough) {
    BackpackManager& bag = Bag();
    bag.AddItem(Material("红物质"), 8, false);
    struct Case {
        const char* name;
        int32_t count;
        bool has;
    };
    // Asking for 0 pieces still needs an entry: true for 红物质, false for 银锭, which is not held.
    // Exactly 8 passes, 9 is one too many, and a trailing space makes it another name.
    for (const Case& c :
         {Case{"红物质", 8, true}, Case{"红物质", 0, true}, Case{"红物质", 9, false},
          Case{"银锭", 0, false}, Case{"红物质 ", 1, false}}) {
        EXPECT_EQ(bag.HasItem(c.name, c.count), c.has) << c.name << " " << c.count;
    }
}

TEST_F(Backpack, RemovingTakesPiecesAndDropsAnEmptiedEntry) {
    struct Case {
        int32_t remove;
        bool removed;
        const char* left;
    };
    // Starting from 8 pieces, 3 leaves 5 and 8 drops the entry. 9 is refused whole, with no
    // partial removal, and -2 is refused because subtracting it would add pieces. 0 succeeds
    // without a change, since the entry exists.
    for (const Case& c : {Case{3, true, "红物质×5 银锭×1"}, Case{8, true, "银锭×1"},
                          Case{9, false, "红物质×8 银锭×1"}, Case{-2, false, "红物质×8 银锭×1"},
                          Case{0, true, "红物质×8 银锭×1"}}) {
        // Later rounds reuse the manager of the first round, since another Bag() call would make a
        // second one; the clear below gives each round the same start.
        BackpackManager& bag = BackpackManager::Find() ? *BackpackManager::Find() : Bag();
        bag.backpack.clear();
        bag.AddItem(Material("红物质"), 8, false);
        bag.AddItem(Material("银锭"), 1, false);
        EXPECT_EQ(bag.RemoveItem("红物质", c.remove, false), c.removed) << c.remove;
        EXPECT_EQ(Contents(bag), c.left) << c.remove;
    }
    // Zero pieces of a name that is not held fails, unlike zero of a held one, and a failed
    // removal writes nothing even when a save is asked for.
    EXPECT_FALSE(BackpackManager::Instance().RemoveItem("陨石锭", 0, true));
    EXPECT_FALSE(Prefs::HasKey(KEY));
}

TEST_F(Backpack, RemoveItemAllTakesTheEntryOfTheSameRecordOnly) {
    BackpackManager& bag = Bag();
    bag.AddItem(Material("红物质"), 8, false);
    bag.AddWeapon(Weapon("石镐"), 1, false);
    // Equal contents but another record: not this entry.
    EXPECT_FALSE(bag.RemoveItemAll(InventoryItem(Weapon("石镐"), 1), true));
    // A copy taken before a merge still names the entry, and the whole current stack goes.
    const InventoryItem before = bag.backpack[0];
    bag.AddItem(Material("红物质"), 2, false);
    // The copy still says 8 while the entry now holds 10; the copy's count plays no part in what
    // is removed.
    EXPECT_TRUE(bag.RemoveItemAll(before, true));
    EXPECT_EQ(Contents(bag), "石镐×1");
    // The weapon was added without a save, but a save writes the complete bag, so it appears here.
    EXPECT_EQ(Prefs::GetString(KEY), R"({"items":[{"itemID":"石镐","isWeapon":true,"count":1}]})");
    // Once removed, the stale copy finds nothing, even when the name comes back.
    bag.AddItem(Material("红物质"), 3, false);
    // Material() looked its record up anew, so the new entry has the same name but is not the
    // record that the old copy refers to.
    EXPECT_FALSE(bag.RemoveItemAll(before, true));
    EXPECT_EQ(Contents(bag), "石镐×1 红物质×3");
}

TEST_F(Backpack, EveryChangeRefreshesTheQuickBarAndOnlyAutoSaveWrites) {
    BackpackManager& bag = Bag();
    refreshes = 0;
    bag.AddItem(Material("红物质"), 2, false);
    bag.RemoveItem("红物质", 1, false);
    // One call for the add and one for the removal, although neither was saved.
    EXPECT_EQ(refreshes, 2);
    EXPECT_FALSE(Prefs::HasKey(KEY));
    bag.RemoveItem("红物质", 1, true);
    // Removing the last piece stores an empty list; the key itself stays.
    EXPECT_EQ(Prefs::GetString(KEY), R"({"items":[]})");
    // Auto-save also commits the store, so nothing is left waiting for a later Prefs::Save.
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

// ------------------------------------------------------------------------- Stored form

TEST_F(Backpack, SavesCompactJsonWithPlainChineseNames) {
    BackpackManager& bag = Bag();
    bag.AddItem(Material("红物质"), 5, false);
    bag.AddWeapon(Weapon("石镐"), 1, true);
    // The full text is compared, so field order, the lack of spaces and the unescaped names are
    // all part of the stored form.
    EXPECT_EQ(
        Prefs::GetString(KEY),
        R"({"items":[{"itemID":"红物质","isWeapon":false,"count":5},{"itemID":"石镐","isWeapon":true,"count":1}]})");
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

TEST_F(Backpack, ASavedBackpackComesBackWithTheSameEntriesInTheSameOrder) {
    Prefs::SetString(KEY, R"({"items":[{"itemID":"真_金锭","isWeapon":false,"count":3},)"
                          R"({"itemID":"原版断钢剑","isWeapon":true,"count":1},)"
                          R"({"itemID":"沉重核心","isWeapon":false,"count":12}]})");
    BackpackManager& bag = Bag();  // loads as it comes to life
    EXPECT_EQ(Contents(bag), "真_金锭×3 原版断钢剑×1 沉重核心×12");
    const std::string before = Prefs::GetString(KEY);
    bag.SaveBackpack();
    // Saving what was just loaded gives the identical text, so a load followed by a save neither
    // drops nor reorders entries.
    EXPECT_EQ(Prefs::GetString(KEY), before);
    bag.LoadBackpack();
    EXPECT_EQ(Contents(bag), "真_金锭×3 原版断钢剑×1 沉重核心×12");
    // The save holds only name, kind and count, so the damage must have been taken from the item
    // table during the load.
    EXPECT_FLOAT_EQ(bag.backpack[1].weaponData->damage,
                    GoodsDataManager::Instance().GetWeaponDataByName("原版断钢剑")->damage);
}

TEST_F(Backpack, ReadsEscapedNamesAndMergesRepeatedOnes) {
    Prefs::SetString(KEY, R"({"items":[{"itemID":"\u7ea2\u7269\u8d28","isWeapon":false,"count":2},)"
                          R"({"itemID":"石镐","isWeapon":true,"count":1},)"
                          R"({"itemID":"红物质","isWeapon":false,"count":3}]})");
    EXPECT_EQ(Contents(Bag()), "红物质×5 石镐×1");
}

TEST_F(Backpack, EntriesThatCannotLoadAreDroppedAfterTheTextIsKeptAside) {
    const char* stored = R"({"items":[{"itemID":"金锭","isWeapon":false,"count":2},)"
                         R"({"itemID":"红物质","isWeapon":true,"count":1},)"
                         R"({"itemID":"银锭","isWeapon":false,"count":0},)"
                         R"({"itemID":"石镐","isWeapon":true,"count":1}]})";
    Prefs::SetString(KEY, stored);
    // Must exist before Bag(), because the load and its log lines happen inside that call.
    LogCapture log;
    // Three entries fail, each for its own reason: 金锭 is not an item name, 红物质 is a material
    // marked as a weapon, and 银锭 has no pieces. Only 石镐 is left.
    EXPECT_EQ(Contents(Bag()), "石镐×1");
    EXPECT_TRUE(log.Contains("未找到名为：金锭的物品数据"));
    EXPECT_TRUE(log.Contains("未找到名为：红物质的武器数据"));
    // The copy is the complete original text, including the entry that did load.
    EXPECT_EQ(Prefs::GetString(CORRUPT_KEY), stored);
    EXPECT_TRUE(log.Contains("has entries that cannot be loaded; the others are loaded"));
}

TEST_F(Backpack, NoSaveOrAnEmptyListLoadsEmptyAndKeepsNothing) {
    EXPECT_TRUE(Bag().backpack.empty());
    Prefs::SetString(KEY, R"({"items":[]})");
    BackpackManager::Instance().LoadBackpack();
    EXPECT_TRUE(BackpackManager::Instance().backpack.empty());
    EXPECT_FALSE(Prefs::HasKey(CORRUPT_KEY));
}

// The reader is strict. Besides broken syntax it refuses text after the closing brace, the key
// "Items" in place of "items", entries that lack fields, and an unknown field such as "money".
TEST_F(Backpack, AnUnreadableSaveLoadsEmptyButIsKeptAsideFirst) {
    // Valid JSON of the wrong shape is as unreadable as broken text.
    for (const char* stored :
         {"not json", R"({"items":5})", R"({"items":[{"count":"x"}]})", "[1,2]",
          R"({"items":[]} trailing)", "", "{}", R"({"Items":[{"itemID":"银锭","count":1}]})",
          R"({"items":[{"itemID":"银锭"}]})", R"({"items":[{"count":3}]})",
          R"({"items":[],"money":5})"}) {
        // Removes the copy made by the previous round, so that finding the key below proves this
        // round wrote it.
        Prefs::DeleteKey(CORRUPT_KEY);
        Prefs::SetString(KEY, stored);
        BackpackManager& bag = BackpackManager::Find() ? *BackpackManager::Find() : Bag();
        // A held piece shows that a failed load empties the bag instead of leaving it as it was.
        // It is added without a save, which would overwrite the broken text under KEY.
        bag.AddItem(Material("银锭"), 1, false);
        LogCapture log;
        bag.LoadBackpack();
        EXPECT_TRUE(bag.backpack.empty()) << stored;
        EXPECT_TRUE(Prefs::HasKey(CORRUPT_KEY)) << stored;
        EXPECT_EQ(Prefs::GetString(CORRUPT_KEY), stored);
        EXPECT_EQ(Prefs::GetString(KEY), stored) << "the original stays until the next save";
        EXPECT_TRUE(log.Contains(CORRUPT_KEY)) << stored;
        // The load commits the copy itself, so it does not depend on a later save.
        EXPECT_FALSE(Prefs::HasUnsavedChanges());
    }
}

TEST_F(Backpack, ASaveOfTheWrongStoreTypeIsKeptAsideToo) {
    Prefs::SetInt(KEY, 42);
    EXPECT_TRUE(Bag().backpack.empty());
    // The copy keeps the stored type as well: an integer put aside is read back as an integer.
    EXPECT_EQ(Prefs::GetInt(CORRUPT_KEY), 42);
}

TEST_F(Backpack, WithoutAnItemTableTheSaveIsKeptRatherThanLost) {
    // Must come before Bag(), which loads at once. Clearing the cache matters as much as the path,
    // since a table loaded earlier could otherwise still be served.
    Resources::SetSearchRoots({"/nonexistent-trio-data"});
    Resources::ClearCache();
    const std::string stored = R"({"items":[{"itemID":"石镐","isWeapon":true,"count":1}]})";
    Prefs::SetString(KEY, stored);
    // Without a table not even a well-formed entry can be matched to a record, so it counts as one
    // that cannot load and the text is put aside.
    EXPECT_TRUE(Bag().backpack.empty());
    EXPECT_EQ(Prefs::GetString(CORRUPT_KEY), stored);
}

// ------------------------------------------------------------------------- Lifetime

TEST_F(Backpack, OneBackpackLivesForTheRunAndALaterCopyGoes) {
    BackpackManager& bag = Bag();
    bag.AddItem(Material("红物质"), 1, true);
    EXPECT_TRUE(bag.gameObject().isPersistent());
    Make<BackpackManager>("SceneBackpack");
    // The second manager exists until this step; the checks that it is gone and that the first is
    // still the instance come after it.
    Step();
    EXPECT_EQ(&BackpackManager::Instance(), &bag);
    EXPECT_EQ(GameObject::Find("SceneBackpack"), nullptr);
    EXPECT_EQ(Contents(bag), "红物质×1");
}
