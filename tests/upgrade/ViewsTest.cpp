// The weapon-upgrade views: the quick bar's equip and unequip with its highlights, the hit
// shape of every equipped weapon, the backpack panel and its item panel (equip, discard),
// the store's option buttons and marks, the HUD's texts, auto attack and the rewarded video.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UpgradeSceneSupport.h"
#include "platform/engine/Sprite.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/DamagedData.h"
#include "shell/ShellObjects.h"
#include "upgrade/BackpackItemOptionUI.h"
#include "upgrade/BackpackSlotUI.h"
#include "upgrade/BackpackUI.h"
#include "upgrade/BackpackView.h"
#include "upgrade/ItemPickup.h"
#include "upgrade/StageData.h"
#include "upgrade/StoreCard.h"
#include "upgrade/StoreView.h"
#include "upgrade/WeaponCraftingManager.h"

namespace {

using namespace WeaponUpgrade;

class UpgradeViews : public UpgradeSceneTest {
protected:
    void SetUp() override {
        UpgradeSceneTest::SetUp();
        LoadGame();
    }
    static void AddWeapon(const char* name, int32_t count = 1) {
        Bag().AddWeapon(*GoodsDataManager::Instance().GetWeaponDataByName(name), count, true);
    }
    static void AddMaterial(const char* name, int32_t count) {
        Bag().AddItem(*GoodsDataManager::Instance().GetGoodsDataByName(name), count, true);
    }
    static BackpackUI& QuickBar() { return *UIManager::Instance()->backpackUI; }
    static BackpackSlotUI& QuickSlot(int i) { return *QuickBar().itemSlots[i]; }
    static BackpackView& Panel() { return *UIManager::Instance()->backpackView; }
    static BackpackItemOptionUI& ItemPanel() { return *Panel().backpackItemOptionUI; }
    static void Tap(BackpackSlotUI& slot) { slot.gameObject().GetComponent<Button>()->Press(); }
    static int Highlighted(const std::vector<Ref<BackpackSlotUI>>& slots) {
        int n = 0;
        for (const auto& slot : slots)
            n += slot->outline && slot->outline->activeSelf() ? 1 : 0;
        return n;
    }
    static std::string Equipped() { return NameText(HeldWeapon().weaponData->name); }
    /// A key pressed and let go, then the time a panel takes to slide.
    void PressKey(const char* key) {
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
        AdvanceSeconds(0.6);
    }
    /// The paths of the weapon's hit shape now.
    static std::vector<std::vector<Vector2>> HitShape() {
        auto& blade = *HeldWeapon().gameObject().GetComponent<PolygonCollider2D>();
        std::vector<std::vector<Vector2>> paths;
        for (int i = 0; i < blade.pathCount(); ++i)
            paths.push_back(blade.GetPath(i));
        return paths;
    }
    static int ActivePickups() {
        int n = 0;
        for (ItemPickup* pickup : FindAll<ItemPickup>(false))
            n += pickup->IsAvailable() ? 1 : 0;
        return n;
    }
    /// The option buttons of the store, in list order.
    static std::vector<StoreOptionButton*> Options() {
        std::vector<StoreOptionButton*> out;
        Transform& list = *UIManager::Instance()->storeView->buttonParent;
        for (int i = 0; i < list.childCount(); ++i)
            out.push_back(list.GetChild(i).gameObject().GetComponent<StoreOptionButton>());
        return out;
    }
};

TEST_F(UpgradeViews, TheShoulderButtonsAndQAndEStepRoundTheQuickBarsWeapons) {
    AddWeapon("石镐");
    AddMaterial("银锭", 2);
    AddWeapon("铁镐");
    auto press = [this](const char* key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        Step();
    };
    press("pad rightshoulder");
    EXPECT_EQ(Equipped(), "石镐");
    press("e");
    EXPECT_EQ(Equipped(), "铁镐") << "the material between is skipped";
    press("pad rightshoulder");
    EXPECT_EQ(Equipped(), "石镐") << "round the bar";
    press("q");
    EXPECT_EQ(Equipped(), "铁镐");
}

TEST_F(UpgradeViews, QuickBarTapEquipsTapAgainPutsAwayAndAgainEquips) {
    AddWeapon("石镐");
    // Adding a weapon doesn't equip it. The wooden pickaxe is held without any backpack entry and
    // is what unequipping falls back to.
    EXPECT_EQ(Equipped(), "木镐");
    Tap(QuickSlot(0));
    EXPECT_EQ(Equipped(), "石镐");
    EXPECT_EQ(HeldWeapon().weaponData, Bag().backpack[0].weaponData);  // the entry's own record
    EXPECT_TRUE(QuickSlot(0).outline->activeSelf());
    // A tap on the slot of the equipped weapon puts it away, so three taps end equipped again.
    Tap(QuickSlot(0));
    EXPECT_EQ(Equipped(), "木镐");
    EXPECT_FALSE(QuickSlot(0).outline->activeSelf());
    Tap(QuickSlot(0));
    EXPECT_EQ(Equipped(), "石镐");
    EXPECT_EQ(Highlighted(QuickBar().itemSlots), 1);
}

TEST_F(UpgradeViews, TheQuickBarScrollsASlotAWheelNotchAndCuesWhatLiesBeyond) {
    const char* weapons[] = {"石镐",     "铁镐",     "金镐", "钻石镐",   "下界镐",
                             "终极铁拳", "终极战斧", "重锤", "终极重锤", "红物质剑"};
    BackpackUI& bar = QuickBar();
    Step();
    EXPECT_FALSE(bar.moreLeftCue->activeSelf());
    EXPECT_FALSE(bar.moreRightCue->activeSelf()) << "an empty bar has nothing beyond";
    for (const char* name : weapons)
        AddWeapon(name);
    Step();
    EXPECT_FALSE(bar.moreLeftCue->activeSelf());
    EXPECT_TRUE(bar.moreRightCue->activeSelf()) << "10 entries, 8 shown";
    RectTransform& content = *UI::RectOf(bar.itemParent->gameObject());
    const float start = content.anchoredPosition().x;
    Input::QueuePointer(0, PointerPhase::Move, 920, 90);  // the mouse over the bar
    Input::QueueScroll(0, 1);
    Step();
    EXPECT_NEAR(std::abs(content.anchoredPosition().x - start), bar.slotPitch, 0.5f);
    Input::QueueScroll(0, 1);
    Step();
    EXPECT_TRUE(bar.moreLeftCue->activeSelf());
    EXPECT_FALSE(bar.moreRightCue->activeSelf()) << "the last entry is in view";
}

TEST_F(UpgradeViews, EveryEquipRebuildsTheHitShapeFromTheWeaponsSprite) {
    const auto wooden = HitShape();
    ASSERT_FALSE(wooden.empty());
    AddWeapon("红物质剑");
    AddWeapon("重锤");
    Tap(QuickSlot(0));
    const auto sword = HitShape();
    EXPECT_EQ(sword, HeldWeapon().weaponIcon->sprite->physicsShapes);
    // Matching the sprite isn't enough on its own; differing from the previous shape shows that
    // the equip changed it.
    EXPECT_NE(sword, wooden);
    Tap(QuickSlot(1));
    ItemPanel().Show(&Bag().backpack[1]);
    // The tap above already equipped 重锤. Unlike a slot tap, Equip on the weapon in hand does not
    // put it away.
    ItemPanel().Equip();  // from the backpack panel too
    EXPECT_EQ(Equipped(), "重锤");
    EXPECT_EQ(HitShape(), HeldWeapon().weaponIcon->sprite->physicsShapes);
    EXPECT_NE(HitShape(), sword);
}

TEST_F(UpgradeViews, AMaterialCannotBeEquippedAndAnEmptySlotDoesNothing) {
    AddMaterial("红物质", 3);
    Tap(QuickSlot(0));
    // Comparing the whole list also shows that the refusal is announced exactly once.
    EXPECT_EQ(toasts, (std::vector<std::string>{"非武器无法装备!"}));
    EXPECT_EQ(Equipped(), "木镐");
    LogCapture log;
    // Only one entry exists, so slot 5 is empty; the tap is logged and nothing else is asked of
    // it.
    Tap(QuickSlot(5));
    EXPECT_TRUE(log.Contains("数据为空"));
}

TEST_F(UpgradeViews, AnyBackpackChangeKeepsOnlyTheEquippedSlotMarkedAndTheEquippedRecord) {
    AddWeapon("石镐");
    AddWeapon("铁镐");
    Tap(QuickSlot(0));
    const auto record = HeldWeapon().weaponData;
    AddWeapon("石镐");  // merged: the entry keeps its record
    AddMaterial("红物质", 2);
    EXPECT_EQ(Highlighted(QuickBar().itemSlots), 1);
    EXPECT_TRUE(QuickSlot(0).outline->activeSelf());
    EXPECT_EQ(Bag().backpack[0].count, 2);
    EXPECT_EQ(Bag().backpack[0].weaponData, record);
    Tap(QuickSlot(0));  // still known as the equipped one: puts it away
    EXPECT_EQ(Equipped(), "木镐");
}

TEST_F(UpgradeViews, TheEquippedWeaponOutlivesItsEntry) {
    const float wooden = Player().damage();
    AddWeapon("石镐");
    Tap(QuickSlot(0));
    const float stone = Player().damage();
    ASSERT_FLOAT_EQ(stone, wooden * 1.2f);  // the stone pickaxe deals 1.2 times as much
    const InventoryItem entry = Bag().backpack[0];
    ASSERT_TRUE(Bag().RemoveItemAll(entry, true));
    Bag().LoadBackpack();  // a reload rebuilds the whole list
    EXPECT_EQ(Equipped(), "石镐");
    EXPECT_FLOAT_EQ(Player().damage(), stone) << "the held record still deals its damage";
}

TEST_F(UpgradeViews, DiscardingTheEquippedStackPutsTheWoodenPickaxeBackAnotherKeepsIt) {
    AddWeapon("石镐");
    AddWeapon("铁镐");
    Tap(QuickSlot(1));
    ItemPanel().Show(&Bag().backpack[0]);  // 石镐, not equipped
    ItemPanel().Discard();
    EXPECT_EQ(Equipped(), "铁镐");
    // Discarding the first entry moved 铁镐 from index 1 to index 0, so the same index now means the
    // equipped stack.
    ItemPanel().Show(&Bag().backpack[0]);  // 铁镐, equipped
    ItemPanel().Discard();
    EXPECT_EQ(Equipped(), "木镐");
    EXPECT_TRUE(Bag().backpack.empty());
    // No time has passed, so both pickups are still in their waiting period and can't have been
    // collected.
    EXPECT_EQ(ActivePickups(), 2);
}

TEST_F(UpgradeViews, ADiscardedStackLiesAsOnePickupAndComesBackWhole) {
    AddMaterial("红物质", 5);
    LogCapture log;
    ItemPanel().Show(&Bag().backpack[0]);
    ItemPanel().Discard();
    EXPECT_TRUE(log.Contains("丢弃物品: 红物质，已生成在玩家位置"));
    EXPECT_TRUE(Bag().backpack.empty());
    // Five pieces make one pickup that carries the count, not five pickups.
    EXPECT_EQ(ActivePickups(), 1);
    // Runs past the seven seconds that a pickup waits before it can be taken.
    AdvanceSeconds(7.3);  // the player still stands on it
    ASSERT_EQ(Bag().backpack.size(), 1u);
    EXPECT_EQ(Bag().backpack[0].count, 5);
    EXPECT_EQ(ActivePickups(), 0);
}

TEST_F(UpgradeViews, StacksLeftOnTheGroundGoBackIntoTheBackpackWhenTheSceneIsLeft) {
    AddMaterial("红物质", 5);
    AddWeapon("铁镐", 2);
    ItemPanel().Show(&Bag().backpack[0]);
    ItemPanel().Discard();
    ItemPanel().Show(&Bag().backpack[0]);
    ItemPanel().Discard();
    ASSERT_TRUE(Bag().backpack.empty());
    LoadGame();  // home and back before they could be picked up
    ASSERT_EQ(Bag().backpack.size(), 2u);
    EXPECT_EQ(Bag().backpack[0].Name(), "红物质");
    EXPECT_EQ(Bag().backpack[0].count, 5);
    EXPECT_EQ(Bag().backpack[1].Name(), "铁镐");
    EXPECT_EQ(Bag().backpack[1].count, 2);
    EXPECT_NE(::Prefs::GetString(BackpackManager::SAVE_KEY).find("铁镐"), std::string::npos)
        << "saved";
    EXPECT_EQ(ActivePickups(), 0);
}

TEST_F(UpgradeViews, AWeaponIsDroppedOnlyOnceTheQuestionIsAnsweredAMaterialAtOnce) {
    AddWeapon("铁镐");
    AddMaterial("银锭", 3);
    Panel().Show();
    AdvanceSeconds(0.6);
    ItemPanel().Show(&Bag().backpack[0]);
    ItemPanel().discardBtn->Press();
    EXPECT_TRUE(ItemPanel().asking());
    EXPECT_EQ(TextAt("BackpackItemOptionUI/ConfirmDrop/confirmText"), "丢弃铁镐？\n7 秒后才能捡回");
    EXPECT_EQ(Bag().backpack.size(), 2u);
    ItemPanel().cancelBtn->Press();
    EXPECT_FALSE(ItemPanel().asking());
    EXPECT_EQ(Bag().backpack.size(), 2u);
    ItemPanel().discardBtn->Press();
    ItemPanel().confirmBtn->Press();
    ASSERT_EQ(Bag().backpack.size(), 1u);
    EXPECT_EQ(ActivePickups(), 1);
    ItemPanel().Show(&Bag().backpack[0]);  // the silver
    EXPECT_FALSE(ItemPanel().asking());
    ItemPanel().discardBtn->Press();
    EXPECT_TRUE(Bag().backpack.empty());
    EXPECT_EQ(ActivePickups(), 2);
}

TEST_F(UpgradeViews, AStaleItemPanelNeverDuplicatesAStack) {
    AddMaterial("红物质", 5);
    ItemPanel().Show(&Bag().backpack[0]);
    // The panel still refers to the stack of 5 that this removes. The new stack of 2 has the same
    // name and also sits first in the list, so neither name nor position may be taken as proof
    // that it is the one shown.
    ASSERT_TRUE(Bag().RemoveItem("红物质", 5, true));  // crafted away meanwhile
    AddMaterial("红物质", 2);                          // and a new stack dropped
    ItemPanel().Discard();
    // A stale panel drops nothing and takes nothing: the new stack keeps its 2.
    EXPECT_EQ(ActivePickups(), 0);
    ASSERT_EQ(Bag().backpack.size(), 1u);
    EXPECT_EQ(Bag().backpack[0].count, 2);
    // A panel shown before a merge discards the whole stack as it is now.
    ItemPanel().Show(&Bag().backpack[0]);
    AddMaterial("红物质", 3);
    // Here the shown stack still exists and has only grown, so the discard goes through with the
    // present count, 2 + 3 = 5, not the 2 held when the panel opened.
    ItemPanel().Discard();
    EXPECT_TRUE(Bag().backpack.empty());
    // Guards the index on the next line, which needs at least one pickup.
    ASSERT_EQ(ActivePickups(), 1);
    EXPECT_EQ(FindAll<ItemPickup>(false)[0]->item->count, 5);
}

TEST_F(UpgradeViews, TheOpenBackpackPanelFollowsEveryChange) {
    Panel().Show();
    // Gives the panel time to finish opening.
    AdvanceSeconds(0.6);
    EXPECT_EQ(Panel().backpackSlots[0]->GetItem(), nullptr);
    AddMaterial("银锭", 2);
    // No step lies between the change and this check, so the open panel must react to the change
    // itself and not wait for the next frame.
    ASSERT_NE(Panel().backpackSlots[0]->GetItem(), nullptr);
    EXPECT_EQ(Panel().backpackSlots[0]->GetItem()->count, 2);
    Panel().Hide();
    // Hiding also takes time; the object is checked as inactive only after that.
    AdvanceSeconds(0.6);
    EXPECT_FALSE(Panel().gameObject().activeSelf());
}

TEST_F(UpgradeViews, KeysGoOnInTheItemPanelAndComeBackToTheSlotThatOpenedIt) {
    AddMaterial("红物质", 1);
    AddWeapon("石镐");
    PressKey("tab");
    PressKey("right");  // shows the focus on the first slot
    PressKey("right");
    const FocusGroup& focus = *Panel().GetComponent<FocusGroup>();
    Button* weaponSlot = Panel().backpackSlots[1]->gameObject().GetComponent<Button>();
    ASSERT_EQ(focus.focused(), weaponSlot);
    PressKey("return");
    ASSERT_TRUE(ItemPanel().gameObject().activeSelf());
    EXPECT_EQ(focus.focused(), ItemPanel().equipBtn.get());
    ItemPanel().AskDiscard();
    EXPECT_EQ(focus.focused(), ItemPanel().cancelBtn.get()) << "the safe answer first";
    PressKey("return");
    EXPECT_FALSE(ItemPanel().asking());
    EXPECT_EQ(focus.focused(), ItemPanel().discardBtn.get());
    ItemPanel().Hide();
    EXPECT_EQ(focus.focused(), weaponSlot);
    PressKey("left");
    PressKey("return");  // a material offers only 丢弃
    EXPECT_EQ(focus.focused(), ItemPanel().discardBtn.get());
}

TEST_F(UpgradeViews, StoreListsEveryOptionInWeaponThenOptionOrder) {
    std::vector<std::string> expected;
    const WeaponRecipeDatabase& table = *WeaponCraftingManager::Instance().recipeDatabase;
    for (int32_t w = 0; w < WEAPON_COUNT; ++w) {
        const WeaponRecipeEntry* entry = table.GetEntry(static_cast<WeaponName>(w));
        if (!entry) continue;
        for (const RecipeOption& option : entry->options)
            expected.push_back(StoreView::BuildOptionDesc(option, static_cast<WeaponName>(w)));
    }
    std::vector<std::string> shown;
    for (StoreOptionButton* card : Options())
        shown.push_back(StoreView::BuildOptionDesc(*card->option, card->weapon));
    EXPECT_EQ(shown, expected);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "石镐=5银锭");
    EXPECT_EQ(shown[1], "石镐=2银锭+200丹药");
    EXPECT_EQ(shown[2], "铁镐=8银锭+2猩红锭");
}

