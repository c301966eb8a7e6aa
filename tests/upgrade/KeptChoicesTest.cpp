// What the crafting game keeps between visits and runs besides the backpack: the weapon in
// hand (back to the wooden pickaxe, logged once, when the backpack no longer holds it) and
// the auto-attack switch.
#include <gtest/gtest.h>

#include <string>

#include "UpgradeSceneSupport.h"
#include "upgrade/BackpackItemOptionUI.h"
#include "upgrade/BackpackSlotUI.h"
#include "upgrade/BackpackUI.h"
#include "upgrade/BackpackView.h"
#include "upgrade/GroundStacks.h"
#include "upgrade/HUDView.h"
#include "upgrade/KeptChoices.h"

namespace {

using namespace WeaponUpgrade;

// These tests treat each LoadGame call as a new visit or run. What should survive is either
// written straight into the preferences first or produced by pressing the game's own controls, and
// is then read back from the weapon in hand, the backpack, the slots and the HUD. Preferences are
// also checked before the next load, which shows that a choice is saved when it is made.
class UpgradeKept : public UpgradeSceneTest {
protected:
    static std::string Equipped() { return NameText(HeldWeapon().weaponData->name); }
    // Looks the slot up afresh on each call, so it can be used again after LoadGame. The index is
    // not checked and must name an existing slot.
    static BackpackSlotUI& QuickSlot(int i) {
        return *UIManager::Instance()->backpackUI->itemSlots[i];
    }
    static std::string AutoCaption() { return TextAt("HUDView/autoAttackBtn/Text"); }
};

TEST_F(UpgradeKept, TheEquippedWeaponComesBackOnTheNextVisit) {
    LoadGame();
    Bag().AddWeapon(*GoodsDataManager::Instance().GetWeaponDataByName("铁镐"), 1, true);
    Bag().AddWeapon(*GoodsDataManager::Instance().GetWeaponDataByName("石镐"), 1, true);
    // Picks the second entry, so a restore that merely took the first weapon would fail.
    QuickSlot(1).gameObject().GetComponent<Button>()->Press();
    EXPECT_EQ(::Prefs::GetString(EQUIPPED_KEY), "石镐");
    LoadGame();
    EXPECT_EQ(Equipped(), "石镐");
    // Compares pointers: a copy with the same name would pass the line above but fail here.
    EXPECT_EQ(HeldWeapon().weaponData, Bag().backpack[1].weaponData) << "the entry's own record";
    EXPECT_TRUE(QuickSlot(1).outline->activeSelf());
    EXPECT_FALSE(QuickSlot(0).outline->activeSelf());
    QuickSlot(1).gameObject().GetComponent<Button>()->Press();  // put away
    EXPECT_EQ(::Prefs::GetString(EQUIPPED_KEY), "木镐");
    LoadGame();
    EXPECT_EQ(Equipped(), "木镐");
}

TEST_F(UpgradeKept, AfterARestartTheSavedWeaponIsInHand) {
    ::Prefs::SetString(BackpackManager::SAVE_KEY,
                       R"({"items":[{"itemID":"下界镐","isWeapon":true,"count":2}]})");
    ::Prefs::SetString(EQUIPPED_KEY, "下界镐");
    LoadGame();
    EXPECT_EQ(Equipped(), "下界镐");
    EXPECT_TRUE(QuickSlot(0).outline->activeSelf());
    EXPECT_EQ(HeldWeapon().weaponData, Bag().backpack[0].weaponData);
}

TEST_F(UpgradeKept, AKeptWeaponNoLongerHeldLeavesTheWoodenPickaxeLoggedOnce) {
    ::Prefs::SetString(EQUIPPED_KEY, "钻石镐");
    LogCapture log;
    LoadGame();
    EXPECT_EQ(Equipped(), "木镐");
    EXPECT_EQ(log.Count("钻石镐 is no longer in the backpack"), 1);
    // The fallback overwrites the stored name, which is why the second load has nothing to log.
    EXPECT_EQ(::Prefs::GetString(EQUIPPED_KEY), "木镐");
    LoadGame();
    EXPECT_EQ(log.Count("is no longer in the backpack"), 1) << "not again on the next visit";
}

TEST_F(UpgradeKept, AutoAttackStaysAsTheBackLeftIt) {
    LoadGame();
    EXPECT_FALSE(Player().autoAttack);
    Click("HUDView/autoAttackBtn");
    EXPECT_EQ(::Prefs::GetInt(AUTO_ATTACK_KEY), 1);
    LoadGame();
    EXPECT_TRUE(Player().autoAttack);
    EXPECT_EQ(AutoCaption(), HUDView::AUTO_ON);
    Click("HUDView/autoAttackBtn");
    EXPECT_EQ(::Prefs::GetInt(AUTO_ATTACK_KEY), 0);
    LoadGame();
    EXPECT_FALSE(Player().autoAttack);
    EXPECT_EQ(AutoCaption(), HUDView::AUTO_OFF);
}

TEST_F(UpgradeKept, StacksOnTheGroundWhenTheLastRunEndedComeBackIntoTheBackpack) {
    ::Prefs::SetString(BackpackManager::SAVE_KEY,
                       R"({"items":[{"itemID":"银锭","isWeapon":false,"count":2}]})");
    ::Prefs::SetString(GROUND_KEY, R"({"items":[{"itemID":"银锭","isWeapon":false,"count":3},)"
                                   R"({"itemID":"铁镐","isWeapon":true,"count":1}]})");
    ::Prefs::SetString(EQUIPPED_KEY, "铁镐");  // it was in hand when it was dropped
    LogCapture log;
    LoadGame();
    ASSERT_EQ(Bag().backpack.size(), 2u);
    // The 3 from the ground join the saved 2 in one entry, while 铁镐 has none to join and becomes
    // the second.
    EXPECT_EQ(Bag().backpack[0].count, 5);
    EXPECT_EQ(Bag().backpack[1].Name(), "铁镐");
    // If the key stayed, the next load would add the same stacks again.
    EXPECT_FALSE(::Prefs::HasKey(GROUND_KEY));
    EXPECT_EQ(log.Count("left on the ground when the last run ended went back"), 2);
    EXPECT_NE(::Prefs::GetString(BackpackManager::SAVE_KEY).find("铁镐"), std::string::npos);
    // 铁镐 was saved only in the ground list, so the stacks must return before the kept weapon is
    // looked up, or 木镐 would replace it.
    EXPECT_EQ(Equipped(), "铁镐");
}

TEST_F(UpgradeKept, ADroppedStackIsListedOnTheGroundUntilItIsPickedUp) {
    LoadGame();
    Bag().AddItem(*GoodsDataManager::Instance().GetGoodsDataByName("红物质"), 5, true);
    BackpackItemOptionUI& panel = *UIManager::Instance()->backpackView->backpackItemOptionUI;
    panel.Show(&Bag().backpack[0]);
    panel.Discard();
    // Discarding saves both lists at once, so the stack of 5 is in exactly one of them if the run
    // ends here.
    EXPECT_EQ(::Prefs::GetString(GROUND_KEY),
              R"({"items":[{"itemID":"红物质","isWeapon":false,"count":5}]})");
    EXPECT_EQ(::Prefs::GetString(BackpackManager::SAVE_KEY), R"({"items":[]})");
    // A pickup cannot be taken for its first seven seconds, hence 7.3.
    AdvanceSeconds(7.3);  // the player stands on it: picked up
    ASSERT_EQ(Bag().backpack.size(), 1u);
    EXPECT_FALSE(::Prefs::HasKey(GROUND_KEY));
}

}  // namespace
