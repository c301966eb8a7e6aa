// Selling, buying and adding through commands: their events, logs and money arithmetic.
#include <gtest/gtest.h>

#include "MiningTestSupport.h"
#include "mining/container/PlayerCommands.h"
#include "mining/model/PlayerModel.h"
#include "mining/model/WeaponModel.h"

using namespace KovaniWorld;

namespace {

// Builds on the first-run state that MiningTest leaves: an empty store, 5 money and one 30000001
// pickaxe. The sums below start from that 5. Player() fetches the model from the container on each
// call, so no reference is kept between steps.
class InventoryCommands : public MiningTest {
protected:
    /// Props 20000001 at 10 and 20000002 at 50, over the shipped data.
    void UseTwoPropTable() {
        // A test must call this before it first touches App() or Player(), because the container
        // reads its tables when it loads.
        _scratch.Write("KovaniWorld/Csv/Prop.csv",
                       "Uuid,PropName,PropIcon,SellPrice,Description\n"
                       "20000001,铜币石,A,10,便宜\n"
                       "20000002,银币石,B,50,贵一些\n");
        // The scratch root goes ahead of the shipped folder so that this two-row Prop.csv is the
        // one read, while the weapon table still comes from the shipped data.
        UseRoots({_scratch.Root(), TRIO_DATA_DIR});
    }
    PlayerModel& Player() { return Model<PlayerModel>(); }

    ScratchData _scratch;
};

TEST_F(InventoryCommands, AddAndRemoveLogTheirIdAndCount) {
    App();  // loading writes its own lines
    LogCapture log;
    // The capture starts after loading, so the list compared below holds exactly one line for each
    // command, in sending order.
    App().SendCommand(AddPropCommand("20000005", 2));
    App().SendCommand(RemovePropCommand("20000005", 1));
    App().SendCommand(AddMoneyCommand(7));
    App().SendCommand(RemoveMoneyCommand(3));
    EXPECT_EQ(Player().GetPropCount("20000005"), 1);
    // The start money counts too: 5 + 7 - 3 = 9.
    EXPECT_EQ(Player().Money(), 9);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "[AddPropCommand]: 20000005 2", "[RemovePropCommand]: 20000005 1",
                               "[AddMoneyCommand]: 7", "[RemoveMoneyCommand]: 3"}));
}

// The sale is 3 x 10 + 0 x 50 = 30, which takes the money from 5 to 35. Sold entries stay in the
// list at count 0 instead of being erased, and the entry that already held 0 is still removed and
// announced.
TEST_F(InventoryCommands, SellingEverythingEmptiesEachEntryAndPaysOnce) {
    UseTwoPropTable();
    Player().AddProp("20000001", 3);
    Player().AddProp("20000002", 0);
    // The recorders start after the two AddProp calls, so they count events from the sale alone.
    EventRecorder<PropCountChangedEvent> counts(App());
    EventRecorder<PlayerModelChangedEvent> money(App());
    LogCapture log;

    App().SendCommand(SellAllPropCommand());

    EXPECT_EQ(Player().Money(), 35);
    EXPECT_EQ(Player().GetProps(), (ItemCounts{{"20000001", 0}, {"20000002", 0}}));
    EXPECT_EQ(counts.events.size(), 2u);
    EXPECT_EQ(money.events.size(), 1u);
    // The order matters here: the props go first, one command for each entry, and the money
    // arrives last as a single sum.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[RemovePropCommand]: 20000001 3",
                                                     "[RemovePropCommand]: 20000002 0",
                                                     "[AddMoneyCommand]: 30"}));
}

// With nothing to sell the command still sends AddMoneyCommand with 0, so listeners hear one money
// event although the total stays at 5.
TEST_F(InventoryCommands, SellingWithNoPropsStillAnnouncesTheMoney) {
    EventRecorder<PlayerModelChangedEvent> money(App());
    LogCapture log;
    App().SendCommand(SellAllPropCommand());
    EXPECT_EQ(Player().Money(), 5);
    EXPECT_EQ(money.events.size(), 1u);
    EXPECT_TRUE(log.Contains("[AddMoneyCommand]: 0"));
}

