// The backpack: stacking, capacity, removal, raid results, value, and its save.
#include <limits>

#include "RaidFixture.h"
#include "platform/engine/Log.h"
#include "raid/BackpackManager.h"
#include "raid/StashManager.h"

using namespace Brindor;

// The manager is a single shared instance, and the expected sizes and indexes below count on each
// test starting with an empty backpack and no stored key.
class Backpack : public RaidTest {
protected:
    BackpackManager& bag() { return BackpackManager::Instance(); }
    // The fallback text tells a key that was never written from a stored empty list.
    std::string Saved() { return Prefs::GetString(BackpackManager::BackpackKey, "<none>"); }
    /// Fills the backpack with `n` stacks of distinct made-up goods.
    void Fill(int n) {
        // Distinct names keep the goods from merging, so n items take n places. The last argument,
        // false, leaves the save untouched. A failed ASSERT only returns from this function; the
        // calling test carries on.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(bag().AddItem(Made("g" + std::to_string(i)), 1, false));
    }
};

TEST_F(Backpack, FullBackpackRefusesNewGoodsButStacksKnownOnes) {
    Fill(80);
    // The backpack is full at 80 stacks, but goods of a held name need no new place: g7 goes from
    // 1 to 5 and no message is shown.
    EXPECT_TRUE(bag().AddItem(Made("g7"), 4, false));
    EXPECT_EQ(bag().backpack[7]->count, 5);
    EXPECT_EQ(Toast(), "");
    EXPECT_FALSE(bag().AddItem(Made("新的"), 1, false));
    EXPECT_EQ(Toast(), "背包已满!");
    EXPECT_EQ(bag().backpack.size(), 80u);
}

TEST_F(Backpack, FullBackpackRefusesWeaponsEvenWithTheirStackThere) {
    Fill(79);
    ASSERT_TRUE(bag().AddWeapon(WeaponRow("弹弓"), 1, false));
    // The slingshot took the 80th place. For weapons the capacity check comes before the search
    // for a stack to merge with, unlike for goods, so the second one is refused and the count
    // stays 1.
    EXPECT_FALSE(bag().AddWeapon(WeaponRow("弹弓"), 1, false));
    EXPECT_EQ(Toast(), "背包已满!");
    EXPECT_EQ(bag().backpack.back()->count, 1);
}

TEST_F(Backpack, AWeaponOfAHeldKindMergesIntoItsStackInPlace) {
    bag().AddWeapon(WeaponRow("弹弓"), 1, false);
    bag().AddItem(GoodsRow("铅笔"), 2, false);
    // The pencils lie between the two weapon additions. The new pieces must still join the stack
    // at index 0, giving 1 + 2 = 3, without changing the order.
    bag().AddWeapon(WeaponRow("弹弓"), 2, false);
    ASSERT_EQ(bag().backpack.size(), 2u);
    EXPECT_EQ(bag().backpack[0]->Name(), "弹弓");
    EXPECT_EQ(bag().backpack[0]->count, 3);
    EXPECT_EQ(bag().backpack[1]->Name(), "铅笔");
}

TEST_F(Backpack, StacksThatCannotMergeWithinTheLimitStayTwoAndNoPieceIsLost) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    // The first stack starts one short of the int32 limit. Adding 5 would pass it, so the 5 become
    // a second stack; the later single piece still fits the first and brings it exactly to the
    // limit.
    bag().AddItem(GoodsRow("铅笔"), max - 1, false);
    bag().AddItem(GoodsRow("铅笔"), 5, false);  // would pass the limit: a stack of its own
    bag().AddItem(GoodsRow("铅笔"), 1, false);  // fits the first stack
    bag().AddWeapon(WeaponRow("拳头"), max, false);
    // This is the one addition that saves, and it writes all four stacks. The reload below reads
    // that text.
    bag().AddWeapon(WeaponRow("拳头"), max, true);
    ASSERT_EQ(bag().backpack.size(), 4u);
    EXPECT_EQ(bag().backpack[0]->count, max);
    EXPECT_EQ(bag().backpack[1]->count, 5);
    EXPECT_EQ(bag().backpack[2]->count, max);
    EXPECT_EQ(bag().backpack[3]->count, max);
    bag().LoadBackpack();  // and so they come back from the save
    // Loading merges entries of the same name, so it has to respect the same limit: the second
    // pencil entry cannot join the full first one and stays a stack of 5.
    ASSERT_EQ(bag().backpack.size(), 4u);
    EXPECT_EQ(bag().backpack[1]->Name(), "铅笔");
    EXPECT_EQ(bag().backpack[1]->count, 5);
}