TEST_F(UpgradeViews, AStoreCardShowsWhatItGivesWhatItCostsAndWhatIsHeld) {
    AddMaterial("银锭", 3);
    Click("HUDView/storeBtn");
    AdvanceSeconds(0.6);
    StoreOptionButton& stone = *Options()[0];  // 石镐 = 5 银锭
    EXPECT_EQ(stone.nameText->text, "石镐");
    EXPECT_EQ(stone.statsText->text, "伤害1.2  冷却0.5秒");
    EXPECT_EQ(stone.ratioText->text, "×1.2");  // beside the wooden pickaxe in hand
    EXPECT_EQ(stone.costs[0].count->text, "3/5");
    ASSERT_NE(stone.costs[0].icon->sprite, nullptr);
    EXPECT_FALSE(stone.costs[1].root->activeSelf());
    EXPECT_EQ(Options()[1]->costs[1].count->text, "0/200");  // the 丹药 of the second option
    EXPECT_EQ(stone.markText->text, "");
    EXPECT_FALSE(stone.bestText->gameObject().activeSelf());
    AddMaterial("银锭", 2);
    Step();
    EXPECT_EQ(stone.costs[0].count->text, "5/5");
    EXPECT_EQ(stone.markText->text, "✓");
    EXPECT_TRUE(stone.bestText->gameObject().activeSelf()) << "the only step up that can be paid";
    // Crafting offers to equip at once, on that card only.
    stone.gameObject().GetComponent<Button>()->Press();
    EXPECT_EQ(toasts.back(), "石镐合成成功！");
    Step();
    EXPECT_EQ(stone.ownedText->text, "已有 1");
    EXPECT_TRUE(stone.equipBtn->gameObject().activeSelf());
    EXPECT_FALSE(Options()[1]->equipBtn->gameObject().activeSelf());
    EXPECT_FALSE(stone.bestText->gameObject().activeSelf()) << "held now: no step up";
    stone.equipBtn->Press();
    EXPECT_EQ(Equipped(), "石镐");
    EXPECT_EQ(HeldWeapon().weaponData, Bag().backpack[0].weaponData);
    EXPECT_TRUE(QuickSlot(0).outline->activeSelf());
    EXPECT_FALSE(stone.equipBtn->gameObject().activeSelf());
    Step();
    EXPECT_EQ(stone.ratioText->text, "×1.0");
}