TEST_F(InventoryCommands, AHugeSaleSaturatesTheTotalAndTheMoney) {
    UseTwoPropTable();
    // 50 x 2147483647 is 107374182350. This entry comes first, so the 10000 for the other prop is
    // added to a total that is already past the 32-bit limit, and the 5 money in hand must not
    // push the clamped sum over either.
    Player().AddProp("20000002", INT32_MAX);  // 50 each would wrap a 32-bit total
    Player().AddProp("20000001", 1000);
    App().SendCommand(SellAllPropCommand());
    EXPECT_EQ(Player().Money(), INT32_MAX);
}

// A prop without a table row has no price, so the sale logs it, leaves its count alone and carries
// on. The unknown prop is added first to show that the known one after it is still sold.
TEST_F(InventoryCommands, APropTheTableDoesNotKnowIsKeptWhenSelling) {
    Player().AddProp("29999999", 4);
    Player().AddProp("20000001", 2);
    LogCapture log;
    App().SendCommand(SellAllPropCommand());
    EXPECT_EQ(Player().GetPropCount("29999999"), 4);
    EXPECT_EQ(Player().GetPropCount("20000001"), 0);
    EXPECT_TRUE(log.Contains("[SellAllPropCommand]: Can't find 「29999999」 prop"));
}

// The balance before the purchase, and whether the purchase should go through.
struct BuyCase {
    int32_t money;
    bool buys;
};

class BuyingAPickaxe : public InventoryCommands, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyingAPickaxe, NeedsAtLeastThePriceAndOtherwiseChangesNothing) {
    const WeaponInfo stone = *Model<WeaponModel>().GetWeaponInfoFromUuid("30000002");
    // Tops the balance up by the difference, so it lands exactly on the case's value: for 100 that
    // is 100 - 5 = 95. It runs before the recorders exist, so their lists hold what the purchase
    // itself sends.
    Player().AddMoney(GetParam().money - Player().Money());
    EventRecorder<NotEnoughMoneyEvent> refused(App());
    EventRecorder<WeaponCountChangedEvent> added(App());
    LogCapture log;

    App().SendCommand(UnlockWeaponCommandWithMoney(stone));

    if (GetParam().buys) {
        // A balance equal to the price is enough: 100 leaves 0 and 250 leaves 150, while 99 is
        // refused.
        EXPECT_EQ(Player().Money(), GetParam().money - stone.PurchasePrice);
        EXPECT_EQ(Player().GetWeaponCount("30000002"), 1);
        // ASSERT stops the test here if no event came, because the next line indexes the first
        // one.
        ASSERT_EQ(added.events.size(), 1u);
        EXPECT_EQ(added.events[0].WeaponUuid, "30000002");
        EXPECT_TRUE(refused.events.empty());
    } else {
        EXPECT_EQ(Player().Money(), GetParam().money);
        EXPECT_FALSE(Player().HasWeapon("30000002"));
        EXPECT_EQ(refused.events.size(), 1u);
        EXPECT_TRUE(added.events.empty());
        EXPECT_TRUE(log.Contains("[UnlockWeaponCommandWithMoney]: Money is less"));
    }
}

// The stone pickaxe costs 100.
INSTANTIATE_TEST_SUITE_P(Prices, BuyingAPickaxe,
                         ::testing::Values(BuyCase{100, true}, BuyCase{99, false},
                                           BuyCase{250, true}));

TEST_F(InventoryCommands, AddingAPickaxeTheTableLacksLogsAndChangesNothing) {
    LogCapture log;
    App().SendCommand(AddWeaponCommand("39999999"));
    App().SendCommand(AddWeaponCommand("30000004"));
    // The known pickaxe is added behind the starting one, and the unknown id leaves no entry, not
    // even one at zero.
    EXPECT_EQ(Player().GetWeapons(), (ItemCounts{{"30000001", 1}, {"30000004", 1}}));
    EXPECT_TRUE(log.Contains("[AddWeaponCommand]: Can't find 「39999999」 weapon"));
}

