// The raid's backpack bar, backpack view and item options in the real "Game" scene: equip
// and unequip from the bar, goods that cannot be equipped, the view's slide and host state,
// empty slots past the last stack, equip and discard from the options; and loot boxes met
// by the player: the last item releasing the box as the target.
#include <array>

#include "RaidSceneSupport.h"
#include "platform/engine/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/BackpackItemOptionUI.h"
#include "raid/BackpackManager.h"
#include "raid/BackpackSlotUI.h"
#include "raid/BackpackUI.h"
#include "raid/BackpackView.h"
#include "raid/HUDView.h"
#include "raid/ItemPickup.h"
#include "raid/LootBox.h"
#include "raid/Map.h"
#include "raid/MapManager.h"
#include "raid/UIManager.h"
#include "shell/GameJoysticks.h"

using namespace Brindor;

// Drives the backpack bar, the backpack view, its item options and the loot boxes inside a loaded
// raid, and checks what the player then holds, sees and carries. Start() fills BackpackManager and
// then loads the map, so slot 0 holds goods and slots 1 and 2 hold weapons, in the bar and the
// view alike. RaidLoot adds walking up to a loot box, and RaidKeyboard adds key presses on top of
// that. The view slides in and out, so tests that need it settled advance 0.6 seconds first.
class RaidBackpack : public RaidSceneTest {
protected:
    /// A raid on Map1 with these stacks in the backpack: the stash screen's "三角尺" x3, the
    /// slingshot and the water gun.
    void Start() {
        // The order of these calls fixes the slot numbers used throughout: 0 for the goods, 1 for
        // "弹弓", 2 for "水枪". The stacks must be in the bag before LoadRaid, as the raid starts with
        // them.
        BackpackManager& bag = BackpackManager::Instance();
        bag.AddItem(GoodsRow("三角尺"), 3, false);
        bag.AddWeapon(WeaponRow("弹弓"), 1, false);
        bag.AddWeapon(WeaponRow("水枪"), 2, false);
        LoadRaid("Map1");
        Step();
    }
    static UIManager& Ui() { return *UIManager::Find(); }
    static HUDView& Hud() { return *Ui().hudView; }
    static BackpackUI& Bar() { return *Hud().backpackUI; }
    static BackpackView& View() { return *dynamic_cast<BackpackView*>(Ui().backpackView.get()); }
    static BackpackItemOptionUI& Options() { return *View().backpackItemOptionUI; }
    static PlayerController& Player() { return *GameManager::Player(); }
    static std::string Held() { return Player().weapon->weaponData->name; }
    // at() throws on an index past the end, so a missing slot fails the test instead of reading
    // stray memory.
    static BackpackSlotUI& BarSlot(int i) { return *Bar().itemSlots.at(static_cast<size_t>(i)); }
    static BackpackSlotUI& ViewSlot(int i) {
        return *View().backpackSlots.at(static_cast<size_t>(i));
    }
    // Presses the slot's Button directly, without a pointer event. Where the slot is on screen, or
    // whether the view is still sliding, therefore plays no part.
    static void Tap(BackpackSlotUI& slot) { slot.GetComponent<Button>()->Press(); }
    static void Press(const Ref<Button>& button) { button->Press(); }
};

TEST_F(RaidBackpack, BothViewsHaveASlotPerPlaceAndLeaveThoseAfterTheLastStackEmpty) {
    Start();
    View().Show();
    AdvanceSeconds(0.6);
    ASSERT_EQ(Bar().itemSlots.size(), 80u);
    ASSERT_EQ(View().backpackSlots.size(), 80u);
    for (int i = 0; i < 80; ++i) {
        // Start() leaves three stacks, so indices 0 to 2 are filled and 3 to 79 must have neither
        // an item nor a visible count.
        const bool filled = i < 3;
        for (BackpackSlotUI* slot : {&BarSlot(i), &ViewSlot(i)}) {
            EXPECT_EQ(slot->GetItem() != nullptr, filled) << i;
            EXPECT_EQ(slot->countText->gameObject().activeSelf(), filled) << i;
        }
    }
    EXPECT_EQ(BarSlot(0).countText->text, "3");
    EXPECT_EQ(ViewSlot(2).countText->text, "2");
}