TEST_F(Backpack, RemovingMoreThanAStackHoldsRemovesItAndMovesTheRestUp) {
    bag().AddItem(GoodsRow("铅笔"), 2, false);
    bag().AddItem(GoodsRow("胶水"), 1, false);
    bag().AddWeapon(WeaponRow("弹弓"), 1, false);
    InventoryItem asked(GoodsRow("铅笔"), 1);  // goods are found by name
    // Asking for 5 when only 2 are held still succeeds and takes the whole stack. The stacks
    // behind it move up one index, so indexes held from before no longer fit.
    EXPECT_TRUE(bag().RemoveItem(asked, 5, false));
    ASSERT_EQ(bag().backpack.size(), 2u);
    EXPECT_EQ(bag().backpack[0]->Name(), "胶水");
    EXPECT_EQ(bag().backpack[1]->Name(), "弹弓");
}

TEST_F(Backpack, WeaponsAreRemovedOnlyAsTheVeryStackHeld) {
    bag().AddWeapon(WeaponRow("弹弓"), 3, false);
    // The same row and the same count, but another object. Weapons are matched by identity, so
    // this one finds nothing.
    InventoryItem lookalike(WeaponRow("弹弓"), 3);
    // The call asks for a save, so the missing key below shows that a refused removal ends before
    // anything is written.
    EXPECT_FALSE(bag().RemoveItem(lookalike, 1, true));
    EXPECT_FALSE(Prefs::HasKey(BackpackManager::BackpackKey));  // nothing saved
    EXPECT_TRUE(bag().RemoveItem(*bag().backpack[0], 1, false));
    EXPECT_EQ(bag().backpack[0]->count, 2);
    EXPECT_TRUE(bag().RemoveItemAll(*bag().backpack[0], false));
    EXPECT_TRUE(bag().backpack.empty());
}

TEST_F(Backpack, AFailedRaidKeepsOnlyTheKeepableStacksAndSavesThem) {
    bag().AddItem(GoodsRow("铅笔"), 2, false);
    bag().AddWeapon(WeaponRow("弹弓"), 1, false);
    auto keepable = Made("传家宝");
    // Goods stay after a failed raid only with this flag cleared. The two weapons stay without any
    // change to their data.
    keepable->canDiscard = false;
    bag().AddItem(keepable, 1, false);
    bag().AddItem(GoodsRow("胶水"), 1, false);
    bag().AddWeapon(WeaponRow("拳头"), 1, false);
    // The additions above all passed false, so the stored text can only come from this call. The
    // kept stacks close up in their old order: slingshot, heirloom, fists.
    bag().ExtractFail();
    EXPECT_EQ(
        Saved(),
        R"({"items":[{"itemID":"弹弓","isWeapon":true,"count":1},{"itemID":"传家宝","isWeapon":false,"count":1},)"
        R"({"itemID":"拳头","isWeapon":true,"count":1}]})");
    EXPECT_EQ(Toast(), "撤离失败!");
}

TEST_F(Backpack, ASuccessfulRaidSavesEverythingAndGoesHome) {
    bag().AddItem(GoodsRow("铅笔"), 2, false);
    bag().ExtractSuccess();
    EXPECT_EQ(Saved(), R"({"items":[{"itemID":"铅笔","isWeapon":false,"count":2}]})");
    // Going home is seen here only as state 3 reaching the host.
    EXPECT_EQ(HostBridge::Instance().lastState(), 3);
    EXPECT_EQ(Toast(), "撤离成功!");
}