TEST_F(UpgradeViews, TheStoreOpensAtTheBestStepUpThatCanBePaid) {
    AddMaterial("狱石锭", 5);
    AddMaterial("陨石锭", 4);
    Click("HUDView/storeBtn");
    AdvanceSeconds(0.6);
    StoreOptionButton* best = nullptr;
    for (StoreOptionButton* card : Options())
        if (card->best()) best = card;
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->gameObject().name, "下界镐_1");
    // Its card lies inside the list's window.
    const RectTransform& window =
        *UI::RectOf(Find("OptionList/Viewport")->transform().gameObject());
    const auto view = window.GetWorldCorners();
    const auto card = UI::RectOf(best->gameObject())->GetWorldCorners();
    EXPECT_GE(card[0].y, view[0].y - 0.5f);
    EXPECT_LE(card[2].y, view[2].y + 0.5f);
}

TEST_F(UpgradeViews, TheStoreWheelMovesTheListACardANotch) {
    Click("HUDView/storeBtn");
    AdvanceSeconds(0.6);
    RectTransform& list = *UI::RectOf(UIManager::Instance()->storeView->buttonParent->gameObject());
    const float start = list.anchoredPosition().y;
    Input::QueuePointer(0, PointerPhase::Move, 960, 540);  // the mouse over the list
    Input::QueueScroll(0, -1);
    Step();
    EXPECT_NEAR(std::abs(list.anchoredPosition().y - start), 160, 0.5f) << "one card and its gap";
}