TEST_F(RaidBackpack, TappingAWeaponInTheBarEquipsItAndTappingItAgainGivesTheStartingOneBack) {
    Start();
    const std::string starting = Held();
    Tap(BarSlot(1));
    EXPECT_EQ(Held(), "弹弓");
    // Compares the weapon data itself, not just the name: the weapon in hand must refer to the
    // same data as the stack in the backpack.
    EXPECT_EQ(Player().weapon->weaponData, BackpackManager::Instance().backpack[1]->weaponData);
    EXPECT_TRUE(BarSlot(1).isHighlighted());
    // Switching straight from one weapon to another has to move the mark, so that just one of the
    // two slots carries it.
    Tap(BarSlot(2));
    EXPECT_EQ(Held(), "水枪");
    EXPECT_FALSE(BarSlot(1).isHighlighted());
    EXPECT_TRUE(BarSlot(2).isHighlighted());
    EXPECT_EQ(BackpackManager::Instance().backpack.size(), 3u) << "equipping moves nothing";
    // A tap on the slot already equipped works as a toggle: it unequips, and the weapon held at
    // the start comes back.
    Tap(BarSlot(2));
    EXPECT_EQ(Held(), starting);
    EXPECT_FALSE(BarSlot(2).isHighlighted());
}

TEST_F(RaidBackpack, TheNumberKeysTapTheFirstNineSlots) {
    Start();
    // TapSlot counts from zero, so 2 is the third slot, the one with "水枪".
    Bar().TapSlot(2);
    EXPECT_EQ(Held(), "水枪");
    Bar().TapSlot(40);  // an empty slot: nothing
    EXPECT_EQ(Held(), "水枪");
    // The bar has 80 slots. An index beyond them must be ignored and leave the held weapon alone.
    Bar().TapSlot(200);  // no such slot
    EXPECT_EQ(Held(), "水枪");
}

TEST_F(RaidBackpack, GoodsInTheBarCannotBeEquipped) {
    Start();
    const std::string starting = Held();
    Tap(BarSlot(0));
    EXPECT_EQ(Toast(), "非武器无法装备!");
    EXPECT_EQ(Held(), starting);
    EXPECT_FALSE(BarSlot(0).isHighlighted());
}

TEST_F(RaidBackpack, TheEquippedSlotKeepsItsMarkWhenTheBarRedraws) {
    Start();
    Tap(BarSlot(2));
    // "铅笔" is new to the bag and becomes a fourth stack at index 3. The stacks before it keep
    // their places, so the mark must still be on slot 2 after the redraw.
    BackpackManager::Instance().AddItem(GoodsRow("铅笔"), 1, false);
    EXPECT_TRUE(BarSlot(2).isHighlighted());
    EXPECT_EQ(BarSlot(3).GetItem()->Name(), "铅笔");
}

TEST_F(RaidBackpack, TheViewSlidesInAndOutAndTellsTheHostEveryTimeItShows) {
    Start();
    BackpackView& view = View();
    EXPECT_FALSE(view.isOpen());
    EXPECT_FLOAT_EQ(view.viewRect->anchoredPosition().x, view.hidePos.x);
    // hidePos.x plus half the width gives the view's right edge. Below zero, no part of it reaches
    // into the screen.
    EXPECT_LT(view.hidePos.x + view.viewRect->sizeDelta().x / 2, 0.0f) << "wholly off screen";
    // Counted beforehand so that the checks below measure just what the Show calls add, whatever
    // was sent earlier.
    const int before = StatesSent(7);
    Press(Bar().showBackpackBtn);
    EXPECT_TRUE(view.isOpen());
    EXPECT_EQ(StatesSent(7), before + 1);
    AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(view.viewRect->anchoredPosition().x, view.showPos.x);
    // The view is already open here, yet a second Show must tell the host again: the count goes
    // from before + 1 to before + 2.
    view.Show();
    EXPECT_EQ(StatesSent(7), before + 2);
    Press(view.closeBtn);
    EXPECT_TRUE(view.isOpen()) << "open until the slide ends";
    AdvanceSeconds(0.6);
    EXPECT_FALSE(view.isOpen());
    EXPECT_FLOAT_EQ(view.viewRect->anchoredPosition().x, view.hidePos.x);
}

