// The black market: columns in order, and a purchase's checks, toasts and money.
#include "MenuFixture.h"
#include "menu/WeaponSlotUI.h"

using Brindor::WeaponSlotUI;

// Drives the shop screen of the real menu scene through button presses and reads the outcome back
// from the live backpack, the money, the toast and the stored prefs. A test first calls OpenShop,
// which stores the money before the scene loads, and then Buy, which finds a weapon's entry by
// name and presses it. Entries exist only once the scene is open, so that order matters.
class BlackMarket : public MenuTest {
protected:
    /// Opens the shop with `money` and answers the entry of the weapon named `name`.
    void OpenShop(int32_t money) {
        Open(1, money);
        Press("MainView/CampusBar/blackMarketBtn");
        AdvanceSeconds(0.6);
    }
    static WeaponSlotUI* Entry(const std::string& name) {
        for (WeaponSlotUI* slot : FindAll<WeaponSlotUI>(false))
            if (slot->weaponData && slot->weaponData->name == name) return slot;
        // Records a failure without stopping the test and returns null, so a caller has to check
        // the result before using it.
        ADD_FAILURE() << "no entry " << name;
        return nullptr;
    }
    void Buy(const std::string& name) {
        WeaponSlotUI* entry = Entry(name);
        // A fatal assertion leaves only this helper; the calling test goes on with its own checks.
        ASSERT_NE(entry, nullptr);
        entry->GetComponent<Button>()->Press();
        Step();
    }
};

TEST_F(BlackMarket, MoneyEqualToThePriceBuysTheWeaponAndLeavesNothing) {
    const int32_t price = Weapon("弹弓")->price;
    OpenShop(price);
    Buy("弹弓");
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 0);
    EXPECT_EQ(Toast(), "成功购买武器: 弹弓");
    ASSERT_EQ(Bag().backpack.size(), 1u);
    EXPECT_EQ(Bag().backpack[0]->Name(), "弹弓");
    // The stored JSON is compared as a whole string, so a change in key order or spacing fails
    // here too.
    EXPECT_EQ(Prefs::GetString("Player_Backpack"),
              R"({"items":[{"itemID":"弹弓","isWeapon":true,"count":1}]})");
    for (const char* text :
         {"MainView/MoneyBar/moneyText", "blackMarkeView/Panel/MoneyBar/moneyText",
          "inventorySellView/Panel/MoneyBar/moneyText"})
        EXPECT_EQ(TextAt(text), "0.00万") << text;
}

TEST_F(BlackMarket, OneBelowThePriceBuysNothing) {
    const int32_t price = Weapon("弹弓")->price;
    OpenShop(price - 1);
    Buy("弹弓");
    EXPECT_EQ(Toast(), "金钱不足，无法购买!");
    EXPECT_EQ(Money(), price - 1);
    EXPECT_TRUE(Bag().backpack.empty());
    // A missing key shows that the refused purchase didn't even write an empty backpack.
    EXPECT_FALSE(Prefs::HasKey("Player_Backpack"));
}

// Both refusals apply here, with no money and no space, so the toast reveals which check comes
// first.
TEST_F(BlackMarket, TooLittleMoneyIsToldBeforeAFullBackpackIs) {
    OpenShop(0);
    FillBackpack();
    Buy("弹弓");
    EXPECT_EQ(Toast(), "金钱不足，无法购买!");
}

TEST_F(BlackMarket, AFullBackpackRefusesAndItsToastStaysOnScreen) {
    OpenShop(100000);
    FillBackpack();
    Buy("弹弓");
    EXPECT_EQ(Toast(), "背包已满，无法购买!");
    AdvanceSeconds(1.0);  // the backpack's own toast never comes back over it
    EXPECT_EQ(Toast(), "背包已满，无法购买!");
    EXPECT_EQ(Money(), 100000);
    EXPECT_EQ(TextAt("blackMarkeView/Panel/MoneyBar/moneyText"), "10.00万");
}

TEST_F(BlackMarket, ColumnsHoldTheirQualityInNameOrder) {
    OpenShop(0);
    const std::pair<const char*, Brindor::GoodsQuality> columns[] = {
        {"normalParent", Brindor::GoodsQuality::Normal},
        {"purpleParent", Brindor::GoodsQuality::Purple},
        {"goldParent", Brindor::GoodsQuality::Gold},
        {"redParent", Brindor::GoodsQuality::Red},
        {"colourfulParent", Brindor::GoodsQuality::Colourful}};
    // Sums the entries over the five columns; the total must equal the weapon table's size, so a
    // weapon left out of its column shows up.
    size_t listed = 0;
    for (const auto& [name, quality] : columns) {
        Transform& column = At(std::string("blackMarkeView/Panel/contentParent/") + name +
                               "Column/List/" + name + "Scroll/Viewport/" + name)
                                .transform();
        std::vector<std::string> names;
        for (int i = 0; i < column.childCount(); ++i) {
            auto* slot = column.GetChild(i).gameObject().GetComponent<WeaponSlotUI>();
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->weaponData->quality, quality) << slot->weaponData->name;
            names.push_back(slot->weaponData->name);
        }
        // std::string compares bytes, so the expected order is that of the UTF-8 encoding, not of
        // pronunciation. Equal neighbours would pass.
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << name;
        // An empty list counts as sorted, so emptiness needs its own check.
        EXPECT_FALSE(names.empty()) << name;
        listed += names.size();
    }
    EXPECT_EQ(listed, Table().weaponDatas.size());
    // Both paths lead to the same slot: its name text selects the weapon data whose damage its
    // damage text must show. The test therefore needn't know which weapon is listed there.
    EXPECT_EQ(
        TextAt("blackMarkeView/Panel/contentParent/normalParentColumn/List/normalParentScroll/"
               "Viewport/"
               "normalParent/WeaponSlot(Clone)/damageText"),
        "伤害：" +
            std::to_string(
                Entry(TextAt("blackMarkeView/Panel/contentParent/normalParentColumn/List/"
                             "normalParentScroll/Viewport/normalParent/WeaponSlot(Clone)/nameText"))
                    ->weaponData->damage));
}

TEST_F(BlackMarket, OpeningSendsStateSixAndClosingHidesIt) {
    OpenShop(0);
    EXPECT_EQ(States().back(), 6);
    Press("blackMarkeView/Panel/closeBtn");
    AdvanceSeconds(0.6);
    EXPECT_FALSE(At("blackMarkeView").activeSelf());
}