TEST_F(UpgradeViews, AutoAttackButtonFlipsAndSaysSo) {
    Click("HUDView/autoAttackBtn");
    EXPECT_TRUE(Player().autoAttack);
    // The label is checked along with the flag, since a flip that changed only one of them would
    // mislead the player.
    EXPECT_EQ(TextAt("HUDView/autoAttackBtn/Text"), "自动\n攻击:开");
    Click("HUDView/autoAttackBtn");
    EXPECT_FALSE(Player().autoAttack);
    EXPECT_EQ(TextAt("HUDView/autoAttackBtn/Text"), "自动\n攻击:关");
}

TEST_F(UpgradeViews, HudShowsDamageAndMoneyAndAWatchedVideoAddsAThousand) {
    Step();
    EXPECT_EQ(TextAt("HUDView/Stats/damageText"), "攻击力：1");
    EXPECT_EQ(TextAt("HUDView/Stats/moneyText"), "丹药：0");
    Click("HUDView/Stats/addMoneyBtn");
    // The click only leaves a request with the host bridge; the test answers it here. The
    // assertion also proves that a request was waiting.
    ASSERT_TRUE(HostBridge::Instance().GrantOldest());
    Step();
    EXPECT_EQ(TextAt("HUDView/Stats/moneyText"), "丹药：1000");
    Click("HUDView/Stats/addMoneyBtn");
    ASSERT_TRUE(HostBridge::Instance().CancelOldest());
    Step();
    // A cancelled video pays nothing, so the total stays at the 1000 from the granted one.
    EXPECT_EQ(TextAt("HUDView/Stats/moneyText"), "丹药：1000");
}