TEST_F(Backpack, TotalValueSumsPriceTimesCountAndSaturates) {
    EXPECT_EQ(bag().GetTotalValue(), 0);
    bag().AddItem(Made("a", 1000), 3, false);
    auto weapon = std::make_shared<WeaponData>();
    weapon->price = 500;
    bag().AddWeapon(weapon, 1, false);
    // 3 * 1000 + 1 * 500 = 3500.
    EXPECT_EQ(bag().GetTotalValue(), 3500);
    // 2 * 2,000,000,000 is 4,000,000,000, beyond the int32 limit of 2,147,483,647. The sum must
    // stop at the limit instead of wrapping to a wrong or negative value.
    bag().AddItem(Made("宝", 2'000'000'000), 2, false);
    EXPECT_EQ(bag().GetTotalValue(), std::numeric_limits<int32_t>::max());
}

TEST_F(Backpack, SavesInTheExactStoredForm) {
    // An empty backpack is stored as an empty list; the key is not left out.
    bag().SaveBackpack();
    EXPECT_EQ(Saved(), R"({"items":[]})");
    bag().AddItem(GoodsRow("橡皮擦"), 3, true);
    bag().AddWeapon(WeaponRow("拳头"), 1, true);
    // The comparison is on the whole text, so member order, spacing and the number format are part
    // of the stored form. Changing any of them breaks this test.
    EXPECT_EQ(
        Saved(),
        R"({"items":[{"itemID":"橡皮擦","isWeapon":false,"count":3},{"itemID":"拳头","isWeapon":true,"count":1}]})");
    // Saving must also flush the preferences, not just set the value in memory.
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
}

TEST_F(Backpack, WithNoKeyStoredItLoadsEmptyAndWritesNothing) {
    EXPECT_TRUE(bag().backpack.empty());
    bag().AddItem(GoodsRow("铅笔"), 1, false);
    EXPECT_FALSE(Prefs::HasKey(BackpackManager::BackpackKey));
}

TEST_F(Backpack, LoadMergesRepeatedNamesAndDropsUnknownOnes) {
    Prefs::SetString(
        BackpackManager::BackpackKey,
        R"({"items":[{"itemID":"铅笔","isWeapon":false,"count":2},{"itemID":"旧物","isWeapon":false,"count":1},)"
        R"({"itemID":"拳头","isWeapon":true,"count":1},{"itemID":"铅笔","isWeapon":false,"count":3}]})");
    // The capture has to exist before the load, because the message about the unknown name is
    // written during it.
    LogCapture log;
    bag().LoadBackpack();
    ASSERT_EQ(bag().backpack.size(), 2u);
    EXPECT_EQ(bag().backpack[0]->Name(), "铅笔");
    // The two pencil entries, 2 and 3, merge at the place of the first one, although other entries
    // lie between them.
    EXPECT_EQ(bag().backpack[0]->count, 5);
    EXPECT_EQ(bag().backpack[1]->Name(), "拳头");
    EXPECT_TRUE(log.Contains("未找到名为：旧物的物品数据"));
    EXPECT_NE(bag().backpack[0]->goodsData, GoodsRow("铅笔"));  // a fresh copy of the row
}

TEST_F(Backpack, LoadIgnoresCapacity) {
    std::string text = R"({"items":[)";
    const auto& goods = Table().goodsDatas;
    // One entry per row of the goods table. The names need to differ, since repeated ones would
    // merge and lower the count compared below.
    for (size_t i = 0; i < goods.size(); ++i)
        text += (i ? "," : "") + std::string(R"({"itemID":")") + goods[i]->name +
                R"(","isWeapon":false,"count":1})";
    text += "]}";
    Prefs::SetString(BackpackManager::BackpackKey, text);
    // The limit has to lie below the number of goods rows for this test to show anything.
    bag().capacity = 10;
    bag().LoadBackpack();
    EXPECT_EQ(bag().backpack.size(), goods.size());
}

TEST_F(Backpack, EntriesThatCannotLoadAreDroppedAfterTheTextIsKeptAside) {
    // The second entry has a name the table does not know and the third a count of 0. Each is
    // dropped alone, and the pencils still load.
    const std::string stored = R"({"items":[{"itemID":"铅笔","isWeapon":false,"count":2},)"
                               R"({"itemID":"金笔","isWeapon":false,"count":1},)"
                               R"({"itemID":"胶水","isWeapon":false,"count":0}]})";
    Prefs::SetString(BackpackManager::BackpackKey, stored);
    LogCapture log;
    bag().LoadBackpack();
    ASSERT_EQ(bag().backpack.size(), 1u);
    EXPECT_EQ(bag().backpack[0]->Name(), "铅笔");
    // The copy kept aside is the full stored text, including the entry that did load.
    EXPECT_EQ(Prefs::GetString(BackpackManager::CorruptKey), stored);
    EXPECT_TRUE(log.Contains("has entries that cannot be loaded; the others are loaded"));
}

// The stored value is a PrefValue because one case holds an integer instead of text. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct CorruptCase {
    const char* name;
    PrefValue stored;
};

class BackpackCorrupt : public Backpack, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(BackpackCorrupt, UnreadableSaveLoadsEmptyButIsKeptAside) {
    Prefs::Set(BackpackManager::BackpackKey, GetParam().stored);
    LogCapture log;
    bag().LoadBackpack();
    EXPECT_TRUE(bag().backpack.empty());
    // Find returns the value with its type, so the integer case must come back as an integer and
    // not as text.
    EXPECT_EQ(Prefs::Find(BackpackManager::CorruptKey), GetParam().stored);
    EXPECT_TRUE(log.Contains("Player_Backpack_corrupt"));
    bag().AddItem(GoodsRow("铅笔"), 1, true);  // the next save replaces only the live key
    EXPECT_EQ(Prefs::Find(BackpackManager::CorruptKey), GetParam().stored);
}

