// The player's saved progress: first-run defaults, stored formats, order through a restart,
// and unreadable stored values that must not be lost.
#include <gtest/gtest.h>

#include "MiningTestSupport.h"
#include "mining/model/PlayerModel.h"
#include "platform/json/Json.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace KovaniWorld;

namespace {

// The model reads the store when it is first fetched. A test that needs stored values must
// therefore write them through Prefs before its first Model<PlayerModel>() call.
class PlayerProgress : public MiningTest {};

TEST_F(PlayerProgress, FirstRunStartsWithFiveMoneyAndAWoodenPickaxeInHandWritingNothing) {
    PlayerModel& player = Model<PlayerModel>();
    EXPECT_EQ(player.Money(), 5);
    EXPECT_TRUE(player.GetProps().empty());
    EXPECT_EQ(player.GetWeapons(), (ItemCounts{{"30000001", 1}}));
    EXPECT_TRUE(player.HasWeapon("30000001"));
    EXPECT_EQ(player.CurrentWeapon(), "30000001");
    // Checked after all the reads: the defaults live in memory, and neither loading nor asking for
    // them writes a key.
    EXPECT_TRUE(NothingSaved());
}

TEST_F(PlayerProgress, EveryChangeSavesAllFourKeysInTheirStoredForms) {
    PlayerModel& player = Model<PlayerModel>();
    // The higher id is added first on purpose, so the expected JSON shows entries in the order
    // they were added and not sorted by id.
    player.AddProp("20000002", 4);
    player.AddProp("20000001", 1);
    player.AddWeapon("30000003", 1);
    player.AddMoney(115);
    player.SetCurrentWeapon("30000003");
    // 5 + 115 = 120, stored as text.
    EXPECT_EQ(Saved("Kovani_Money"), "120");
    EXPECT_EQ(Saved("Kovani_Prop"), R"({"20000002":4,"20000001":1})");
    EXPECT_EQ(Saved("Kovani_Weapon"), R"({"30000001":1,"30000003":1})");
    EXPECT_EQ(Saved("Kovani_Current_Weapon"), "30000003");
}

TEST_F(PlayerProgress, FirstAddedOrderAndThePickaxeInHandSurviveARestart) {
    Model<PlayerModel>().AddProp("20000009", 2);
    Model<PlayerModel>().AddProp("20000001", 7);
    // Adding to an existing entry raises it in place, 2 + 1 = 3, and does not move it behind
    // 20000001.
    Model<PlayerModel>().AddProp("20000009", 1);
    Model<PlayerModel>().AddWeapon("30000002", 1);
    Model<PlayerModel>().SetCurrentWeapon("30000002");
    Restart();
    // The model is fetched again because Restart resets the container that the earlier one
    // belonged to.
    PlayerModel& player = Model<PlayerModel>();
    EXPECT_EQ(player.GetProps(), (ItemCounts{{"20000009", 3}, {"20000001", 7}}));
    EXPECT_EQ(player.CurrentWeapon(), "30000002");
}

TEST_F(PlayerProgress, AddingPropsAnnouncesTheNewCountAfterSaving) {
    EventRecorder<PropCountChangedEvent> heard(App());
    std::optional<std::string> savedWhenHeard;
    // Reads the store from inside the event. If the event were sent before the save, the last
    // reading would still show 3 and not 5.
    EventToken probe = App().RegisterEvent<PropCountChangedEvent>(
        [&](const auto&) { savedWhenHeard = Saved("Kovani_Prop"); });
    Model<PlayerModel>().AddProp("20000003", 3);
    Model<PlayerModel>().AddProp("20000003", 2);
    // The handler holds a local variable by reference, so it must be gone before this test body
    // ends.
    probe.Unregister();
    ASSERT_EQ(heard.events.size(), 2u);
    EXPECT_EQ(heard.events[0].CurrentCount, 3);
    EXPECT_EQ(heard.events[1].CurrentCount, 5);
    EXPECT_EQ(heard.events[1].PropUuid, "20000003");
    EXPECT_EQ(savedWhenHeard, R"({"20000003":5})");
}

// Removing does not stop at zero: a prop without an entry counts as 0, and 0 - 2 is stored as -2.
TEST_F(PlayerProgress, RemovingAnUnknownPropCreatesANegativeEntry) {
    Model<PlayerModel>().RemoveProp("20000004", 2);
    EXPECT_EQ(Model<PlayerModel>().GetPropCount("20000004"), -2);
}

TEST_F(PlayerProgress, MoneyAndCountsSaturateInsteadOfWrapping) {
    PlayerModel& player = Model<PlayerModel>();
    player.AddMoney(INT32_MAX);
    EXPECT_EQ(player.Money(), INT32_MAX);
    player.AddProp("20000001", INT32_MAX);
    player.AddProp("20000001", 5);
    EXPECT_EQ(player.GetPropCount("20000001"), INT32_MAX);
    // Removing INT32_MIN means adding 2147483648, one more than a 32-bit count can hold. Negating
    // the argument in 32 bits would overflow, so the result has to be clamped to INT32_MAX.
    player.RemoveProp("20000002", INT32_MIN);
    EXPECT_EQ(player.GetPropCount("20000002"), INT32_MAX);
}

struct CorruptCase {
    const char* key;
    const char* text;
};

class UnreadableStoredValue : public PlayerProgress,
                              public ::testing::WithParamInterface<CorruptCase> {};

// Each case stores one bad key and leaves the others absent, so all the defaults are expected
// whichever key is bad.
TEST_P(UnreadableStoredValue, LoadsAsTheDefaultAndKeepsTheTextUnderTheCorruptKey) {
    const CorruptCase c = GetParam();
    Prefs::SetString(c.key, c.text);
    Prefs::Save();
    // Starts before the model is first fetched, since the message is written while it loads.
    LogCapture log;
    PlayerModel& player = Model<PlayerModel>();
    EXPECT_EQ(player.Money(), 5);
    EXPECT_TRUE(player.GetProps().empty());
    EXPECT_EQ(player.GetWeapons(), (ItemCounts{{"30000001", 1}}));
    // Saved looks at what has been committed, so the copy must reach the store during loading,
    // before the player changes anything.
    EXPECT_EQ(Saved(std::string(c.key) + "_corrupt"), c.text);
    EXPECT_TRUE(
        log.Contains(std::string("[PlayerModel]: the stored ") + c.key + " is not readable"));

    player.AddMoney(1);  // the first change rewrites the key but not the copy
    Restart();
    EXPECT_EQ(Saved(std::string(c.key) + "_corrupt"), c.text);
}

// The money cases cover trailing letters, a quoted number, a value beyond 32 bits, and a negative
// value that does fit in 32 bits but is refused all the same. The prop cases are an object cut
// short and an array in place of an object.
INSTANTIATE_TEST_SUITE_P(Keys, UnreadableStoredValue,
                         ::testing::Values(CorruptCase{"Kovani_Money", "12x"},
                                           CorruptCase{"Kovani_Money", "\"120\""},
                                           CorruptCase{"Kovani_Money", "99999999999"},
                                           CorruptCase{"Kovani_Money", "-2147483648"},
                                           CorruptCase{"Kovani_Prop", "{\"20000001\":5"},
                                           CorruptCase{"Kovani_Prop", "[1,2]"},
                                           CorruptCase{"Kovani_Weapon", ""}));

TEST_F(PlayerProgress, OneCountThatDoesNotReadDropsOnlyItselfAndTheTextIsKept) {
    const char* props = R"({"20000001":5,"20000002":99999999999,"20000003":2,"20000004":"many"})";
    Prefs::SetString("Kovani_Prop", props);
    Prefs::SetString("Kovani_Weapon", R"({"30000001":1,"30000002":1.5})");
    LogCapture log;
    PlayerModel& player = Model<PlayerModel>();
    EXPECT_EQ(player.GetProps(), (ItemCounts{{"20000001", 5}, {"20000003", 2}}));
    EXPECT_EQ(player.GetWeapons(), (ItemCounts{{"30000001", 1}}));
    EXPECT_EQ(Saved("Kovani_Prop_corrupt"), props);
    EXPECT_EQ(Saved("Kovani_Weapon_corrupt"), R"({"30000001":1,"30000002":1.5})");
    EXPECT_TRUE(log.Contains("the stored Kovani_Prop holds counts that cannot be read"));
    player.AddProp("20000001", 1);  // the next save keeps what loaded, and the copy stays
    // 5 + 1 = 6. The two dropped entries disappear from the live key here, so from now on the copy
    // is the one place that still has them.
    EXPECT_EQ(Saved("Kovani_Prop"), std::optional<std::string>(R"({"20000001":6,"20000003":2})"));
    EXPECT_EQ(Saved("Kovani_Prop_corrupt"), props);
}

// The value fits in 32 bits, so it is the sign that rules it out. The entry beside it still loads.
TEST_F(PlayerProgress, ACountBelowZeroIsDroppedAndTheTextIsKept) {
    const char* props = R"({"20000001":-2147483648,"20000003":2})";
    Prefs::SetString("Kovani_Prop", props);
    PlayerModel& player = Model<PlayerModel>();
    EXPECT_EQ(player.GetProps(), (ItemCounts{{"20000003", 2}}));
    EXPECT_EQ(Saved("Kovani_Prop_corrupt"), props);
}

// The other tests store money as text. An integer entry is accepted as well and leaves no copy
// aside.
TEST_F(PlayerProgress, AMoneyValueStoredAsAnIntegerStillReads) {
    Prefs::SetInt("Kovani_Money", 42);
    EXPECT_EQ(Model<PlayerModel>().Money(), 42);
    EXPECT_FALSE(Saved("Kovani_Money_corrupt"));
}

TEST_F(PlayerProgress, ASaveTextOverTheSizeLimitIsKeptAsideUnread) {
    std::string huge = "{";
    // Builds well-formed JSON with distinct ids, so that length is the sole reason to refuse it.
    // Each entry adds 13 bytes, counting the opening brace with the first: with the limit of
    // 262144 named in the log, 20165 entries give 262145, and the closing brace makes 262146.
    for (int i = 0; huge.size() < MAX_SAVE_TEXT_BYTES; ++i)
        huge += (i ? ",\"" : "\"") + std::to_string(20000000 + i) + "\":1";
    huge += "}";
    Prefs::SetString("Kovani_Prop", huge);
    LogCapture log;
    EXPECT_TRUE(Model<PlayerModel>().GetProps().empty());
    EXPECT_EQ(Saved("Kovani_Prop_corrupt"), huge);
    EXPECT_TRUE(log.Contains("more than the 262144 any save holds"));
}

// ------------------------------------------------------------- Pickaxes the table backs

struct PickaxeCase {
    const char* name;
    std::optional<std::string> owned;    // stored "Kovani_Weapon", none: absent
    std::optional<std::string> current;  // stored "Kovani_Current_Weapon"
    // Expected entries in order, including those that stay with count 0.
    ItemCounts ownedAfter;
    const char* currentAfter;
    std::vector<const char*> keptAside;  // keys whose text must be kept under <key>_corrupt
};

// An id without a table row is dropped, and an entry at 0 stays but does not count as owned. If
// nothing owned is left, one 30000001 is added at the end. A pickaxe in hand that is unknown or
// not owned gives way to the first owned one in table order: with 30000004 stored before 30000002,
// the choice is 30000002.
const PickaxeCase PICKAXE_CASES[] = {
    {"AValidSaveStaysAsItIs",
     R"({"30000001":1,"30000003":1})",
     "30000003",
     {{"30000001", 1}, {"30000003", 1}},
     "30000003",
     {}},
    {"APropIdInHand",
     std::nullopt,
     "20000001",
     {{"30000001", 1}},
     "30000001",
     {"Kovani_Current_Weapon"}},
    {"AnIdNoRowHas",
     std::nullopt,
     "99999999",
     {{"30000001", 1}},
     "30000001",
     {"Kovani_Current_Weapon"}},
    {"AMegabyteOfText",
     std::nullopt,
     std::string(1 << 20, '3'),
     {{"30000001", 1}},
     "30000001",
     {"Kovani_Current_Weapon"}},
    {"APickaxeInHandThatIsNotOwned",
     std::nullopt,
     "30000004",
     {{"30000001", 1}},
     "30000001",
     {"Kovani_Current_Weapon"}},
    {"NoPickaxeOwnedAtAll", "{}", std::nullopt, {{"30000001", 1}}, "30000001", {"Kovani_Weapon"}},
    {"OnlyUnknownOrUsedUpPickaxes",
     R"({"20000001":3,"30000002":0})",
     "30000002",
     {{"30000002", 0}, {"30000001", 1}},
     "30000001",
     {"Kovani_Weapon", "Kovani_Current_Weapon"}},
    {"AnUnknownIdAmongKnownOnes",
     R"({"30000002":1,"77":1})",
     "30000002",
     {{"30000002", 1}},
     "30000002",
     {"Kovani_Weapon"}},
    {"TheFirstOwnedPickaxeInTableOrderWhenTheFirstIsNotOwned",
     R"({"30000004":1,"30000002":1})",
     "abc",
     {{"30000004", 1}, {"30000002", 1}},
     "30000002",
     {"Kovani_Current_Weapon"}},
};

class StoredPickaxes : public PlayerProgress, public ::testing::WithParamInterface<PickaxeCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, StoredPickaxes, ::testing::ValuesIn(PICKAXE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(StoredPickaxes, AreCheckedAgainstTheTableAndWhatIsOwned) {
    const PickaxeCase& c = GetParam();
    // An absent value leaves its key unset, which is a different case from a stored "{}".
    if (c.owned) Prefs::SetString("Kovani_Weapon", *c.owned);
    if (c.current) Prefs::SetString("Kovani_Current_Weapon", *c.current);
    PlayerModel& player = Model<PlayerModel>();
    EXPECT_EQ(player.GetWeapons(), c.ownedAfter);
    EXPECT_EQ(player.CurrentWeapon(), c.currentAfter);
    for (const char* key : {"Kovani_Weapon", "Kovani_Current_Weapon"}) {
        // Compared as strings, because comparing two const char* values would compare their
        // addresses.
        const bool kept = std::find_if(c.keptAside.begin(), c.keptAside.end(), [&](const char* k) {
                              return std::string(k) == key;
                          }) != c.keptAside.end();
        const std::optional<std::string>& stored =
            std::string(key) == "Kovani_Weapon" ? c.owned : c.current;
        // Works both ways: a listed key must have its exact text kept, and a key not listed must
        // have no copy at all.
        EXPECT_EQ(Saved(std::string(key) + "_corrupt"), kept ? stored : std::nullopt) << key;
    }
    // What the next change saves is the checked state, not the stored text.
    player.AddMoney(1);
    // Changing the money also writes the pickaxe key, because each change saves all four. That is
    // how a replaced choice reaches the store without SetCurrentWeapon being called.
    EXPECT_EQ(Saved("Kovani_Current_Weapon"), c.currentAfter);
}

}  // namespace