TEST_F(UpgradeViews, InfoPanelShowsTheBonusesAsWholeNumbers) {
    // 12.6 tells rounding from cutting off: rounding gives 13, cutting off would give 12.
    Prefs().SetAttackBouns(12.6f);
    Click("HUDView/showInfoBtn");
    Step();
    EXPECT_EQ(TextAt("InfoView/attackBounsText"), "攻击加成：13");
    // The gain is about 1.1 after the first frames, which rounds to 1.
    EXPECT_EQ(TextAt("InfoView/timeGainText"), "时间增益：1");
    EXPECT_EQ(TextAt("InfoView/medalBonusText"), "奖章加成：0");
}

// The quick bar's mark follows the equipped weapon whichever way it was equipped and whatever
// later moves its slot: a craft that uses a stack up, a drop, a pickup, a weapon found.
class QuickBarMark;

struct EquipWay {
    const char* name;
    void (*equip)(QuickBarMark&);  // equips the stone pickaxe just crafted (the store still open)
};

void PrintTo(const EquipWay& way, std::ostream* out) {
    *out << way.name;
}

class QuickBarMark : public UpgradeViews, public ::testing::WithParamInterface<EquipWay> {
public:
    /// A finger (pointer 1) or the mouse (pointer 0) pressing and letting go a frame later.
    void Touch(const std::string& path, int pointer = 1) {
        PointerAt(pointer, PointerPhase::Down, path);
        Step();
        PointerAt(pointer, PointerPhase::Up, path);
        Step();
    }
    void CloseStore() {
        Touch("StoreView/closeBtn");
        AdvanceSeconds(0.6);
    }
    using UpgradeViews::PressKey;
    void VisitAgain() { LoadGame(); }  // the kept weapon is taken again at the start
    /// The quick-bar slots whose highlight shows.
    static std::vector<int> Marked() {
        std::vector<int> marked;
        for (size_t i = 0; i < QuickBar().itemSlots.size(); ++i)
            if (QuickSlot(static_cast<int>(i)).outline->activeSelf())
                marked.push_back(static_cast<int>(i));
        return marked;
    }
    /// Where the backpack holds the record in hand (-1: nowhere).
    static int HeldEntry() {
        for (size_t i = 0; i < Bag().backpack.size(); ++i)
            if (Bag().backpack[i].weaponData == HeldWeapon().weaponData) return static_cast<int>(i);
        return -1;
    }
    static void ExpectMarkOn(int slot, const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(Equipped(), "石镐");
        EXPECT_EQ(HeldEntry(), slot);
        EXPECT_EQ(Marked(), std::vector<int>{slot});
    }
};

