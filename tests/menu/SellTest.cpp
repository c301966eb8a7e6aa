// The selling screen: entries by quality, greyed entries, selling a stack.
#include <limits>

#include "MenuFixture.h"
#include "menu/InventoryItemButton.h"
#include "menu/InventorySellView.h"
#include "menu/MainView.h"
#include "platform/ui/Image.h"

using Brindor::InventoryItemButton;

// Plays the selling screen through the menu and checks what a sale does to the money, the toast,
// the stored backpack and the entry that was tapped. A test opens the menu, puts its stock in,
// shows the screen and taps an entry found by goods name. OpenSelling joins opening and showing,
// for tests that add nothing to Bag() in between; the others call Open and ShowSelling themselves.
// The limit arithmetic is also checked by itself, by calling SellablePieces without the fixture.
class Selling : public MenuTest {
protected:
    void OpenSelling(int32_t money = 0) {
        Open(1, money);
        ShowSelling();
    }
    void ShowSelling() {
        Press("MainView/CampusBar/backpackBtn");
        AdvanceSeconds(0.6);
    }
    // Goes by goods name, not position, so tests don't depend on the order of entries; entries
    // without goodsData are passed over. With no match it fails the test and returns null, which a
    // caller has to check before use, as Sell does.
    static InventoryItemButton* Entry(const std::string& name) {
        for (auto* entry : FindAll<InventoryItemButton>(false))
            if (entry->goodsData && entry->goodsData->name == name) return entry;
        ADD_FAILURE() << "no entry " << name;
        return nullptr;
    }
    void Sell(const std::string& name) {
        InventoryItemButton* entry = Entry(name);
        // This leaves only the helper: the calling test goes on, with the failure recorded.
        ASSERT_NE(entry, nullptr);
        entry->GetComponent<Button>()->Press();
        Step();
    }
    // Both signs must hold, no taps taken and exactly the greyed alpha on the mask; one alone
    // doesn't count as greyed.
    static bool Greyed(InventoryItemButton* entry) {
        return !entry->GetComponent<Button>()->interactable() &&
               entry->mask->color.a == InventoryItemButton::GREYED_ALPHA;
    }
};

TEST_F(Selling, AStackSellsForCountTimesPriceAndItsEntryTurnsGrey) {
    Open(1, 100);
    Bag().AddItem(Goods("校徽"), 3, true);
    ShowSelling();
    InventoryItemButton* entry = Entry("校徽");
    EXPECT_EQ(entry->num->text, "3");
    EXPECT_FALSE(Greyed(entry));
    const int32_t price = Goods("校徽")->price;
    Sell("校徽");
    EXPECT_EQ(Money(), 100 + 3 * price);
    EXPECT_EQ(Toast(), "出售成功获得:" + std::to_string(3 * price));
    // The pointer was fetched before the sale, so this shows that the same entry object was
    // updated in place.
    EXPECT_TRUE(Greyed(entry));
    EXPECT_EQ(entry->num->text, std::to_string(Goods("校徽")->num));  // the table's count
    EXPECT_EQ(Prefs::GetString("Player_Backpack"), R"({"items":[]})");
    EXPECT_EQ(TextAt("MainView/MoneyBar/moneyText"), Brindor::MainView::MoneyText(Money()));
}

TEST_F(Selling, GoodsNotHeldShowZeroAndCannotBeTapped) {
    OpenSelling();
    for (auto* entry : FindAll<InventoryItemButton>(false)) {
        EXPECT_EQ(entry->num->text, "0") << entry->goodsData->name;
        EXPECT_TRUE(Greyed(entry)) << entry->goodsData->name;
    }
    // One entry per row of the goods table, held or not.
    EXPECT_EQ(FindAll<InventoryItemButton>(false).size(), Table().goodsDatas.size());
    EXPECT_EQ(States().back(), 5);
}