TEST_F(RaidBackpack, TheOptionsShowTheStackAndOfferEquipOnlyForWeapons) {
    Start();
    View().Show();
    AdvanceSeconds(0.6);
    Tap(ViewSlot(1));
    AdvanceSeconds(0.6);
    EXPECT_TRUE(Options().gameObject().activeSelf());
    EXPECT_TRUE(ViewSlot(1).isHighlighted());
    EXPECT_EQ(Options().nameText->text, "弹弓");
    EXPECT_EQ(Options().priceText->text,
              "价值【" + std::to_string(WeaponRow("弹弓")->price) + "】");
    EXPECT_TRUE(Options().equipBtn->gameObject().activeSelf());
    // The options are still open on the weapon. Tapping another slot must switch them over, hide
    // the equip button and move the mark, without closing them first.
    Tap(ViewSlot(0));
    EXPECT_FALSE(Options().equipBtn->gameObject().activeSelf());
    EXPECT_FALSE(ViewSlot(1).isHighlighted());
    EXPECT_TRUE(ViewSlot(0).isHighlighted());
}

TEST_F(RaidBackpack, EquippingFromTheOptionsMarksTheStackInTheBar) {
    Start();
    View().Show();
    // Tapped without waiting for the slide, which works because Tap presses the button directly.
    Tap(ViewSlot(2));
    Press(Options().equipBtn);
    EXPECT_EQ(Held(), "水枪");
    EXPECT_TRUE(BarSlot(2).isHighlighted());
    // The stack is let go as soon as the weapon is equipped, whereas the panel's object is checked
    // after its closing has had time to run.
    EXPECT_EQ(Options().currentItem, nullptr);
    AdvanceSeconds(0.6);
    EXPECT_FALSE(Options().gameObject().activeSelf());
}

TEST_F(RaidBackpack, DiscardingTheEquippedWeaponDropsTheWholeStackAtThePlayersFeet) {
    Start();
    const std::string starting = Held();
    // Equipped first, so that the discard below has to take the weapon out of the player's hands
    // as well as out of the bag.
    Tap(BarSlot(2));
    ASSERT_EQ(Held(), "水枪");
    // The fallback text tells a key that was never saved from one saved with some content.
    // Comparing it before and after shows that a discard writes nothing.
    const std::string savedBefore = Prefs::GetString(BackpackManager::BackpackKey, "<none>");
    View().Show();
    Tap(ViewSlot(2));
    Press(Options().discardBtn);
    EXPECT_EQ(Held(), starting);
    ASSERT_EQ(BackpackManager::Instance().backpack.size(), 2u);
    EXPECT_EQ(Prefs::GetString(BackpackManager::BackpackKey, "<none>"), savedBefore)
        << "the raid's end saves";
    EXPECT_FALSE(BarSlot(2).GetItem());
    EXPECT_FALSE(ViewSlot(2).GetItem());
    ItemPickup* dropped = nullptr;
    // The map may hold pickups of its own, so the dropped one is found by its item's name. Pickups
    // without an item are skipped.
    for (ItemPickup* pickup : FindAll<ItemPickup>())
        if (pickup->item && pickup->item->Name() == "水枪") dropped = pickup;
    ASSERT_TRUE(dropped);
    // One pickup carries both water guns: a discard drops the stack as a whole, not one piece at a
    // time.
    EXPECT_EQ(dropped->item->count, 2);
    const Vector3 feet = Player().transform().position();
    EXPECT_NEAR(dropped->transform().position().x, feet.x, 1e-4);
    EXPECT_NEAR(dropped->transform().position().y, feet.y, 1e-4);
    EXPECT_TRUE(Log::Contains("丢弃物品: 水枪，已生成在玩家位置"));
}