TEST_F(InventoryCommands, ChoosingAPickaxeAnnouncesItAndSavesIt) {
    EventRecorder<PlayerWeaponChangedEvent> changed(App());
    // The model's setter announces and saves the id without asking for ownership: the player holds
    // just 30000001 here. Ownership is checked when a save is loaded.
    Player().SetCurrentWeapon("30000004");
    EXPECT_EQ(changed.events.size(), 1u);
    EXPECT_EQ(Saved("Kovani_Current_Weapon"), "30000004");
}

// ---- Selling a pickaxe back ----------------------------------------------------------------

struct SellCase {
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores, as
    // googletest requires.
    const char* name;
    const char* uuid;    // the pickaxe offered back
    const char* inHand;  // the pickaxe in hand
    bool sold;
    const char* logLine;  // what the refusal or the sale logs
};

class SellingAPickaxe : public InventoryCommands, public ::testing::WithParamInterface<SellCase> {};

TEST_P(SellingAPickaxe, PaysItsSellingPriceUnlessItIsInHandOrNotOwned) {
    const SellCase& c = GetParam();
    Player().AddWeapon("30000004", 1);  // the iron pickaxe sells for 500
    Player().SetCurrentWeapon(c.inHand);
    const int32_t before = Player().Money();
    // Taken before the command so that a refusal can be compared with it. For a pickaxe that is
    // not owned it is 0.
    const int32_t count = Player().GetWeaponCount(c.uuid);
    LogCapture log;

    // The command is a named object because its sold() result is read after sending.
    SellWeaponCommand command(c.uuid);
    App().SendCommand(command);

    EXPECT_EQ(command.sold(), c.sold);
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    if (c.sold) {
        // The 500 is the selling price of 30000004, the one pickaxe that a case here sells. A
        // further successful case with another pickaxe would need its own price.
        EXPECT_EQ(Player().Money(), before + 500);
        EXPECT_FALSE(Player().HasWeapon(c.uuid));
        EXPECT_EQ(Saved("Kovani_Money"), std::to_string(before + 500));
        // The sold pickaxe stays in the save with count 0, and HasWeapon treats that count as not
        // owned.
        EXPECT_EQ(Saved("Kovani_Weapon"), R"({"30000001":1,"30000004":0})");
    } else {
        EXPECT_EQ(Player().Money(), before);
        EXPECT_EQ(Player().GetWeaponCount(c.uuid), count);
    }
    EXPECT_EQ(Player().CurrentWeapon(), c.inHand);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SellingAPickaxe,
    ::testing::Values(SellCase{"OwnedAndNotInHand", "30000004", "30000001", true,
                               "[SellWeaponCommand]: 30000004 500"},
                      SellCase{"InHand", "30000004", "30000004", false,
                               "[SellWeaponCommand]: 「30000004」 is in hand and cannot be sold"},
                      SellCase{"NotOwned", "30000003", "30000001", false,
                               "[SellWeaponCommand]: 「30000003」 is not owned"},
                      SellCase{"NotInTheTable", "39999999", "30000001", false,
                               "[SellWeaponCommand]: Can't find 「39999999」 weapon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryCommands, ASoldPickaxeCanBeBoughtAgainAtItsFullPrice) {
    Player().AddWeapon("30000002", 1);
    App().SendCommand(SellWeaponCommand("30000002"));
    // The stone pickaxe sells for 50, half of its price of 100. The balance then runs 55 + 100 =
    // 155, and 155 - 100 = 55 after buying it back.
    EXPECT_EQ(Player().Money(), 5 + 50);
    Player().AddMoney(100);
    App().SendCommand(
        UnlockWeaponCommandWithMoney(*Model<WeaponModel>().GetWeaponInfoFromUuid("30000002")));
    EXPECT_EQ(Player().Money(), 55);
    // The entry left at 0 by the sale does not block the purchase and goes back up to 1.
    EXPECT_EQ(Player().GetWeaponCount("30000002"), 1);
}

}  // namespace