TEST_F(Selling, OpeningSeveralTimesStillSellsOnce) {
    Open(1, 0);
    Bag().AddItem(Goods("铅笔"), 2, true);
    for (int i = 0; i < 3; ++i) {
        ShowSelling();
        Press("inventorySellView/Panel/closeBtn");
        AdvanceSeconds(0.6);
    }
    // The fourth opening: entries added again on each opening would push the count past the
    // table's size.
    ShowSelling();
    EXPECT_EQ(FindAll<InventoryItemButton>(false).size(), Table().goodsDatas.size());
    Sell("铅笔");
    EXPECT_EQ(Money(), 2 * Goods("铅笔")->price);
}

TEST_F(Selling, GoodsLoadedFromASaveSellByName) {
    // Stored before the menu opens, so that the backpack starts from it.
    Prefs::SetString("Player_Backpack",
                     R"({"items":[{"itemID":"镇校之宝","isWeapon":false,"count":2},)"
                     R"({"itemID":"弹弓","isWeapon":true,"count":1}]})");
    OpenSelling();
    Sell("镇校之宝");
    EXPECT_EQ(Money(), 2 * Goods("镇校之宝")->price);
    EXPECT_EQ(Prefs::GetString("Player_Backpack"),
              R"({"items":[{"itemID":"弹弓","isWeapon":true,"count":1}]})");
}

TEST_F(Selling, NearTheMoneyLimitOnlyThePiecesThatFitAreSoldAndTheRestKept) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    const int32_t price = Goods("镇校之宝")->price;
    // The room is 5 * price + 1, so five pieces leave the money 1 short of the limit.
    Open(1, MAX - 5 * price - 1);  // room for five pieces
    Bag().AddItem(Goods("镇校之宝"), MAX, true);
    ShowSelling();
    Sell("镇校之宝");
    EXPECT_EQ(Money(), MAX - 1);
    EXPECT_EQ(Toast(), "出售成功获得:" + std::to_string(5 * price));
    EXPECT_EQ(Prefs::GetString("Player_Backpack"),
              R"({"items":[{"itemID":"镇校之宝","isWeapon":false,"count":)" +
                  std::to_string(MAX - 5) + "}]}");

    Sell("镇校之宝");  // not one more piece fits: nothing is sold
    EXPECT_EQ(Money(), MAX - 1);
    EXPECT_EQ(Toast(), "金钱已达上限");
    EXPECT_EQ(Bag().backpack.front()->count, MAX - 5);
}

TEST(SellablePieces, StopWhereTheNextPieceWouldPassTheLimit) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t count, price, money, sold;
    };
    // The room left is MAX - money: 2147483647 - 2147483000 = 647 pieces at price 1, and 250 / 100
    // gives 2 whole pieces. A price of 0 takes no room, so all 3 go even at the limit.
    for (const Case& c :
         {Case{MAX, 1, 2147483000, 647}, Case{3, 100, 0, 3}, Case{3, 100, MAX - 250, 2},
          Case{3, 100, MAX, 0}, Case{3, 0, MAX, 3}, Case{0, 100, 0, 0}, Case{MAX, MAX, 0, 1}}) {
        EXPECT_EQ(Brindor::InventorySellView::SellablePieces(c.count, c.price, c.money), c.sold)
            << c.count << " x " << c.price << " with " << c.money;
    }
}

TEST_F(Selling, EachColumnHoldsItsQualityInNameOrder) {
    OpenSelling();
    Transform& column = At("inventorySellView/Panel/totalParent/colourfulParentColumn/List/"
                           "colourfulParentScroll/Viewport/colourfulParent")
                            .transform();
    std::vector<std::string> names;
    for (int i = 0; i < column.childCount(); ++i) {
        auto* entry = column.GetChild(i).gameObject().GetComponent<InventoryItemButton>();
        EXPECT_EQ(entry->goodsData->goodsQuality, Brindor::GoodsQuality::Colourful);
        names.push_back(entry->goodsData->name);
    }
    // A list of one name would count as sorted whatever the screen did.
    EXPECT_GE(names.size(), 2u);
    // std::string compares byte by byte, so the order asked for is not a dictionary's.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}