TEST_F(RaidBackpack, AnEmptySlotOfTheViewOpensNothing) {
    Start();
    View().Show();
    // Slot 10 lies past the three stacks. The tap is logged and the options stay closed.
    Tap(ViewSlot(10));
    EXPECT_FALSE(Options().gameObject().activeSelf());
    EXPECT_TRUE(Log::Contains("数据为空"));
}

// ---- Loot boxes met by the player --------------------------------------------------------

class RaidLoot : public RaidBackpack {
protected:
    /// The first loot box of the map, with the player standing next to it until it is the
    /// active target.
    LootBox& WalkUpToABox(GoodsRows contents) {
        Start();
        Map& map = *FindFirst<Map>();
        LootBox& box = *map.lootBoxes.at(0)->GetComponent<LootBox>();
        // The box's own loot is replaced to make the test's outcome certain. FillPanel must
        // follow, so that the panel shows the new contents and not the old.
        box.currentItems = std::move(contents);
        box.FillPanel();
        const Vector3 at = box.transform().position();
        // One unit beside the box is near enough to be in its range. The frames after the move let
        // the box be noticed and become the active target.
        Player().transform().SetPosition({at.x + 1.0f, at.y, 0});
        Step(5);
        return box;
    }
};

TEST_F(RaidLoot, TheSearchButtonOpensTheBoxAndTheLastItemReleasesIt) {
    LootBox& box = WalkUpToABox({GoodsRow("铅笔"), GoodsRow("铅笔")});
    // activeTarget() is compared as an IInteractable, so the box is cast to that base before the
    // pointers are compared.
    ASSERT_EQ(Player().activeTarget(), static_cast<IInteractable*>(&box));
    EXPECT_TRUE(Hud().searchBtn->gameObject().activeSelf());
    EXPECT_TRUE(box.rangeTip->activeSelf());
    Press(Hud().searchBtn);
    EXPECT_TRUE(box.isPanelShown());
    // The opened panel must hang under the HUD's canvas, not stay with the box in the world.
    EXPECT_EQ(box.lootBoxPanel->transform().parent()->GetComponentInParent<Canvas>(),
              Hud().GetComponentInParent<Canvas>());
    // Emptying the box ends its use as a target. After one more frame the target, search button,
    // range tip and panel must all be gone.
    box.PickAll();
    Step();
    EXPECT_EQ(Player().activeTarget(), nullptr);
    EXPECT_FALSE(Hud().searchBtn->gameObject().activeSelf());
    EXPECT_FALSE(box.rangeTip->activeSelf());
    EXPECT_FALSE(box.isPanelShown());
    EXPECT_EQ(BackpackManager::Instance().backpack.back()->Name(), "铅笔");
}

TEST_F(RaidLoot, OpeningTheBackpackHidesTheSearchButtonUntilItCloses) {
    WalkUpToABox({GoodsRow("铅笔")});
    View().Show();
    EXPECT_FALSE(Hud().searchBtn->gameObject().activeSelf());
    // With the box still the active target, the button returns as soon as Hide is called, before
    // the slide has ended.
    View().Hide();
    EXPECT_TRUE(Hud().searchBtn->gameObject().activeSelf());
}

// ---- The keyboard ------------------------------------------------------------------------