const EquipWay EQUIP_WAYS[] = {
    {"StoreCardsEquip",
     [](QuickBarMark& t) {
         t.Touch("OptionList/Viewport/Content/石镐_1/EquipBtn");
         t.CloseStore();
     }},
    {"TouchOnTheSlot",
     [](QuickBarMark& t) {
         t.CloseStore();
         t.Touch("QuickSlot2");
     }},
    {"MouseClickOnTheSlot",
     [](QuickBarMark& t) {
         t.CloseStore();
         t.Touch("QuickSlot2", /*pointer=*/0);
     }},
    {"KeysThroughTheBackpackPanel",
     [](QuickBarMark& t) {
         t.CloseStore();
         t.PressKey("tab");  // the panel slides in
         for (int i = 0; i < 3; ++i)
             t.PressKey("right");  // the first press shows the focus on the first slot
         t.PressKey("return");     // the stack's panel, at its 装备
         t.PressKey("return");
         t.PressKey("tab");  // and out again
     }},
    {"KeptFromTheLastVisit",
     [](QuickBarMark& t) {
         t.CloseStore();
         QuickBarMark::Click("QuickSlot2");
         t.VisitAgain();
     }},
};

INSTANTIATE_TEST_SUITE_P(Ways, QuickBarMark, ::testing::ValuesIn(EQUIP_WAYS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(QuickBarMark, StaysOnTheEquippedSlotThroughEveryLaterChange) {
    AddMaterial("红物质", 3);
    AddMaterial("银锭", 10);
    Touch("HUDView/storeBtn");
    AdvanceSeconds(0.6);
    Touch("OptionList/Viewport/Content/石镐_1");  // 5 of the 10 银锭
    ASSERT_EQ(Bag().backpack.size(), 3u);
    GetParam().equip(*this);
    ExpectMarkOn(2, "equipped");

    ASSERT_TRUE(WeaponCraftingManager::Instance().Craft(WeaponName::石镐));
    ExpectMarkOn(1, "a second craft used the 银锭 up");
    ItemPanel().Show(&Bag().backpack[0]);
    ItemPanel().Discard();
    ExpectMarkOn(0, "the 红物质 was dropped");
    AdvanceSeconds(7.3);  // the player still stands on it
    ASSERT_EQ(Bag().backpack.size(), 2u);
    ExpectMarkOn(0, "the 红物质 was picked up again");
    AddWeapon("铁镐");
    AddMaterial("银锭", 1);
    ExpectMarkOn(0, "a weapon and a material came in");
}

}  // namespace

TEST_F(UpgradeViews, AStoreButtonHeldWhileTheOtherHandGoesHomeNeverOpensTheStoreLater) {
    ShellObjects::Install();  // the loading curtain the home button goes through
    SceneManager::Register("Main", [] { GameObject::Create("MenuMarker"); });
    PointerAt(1, PointerPhase::Down, "HUDView/storeBtn");
    Step();
    PointerAt(2, PointerPhase::Down, "HUDView/backHomeBtn");
    PointerAt(2, PointerPhase::Up, "HUDView/backHomeBtn");
    Step();
    AdvanceSeconds(2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_TRUE(EventSystem::PressedPointers().empty());

    // The finger that held the button lets go and presses again, in the menu and back here.
    Input::QueuePointer(1, PointerPhase::Up, 300, 300);
    Input::QueuePointer(1, PointerPhase::Down, 300, 300);
    Input::QueuePointer(1, PointerPhase::Up, 300, 300);
    Step();
    LoadGame();
    EXPECT_FALSE(UIManager::Instance()->storeView->gameObject().activeSelf());
    PointerAt(1, PointerPhase::Down, "HUDView/storeBtn");
    PointerAt(1, PointerPhase::Up, "HUDView/storeBtn");
    Step();
    EXPECT_TRUE(UIManager::Instance()->storeView->gameObject().activeSelf());
}

TEST_F(UpgradeViews, DamagedDataOpensNoGameAToastSaysSoAndTheMenuComesBack) {
    ShellObjects::Install();  // the toast bar and the curtain
    SceneManager::Register("Main", [] { GameObject::Create("MenuMarker"); });
    const std::pair<const char*, const char*> damaged[] = {
        {StageData::PATH, R"({"ground":{"left":-1e7,"right":1e7},"blocks":[]})"},
        {WeaponCraftingManager::RECIPE_PATH, R"({"allRecipes":[]})"},
    };
    for (const auto& [path, text] : damaged) {
        Resources::Add<TextAsset>(path, std::make_shared<TextAsset>(TextAsset{"damaged", text}));
        SceneManager::LoadNow(UPGRADE_SCENE);
        Step();
        EXPECT_EQ(FindFirst<PlayerController>(), nullptr) << path;
        AdvanceSeconds(0.2);
        ASSERT_FALSE(toasts.empty()) << path;
        EXPECT_EQ(toasts.back(), DamagedDataExit::DAMAGED_DATA_TOAST);
        AdvanceSeconds(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Main") << path;
        Resources::Remove<TextAsset>(path);
    }
}