// Each of these rejects the save as a whole. An entry missing its name or count belongs here,
// whereas a complete entry with an unknown name or a count of 0 costs only itself.
INSTANTIATE_TEST_SUITE_P(
    Texts, BackpackCorrupt,
    ::testing::Values(
        CorruptCase{"NotJson", PrefValue{std::string("{\"items\":[")}},
        CorruptCase{"TrailingGarbage", PrefValue{std::string(R"({"items":[]}x)")}},
        CorruptCase{"WrongShape", PrefValue{std::string(R"({"items":{"itemID":"铅笔"}})")}},
        CorruptCase{
            "CountNotANumber",
            PrefValue{
                std::string(R"({"items":[{"itemID":"铅笔","isWeapon":false,"count":"3"}]})")}},
        CorruptCase{"NotAString", PrefValue{int32_t{7}}},
        // Valid JSON of the wrong shape is damage too, not an empty backpack.
        CorruptCase{"NoList", PrefValue{std::string("{}")}},
        CorruptCase{"ListUnderAnotherName",
                    PrefValue{std::string(R"({"Items":[{"itemID":"铅笔","count":1}]})")}},
        CorruptCase{"UnknownMemberAtTheTop", PrefValue{std::string(R"({"items":[],"version":2})")}},
        CorruptCase{"EntryWithoutName", PrefValue{std::string(R"({"items":[{"count":1}]})")}},
        CorruptCase{"EntryWithoutCount",
                    PrefValue{std::string(R"({"items":[{"itemID":"铅笔"}]})")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Backpack, StoreToStashMovesPiecesOnlyWhenTheStashAccepts) {
    StashManager& stash = StashManager::Instance();
    bag().AddItem(GoodsRow("铅笔"), 5, false);
    // Two of the five pencils move, leaving 3 in the backpack and 2 in the stash.
    EXPECT_TRUE(bag().StoreToStash(*bag().backpack[0], 2));
    EXPECT_EQ(bag().backpack[0]->count, 3);
    EXPECT_EQ(stash.items[0]->count, 2);

    // The pencils already fill the single place, so the glue is refused. The backpack must still
    // hold it, which means pieces may leave only after the stash has taken them.
    stash.maxCapacity = 1;
    bag().AddItem(GoodsRow("胶水"), 1, false);
    EXPECT_FALSE(bag().StoreToStash(*bag().backpack[1], 1));
    EXPECT_EQ(bag().backpack.size(), 2u);
}

TEST_F(Backpack, TakeFromStashMovesPiecesBack) {
    StashManager& stash = StashManager::Instance();
    stash.AddItem(InventoryItem(WeaponRow("弹弓"), 2));
    InventoryItem asked(WeaponRow("弹弓"), 1);
    // The number moved is the second argument; the count of 1 inside the asked item plays no part.
    // A request for more than the stash holds is refused whole, so both pieces are still there for
    // the next call.
    EXPECT_FALSE(bag().TakeFromStash(asked, 3));  // the stash holds fewer
    EXPECT_TRUE(bag().TakeFromStash(asked, 2));
    EXPECT_TRUE(stash.items.empty());
    EXPECT_EQ(bag().backpack[0]->count, 2);
    // The stash saves itself once it has been emptied.
    EXPECT_EQ(Prefs::GetString(StashManager::StashKey), R"({"items":[]})");
}

TEST_F(Backpack, EquippingTakesTheStackOutAndPutsTheEarlierWeaponBack) {
    bag().AddWeapon(WeaponRow("弹弓"), 1, false);
    bag().AddWeapon(WeaponRow("拖把"), 1, false);
    ASSERT_TRUE(bag().EquipWeapon(bag().backpack[0], false));
    ASSERT_EQ(bag().backpack.size(), 1u);
    // After the first equip the mop has moved up to index 0. Equipping it returns the slingshot,
    // so the backpack holds one stack before and after.
    ASSERT_TRUE(bag().EquipWeapon(bag().backpack[0], false));
    EXPECT_EQ(bag().equippedWeapon->Name(), "拖把");
    ASSERT_EQ(bag().backpack.size(), 1u);
    EXPECT_EQ(bag().backpack[0]->Name(), "弹弓");
    EXPECT_TRUE(bag().UnequipWeapon(false));
    EXPECT_EQ(bag().backpack.size(), 2u);
    // Nothing is equipped any more, so a second unequip reports false.
    EXPECT_FALSE(bag().UnequipWeapon(false));
}