class RaidKeyboard : public RaidLoot {
protected:
    // Takes a key name and hides the inherited Press for buttons in this class. The release gets a
    // frame of its own, so pressing the same key again counts as a new press and not as a repeat
    // of a held one.
    void Press(const char* key) {
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
        Step();
    }
};

TEST_F(RaidKeyboard, FOpensTheBoxAndFAgainTakesEverything) {
    LootBox& box = WalkUpToABox({GoodsRow("铅笔"), GoodsRow("胶水")});
    const size_t before = BackpackManager::Instance().backpack.size();
    Press("f");
    EXPECT_TRUE(box.isPanelShown());
    // The first press only opens the panel. Both items must still be in the box, otherwise one
    // press would have opened and emptied it.
    EXPECT_EQ(box.currentItems.size(), 2u);
    Press("f");
    EXPECT_TRUE(box.currentItems.empty());
    // Pencil and glue are two different goods, neither in the bag yet, so they add two stacks: 3
    // becomes 5.
    EXPECT_EQ(BackpackManager::Instance().backpack.size(), before + 2);
    EXPECT_FALSE(box.isPanelShown());
}

TEST_F(RaidKeyboard, TabOpensAndClosesTheBackpackView) {
    Start();
    Press("tab");
    EXPECT_TRUE(View().isOpen());
    AdvanceSeconds(0.6);
    Press("tab");
    // Press has run just two frames since the key went down, so the view is still sliding out. It
    // counts as open until the slide ends.
    EXPECT_TRUE(View().isClosing());
    AdvanceSeconds(0.6);
    EXPECT_FALSE(View().isOpen());
}

TEST_F(RaidKeyboard, NumberKeysEquipTheWeaponInThatSlot) {
    Start();
    // Key "3" stands for slot index 2 and key "1" for index 0, the goods, which are refused and
    // leave the water gun in hand.
    Press("3");
    EXPECT_EQ(Held(), "水枪");
    EXPECT_TRUE(BarSlot(2).isHighlighted());
    Press("1");
    EXPECT_EQ(Toast(), "非武器无法装备!");
    EXPECT_EQ(Held(), "水枪");
}

TEST_F(RaidLoot, ATargetThatComesNearWhileTheBackpackIsOpenWaitsForItToClose) {
    Start();
    // The view opens before the player comes near. The box still becomes the target, but its range
    // tip and the search button are held back until Hide.
    View().Show();
    LootBox& box = *FindFirst<Map>()->lootBoxes.at(0)->GetComponent<LootBox>();
    box.currentItems = {GoodsRow("铅笔")};
    const Vector3 at = box.transform().position();
    Player().transform().SetPosition({at.x + 1.0f, at.y, 0});
    Step(5);
    ASSERT_EQ(Player().activeTarget(), static_cast<IInteractable*>(&box));
    EXPECT_FALSE(Hud().searchBtn->gameObject().activeSelf());
    EXPECT_FALSE(box.rangeTip->activeSelf());
    View().Hide();
    EXPECT_TRUE(Hud().searchBtn->gameObject().activeSelf());
}

TEST_F(RaidBackpack, TheOpenViewFollowsEveryChangeOfTheBackpackAndItsOptionsTheirStack) {
    Start();
    View().Show();
    AdvanceSeconds(0.6);
    Tap(ViewSlot(0));
    ASSERT_EQ(Options().currentItem->Name(), "三角尺");
    // Two more taken from a box while the view is open: the stacks are replaced.
    BackpackManager& bag = BackpackManager::Instance();
    // Slot 0 goes from 3 to 5 in place, and the pencil then adds a fourth stack. The options were
    // opened on the old stack object, so they must be pointed at its replacement.
    ASSERT_TRUE(bag.AddItem(GoodsRow("三角尺"), 2, false));
    ASSERT_TRUE(bag.AddItem(GoodsRow("铅笔"), 1, false));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ViewSlot(i).GetItem(), bag.backpack.at(static_cast<size_t>(i))) << "slot " << i;
    EXPECT_EQ(ViewSlot(0).countText->text, "5");
    EXPECT_EQ(Options().currentItem, bag.backpack.at(0)) << "the options follow their stack";
    EXPECT_TRUE(ViewSlot(0).isHighlighted());
    // Discarding through the options must act on the replaced stack. Of four stacks three remain
    // and move up, so slot 0 now shows what used to be in slot 1.
    Press(Options().discardBtn);
    EXPECT_EQ(bag.backpack.size(), 3u) << "the whole stack of five went";
    EXPECT_NE(bag.backpack.at(0)->Name(), "三角尺");
    EXPECT_EQ(ViewSlot(0).GetItem(), bag.backpack.at(0));
}

