// The stash: identity matching, capacity, removal and its save.
#include "RaidFixture.h"
#include "platform/engine/Log.h"
#include "raid/StashManager.h"

using namespace Brindor;

class Stash : public RaidTest {
protected:
    StashManager& stash() { return StashManager::Instance(); }
    // The default tells a key that was never stored from one that holds an empty list.
    std::string Saved() { return Prefs::GetString(StashManager::StashKey, "<none>"); }
    // Builds the save text by hand with a count of 1 for each stack: goods rows first, then weapon
    // rows. With G goods rows, index i from G on takes weapon i - G. The lookups are unchecked, so
    // names must not exceed the two lists together; 0 gives an empty list.
    static std::string SaveOf(int names) {
        std::string text = R"({"items":[)";
        for (int i = 0; i < names; ++i) {
            const auto& rows = Table().goodsDatas;
            const bool weapon = static_cast<size_t>(i) >= rows.size();
            const std::string name =
                weapon ? Table().weaponDatas[static_cast<size_t>(i) - rows.size()]->name
                       : rows[static_cast<size_t>(i)]->name;
            text += (i ? "," : "") + std::string(R"({"itemID":")") + name + R"(","isWeapon":)" +
                    (weapon ? "true" : "false") + R"(,"count":1})";
        }
        return text + "]}";
    }
};

TEST_F(Stash, AddingAppendsSavesAndMergesTheVerySameRow) {
    auto pencil = GoodsRow("铅笔");
    EXPECT_TRUE(stash().AddItem(InventoryItem(pencil, 3)));
    EXPECT_TRUE(stash().AddItem(InventoryItem(WeaponRow("拳头"), 1)));
    // The same row again adds to the first stack, 3 + 5 = 8, and keeps its place ahead of the
    // weapon. The save is compared as exact text, so the order of stacks and fields matters.
    EXPECT_TRUE(stash().AddItem(InventoryItem(pencil, 5)));
    EXPECT_EQ(
        Saved(),
        R"({"items":[{"itemID":"铅笔","isWeapon":false,"count":8},{"itemID":"拳头","isWeapon":true,"count":1}]})");
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

TEST_F(Stash, AFullStashTakesMoreOnlyOfTheVeryRowItHolds) {
    // Forty different names fill the stash exactly, one stack each, so nothing new can be added
    // afterwards.
    Prefs::SetString(StashManager::StashKey, SaveOf(40));
    stash().LoadStash();
    ASSERT_EQ(stash().items.size(), 40u);
    auto held = stash().items[0];
    // Passing the row pointer of the held stack makes it a match by identity, which needs no free
    // place: 1 + 2 = 3.
    EXPECT_TRUE(stash().AddItem(InventoryItem(held->goodsData, 2)));
    EXPECT_EQ(stash().items[0]->count, 3);

    LogCapture log;
    auto sameNameOtherRow = Table().GetGoodsDataByName(held->Name());  // a fresh copy
    EXPECT_FALSE(stash().AddItem(InventoryItem(sameNameOtherRow, 1)));
    EXPECT_TRUE(log.Contains("仓库已满，无法添加物品: " + held->Name()));
    EXPECT_EQ(stash().items[0]->count, 3);
}

TEST_F(Stash, AnotherRowOfAHeldNameMergesByRestackingWhenThereIsRoom) {
    stash().AddItem(InventoryItem(GoodsRow("铅笔"), 3));
    // Here the row is another object of the same name, as in the full stash above, but there is
    // room to take it in as a stack and then join it by name: 3 + 2 = 5.
    stash().AddItem(InventoryItem(Table().GetGoodsDataByName("铅笔"), 2));
    ASSERT_EQ(stash().items.size(), 1u);
    EXPECT_EQ(stash().items[0]->count, 5);
}

TEST_F(Stash, RemovingAWholeStackMovesTheRestUp) {
    auto pencil = GoodsRow("铅笔");
    stash().AddItem(InventoryItem(pencil, 3));
    stash().AddItem(InventoryItem(GoodsRow("胶水"), 1));
    stash().RemoveItem(InventoryItem(Table().GetGoodsDataByName("铅笔"), 3),
                       3);  // other row: nothing
    EXPECT_EQ(stash().items.size(), 2u);
    // The stack's own row matches, and taking 3 of 3 erases the entry instead of leaving a zero
    // count, so the next stack moves to index 0 in the list and in the save.
    stash().RemoveItem(*stash().items[0], 3);
    ASSERT_EQ(stash().items.size(), 1u);
    EXPECT_EQ(stash().items[0]->Name(), "胶水");
    EXPECT_EQ(Saved(), R"({"items":[{"itemID":"胶水","isWeapon":false,"count":1}]})");
}

TEST_F(Stash, ASaveOfRepeatedNamesLoadsAsOneStack) {
    Prefs::SetString(
        StashManager::StashKey,
        R"({"items":[{"itemID":"拳头","isWeapon":true,"count":1},{"itemID":"拳头","isWeapon":true,"count":2}]})");
    // Loading joins the two entries of one name, 1 + 2 = 3, instead of using up two places.
    stash().LoadStash();
    ASSERT_EQ(stash().items.size(), 1u);
    EXPECT_EQ(stash().items[0]->count, 3);
}

TEST_F(Stash, ASaveOfMoreStacksThanFitLoadsTheFirstOnesAndKeepsTheText) {
    const std::string text = SaveOf(45);
    Prefs::SetString(StashManager::StashKey, text);
    stash().LoadStash();
    ASSERT_EQ(stash().items.size(), 40u);
    EXPECT_EQ(stash().items[0]->Name(), Table().goodsDatas[0]->name);
    // Five of the 45 stacks do not fit. The full text is set aside under CorruptKey, because the
    // next save writes only the 40 that were loaded and would otherwise lose the rest for good.
    EXPECT_EQ(Prefs::GetString(StashManager::CorruptKey), text);
    stash().SaveStash();
    EXPECT_EQ(Saved(), SaveOf(40));
}

TEST_F(Stash, WithNoKeyStoredTheStashStartsEmpty) {
    EXPECT_TRUE(stash().items.empty());
    EXPECT_FALSE(stash().IsFull());
    // Merely reading an empty stash must not write a save.
    EXPECT_FALSE(Prefs::HasKey(StashManager::StashKey));
}

TEST_F(Stash, AnUnreadableSaveLoadsEmptyButIsKeptAside) {
    // The closing brace of the object is absent. The one entry before it is intact, yet nothing is
    // taken from a text that does not parse as a whole, and the copy set aside must match it
    // exactly.
    Prefs::SetString(StashManager::StashKey,
                     R"({"items":[{"itemID":"铅笔","isWeapon":false,"count":1}])");
    stash().LoadStash();
    EXPECT_TRUE(stash().items.empty());
    EXPECT_EQ(Prefs::GetString(StashManager::CorruptKey),
              R"({"items":[{"itemID":"铅笔","isWeapon":false,"count":1}])");
}

TEST_F(Stash, ClearingEmptiesAndDeletesTheKey) {
    stash().AddItem(InventoryItem(GoodsRow("铅笔"), 1));
    // Clearing removes the key itself; storing an empty list would fail the last check.
    stash().ClearStash();
    EXPECT_TRUE(stash().items.empty());
    EXPECT_FALSE(Prefs::HasKey(StashManager::StashKey));
}