TEST_F(RaidLoot, ATargetMetWhileTheViewSlidesOutGetsTheSearchButtonWhenTheSlideEnds) {
    Start();
    View().Show();
    AdvanceSeconds(0.6);
    View().Hide();  // no target yet: the button stays hidden
    LootBox& box = *FindFirst<Map>()->lootBoxes.at(0)->GetComponent<LootBox>();
    box.currentItems = {GoodsRow("铅笔")};
    const Vector3 at = box.transform().position();
    Player().transform().SetPosition({at.x + 1.0f, at.y, 0});
    Step(5);  // met during the slide
    ASSERT_EQ(Player().activeTarget(), static_cast<IInteractable*>(&box));
    // The call to Hide had no target to give the button to, so the end of the slide has to look
    // again and show both the button and the range tip.
    AdvanceSeconds(0.6);
    ASSERT_FALSE(View().isOpen());
    EXPECT_TRUE(Hud().searchBtn->gameObject().activeSelf());
    EXPECT_TRUE(box.rangeTip->activeSelf());
}

TEST_F(RaidLoot, AMousePressBesideTheAimRingAimsAtThePointerNotFromTheRing) {
    Start();
    DynamicJoystick& stick = *FindFirst<DynamicJoystick>();
    const std::array<Vector3, 4> area = UI::RectOf(stick.gameObject())->GetWorldCorners();
    // The top left corner of the stick's square: outside the ring, up and left of it.
    const Vector2 press{area[1].x + 8, area[1].y - 8};
    // Guards the setup: with a press inside the ring the stick would take the mouse, and the
    // checks below would test the other case.
    ASSERT_FALSE(stick.InsideRing(press));
    Input::QueuePointer(0, PointerPhase::Down, press.x, press.y);
    Step(2);
    // -1 means that no pointer holds the stick. The aim must then come from the mouse position
    // alone.
    EXPECT_EQ(stick.pointerId, -1) << "the stick did not take the mouse";
    const Vector2 player =
        Vector2(Camera::main()->WorldToScreenPoint(Player().transform().position()));
    // The expected aim is the unit vector from the player's place on screen to the press. The
    // stick's own centre plays no part in it.
    const Vector2 towardsPointer = (press - player).normalized();
    EXPECT_NEAR(stick.inputVector.x, towardsPointer.x, 0.02f);
    EXPECT_NEAR(stick.inputVector.y, towardsPointer.y, 0.02f);
    Input::QueuePointer(0, PointerPhase::Up, press.x, press.y);
    Step(2);
    EXPECT_EQ(stick.inputVector, (Vector2{0, 0})) << "released: the stick rests";
    // Inside the ring the mouse works the stick as a finger would.
    const Vector2 ring = Vector2(stick.background->position());
    // 60 pixels right of the ring's centre, so now the stick does take the mouse and records it as
    // pointer 0.
    Input::QueuePointer(0, PointerPhase::Down, ring.x + 60, ring.y);
    Step();
    EXPECT_EQ(stick.pointerId, 0);
    // Releases the mouse so that the stick is not left held when the test ends.
    Input::QueuePointer(0, PointerPhase::Up, ring.x + 60, ring.y);
    Step();
}
