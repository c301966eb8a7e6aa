// The stash screen: selecting, moving both ways, refusals, highlights and scrolling.
#include "MenuFixture.h"
#include "menu/InventoryStashView.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"
#include "raid/BackpackSlotUI.h"

using Brindor::InventoryItem;
using Brindor::InventoryStashView;
using Side = Brindor::InventoryStashView::Side;

// Drives the stash screen over the real backpack and stash: a test fills the two lists, opens the
// screen, and taps a slot to select a stack and then a slot on the other side to move it. Results
// are read from the lists, the slots, the saved JSON, the toast and the hint line. Open has to
// come before anything else here, because it loads the scene that the managers' screen lives in.
// Most taps press the slot's button directly, so tests about hovering queue pointer input instead.
class StashScreen : public MenuTest {
protected:
    void OpenStash() {
        Press("MainView/CampusBar/stashBtn");
        AdvanceSeconds(0.6);
    }
    static InventoryStashView& View() { return *FindFirst<InventoryStashView>(true); }
    void TapBackpack(int i) {
        View().backpackSlots[static_cast<size_t>(i)]->GetComponent<Button>()->Press();
        Step();
    }
    void TapStash(int i) {
        View().stashSlots[static_cast<size_t>(i)]->GetComponent<Button>()->Press();
        Step();
    }
    // The fallback text tells a key that was never written from a saved empty list.
    static std::string Saved(const char* key) { return Prefs::GetString(key, "<none>"); }
};

TEST_F(StashScreen, HasOneSlotPerPlaceOnEachSide) {
    Open();
    OpenStash();
    EXPECT_EQ(View().backpackSlots.size(), 80u);
    EXPECT_EQ(View().stashSlots.size(), 40u);
}

TEST_F(StashScreen, ABackpackStackMovesIntoTheStashWhicheverSlotIsTapped) {
    Open();
    Bag().AddItem(Goods("铅笔"), 2, true);
    Bag().AddWeapon(Weapon("弹弓"), 1, true);
    OpenStash();
    TapBackpack(1);
    EXPECT_TRUE(View().backpackSlots[1]->isHighlighted());
    // The weapon went into the bag second, so it is slot 1. Tapping stash slot 17 only names the
    // side to move to: the stack lands at index 0, the end of the empty list.
    TapStash(17);  // an empty slot far down: the stack is appended, not put there
    ASSERT_EQ(Stash().items.size(), 1u);
    EXPECT_EQ(Stash().items[0]->Name(), "弹弓");
    EXPECT_EQ(View().stashSlots[0]->GetItem()->Name(), "弹弓");
    EXPECT_EQ(View().stashSlots[17]->GetItem(), nullptr);
    EXPECT_EQ(Saved("Player_Backpack"),
              R"({"items":[{"itemID":"铅笔","isWeapon":false,"count":2}]})");
    EXPECT_EQ(Saved("Player_Stash"), R"({"items":[{"itemID":"弹弓","isWeapon":true,"count":1}]})");
    // SelectedIndex gives an empty optional when nothing is selected, so a selected slot 0 would
    // still count as true here.
    EXPECT_FALSE(View().SelectedIndex(Side::Backpack) || View().SelectedIndex(Side::Stash));
    EXPECT_FALSE(View().backpackSlots[1]->isHighlighted());
}

TEST_F(StashScreen, AStashStackMovesIntoTheBackpackAndTheTappedItemStays) {
    Open();
    Bag().AddItem(Goods("铅笔"), 2, true);
    Stash().AddItem(InventoryItem(Goods("胶水"), 4));
    OpenStash();
    TapStash(0);
    EXPECT_TRUE(View().stashSlots[0]->isHighlighted());
    // The tapped slot holds pencils, yet nothing is swapped: the glue is appended at index 1 with
    // its whole count of 4.
    TapBackpack(0);  // occupied by the pencils
    ASSERT_EQ(Bag().backpack.size(), 2u);
    EXPECT_EQ(Bag().backpack[0]->Name(), "铅笔");
    EXPECT_EQ(Bag().backpack[1]->Name(), "胶水");
    EXPECT_EQ(Bag().backpack[1]->count, 4);
    EXPECT_TRUE(Stash().items.empty());
    EXPECT_EQ(Saved("Player_Stash"), R"({"items":[]})");
}

TEST_F(StashScreen, MovedGoodsMergeWithTheStashsStackOfTheirName) {
    Open();
    Stash().AddItem(InventoryItem(Goods("铅笔"), 3));
    // The two pencil stacks are fetched in different ways, and the merge goes by name: 3 in the
    // stash plus 5 from the bag make one stack of 8.
    Bag().AddItem(Table().GetGoodsDataByName("铅笔"), 5, true);
    OpenStash();
    TapBackpack(0);
    TapStash(3);
    ASSERT_EQ(Stash().items.size(), 1u);
    EXPECT_EQ(Stash().items[0]->count, 8);
    EXPECT_TRUE(Bag().backpack.empty());
}

TEST_F(StashScreen, AFullBackpackKeepsTheStashStackAndSaysSo) {
    Open();
    Stash().AddItem(InventoryItem(Goods("校徽"), 2));
    // The filler rows have names of their own, so the badges find no stack to merge with and would
    // need a free place.
    FillBackpack();
    OpenStash();
    TapStash(0);
    TapBackpack(5);
    EXPECT_EQ(Toast(), "背包已满!");
    ASSERT_EQ(Stash().items.size(), 1u);
    EXPECT_EQ(Stash().items[0]->count, 2);
    EXPECT_EQ(Bag().backpack.size(), 80u);
}

TEST_F(StashScreen, AFullStashRefusesAndSaysSo) {
    Open();
    // Forty different names take all 40 places, and none matches the pencils, so the refusal
    // cannot be avoided by merging.
    for (int i = 0; i < 40; ++i) {
        auto row = std::make_shared<Brindor::GoodsData>();
        row->name = "存货" + std::to_string(i);
        Stash().AddItem(InventoryItem(row, 1));
    }
    Bag().AddItem(Goods("铅笔"), 1, true);
    OpenStash();
    TapBackpack(0);
    TapStash(0);
    EXPECT_EQ(Toast(), "仓库已满");
    EXPECT_EQ(Stash().items.size(), 40u);
    ASSERT_EQ(Bag().backpack.size(), 1u);
    EXPECT_EQ(Bag().backpack[0]->Name(), "铅笔");
}

TEST_F(StashScreen, TheHintLineNamesTheStackUnderTheMouseElseTheSelectedOne) {
    Open();
    Bag().AddItem(Goods("铅笔"), 2, true);
    Stash().AddItem(InventoryItem(Goods("校徽"), 3));
    OpenStash();
    // The mouse is parked away from the slots first, so the line starts from its default text and
    // the selection alone changes it next.
    Input::QueuePointer(0, PointerPhase::Move, 5, 5);  // the mouse over nothing
    Step();
    EXPECT_EQ(TextAt("inventoryStashView/Panel/Hint"), InventoryStashView::HINT);
    TapBackpack(0);
    Step();
    EXPECT_EQ(TextAt("inventoryStashView/Panel/Hint"), "已选 铅笔 ×2");
    const auto corners = UI::RectOf(View().stashSlots[0]->gameObject())->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the slot's centre. Hovering there
    // wins over the pencils, which are still selected.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Input::QueuePointer(0, PointerPhase::Move, centre.x, centre.y);
    Step();
    EXPECT_EQ(TextAt("inventoryStashView/Panel/Hint"), "校徽 ×3");
}

TEST_F(StashScreen, TappingTheSelectedSlotAgainDropsTheSelection) {
    Open();
    Bag().AddItem(Goods("铅笔"), 1, true);
    OpenStash();
    TapBackpack(0);
    ASSERT_EQ(View().SelectedIndex(Side::Backpack), 0);
    TapBackpack(0);
    EXPECT_FALSE(View().SelectedIndex(Side::Backpack));
    EXPECT_FALSE(View().backpackSlots[0]->isHighlighted());
}

TEST_F(StashScreen, EmptySlotsIgnoreTapsWithNothingSelected) {
    Open();
    Bag().AddItem(Goods("铅笔"), 1, true);
    OpenStash();
    TapBackpack(4);
    TapStash(2);
    EXPECT_FALSE(View().SelectedIndex(Side::Backpack) || View().SelectedIndex(Side::Stash));
    TapBackpack(0);
    // With slot 0 selected, an empty slot on the same side is neither a target nor a new
    // selection, so the old one stays.
    TapBackpack(3);  // an empty slot of the same side moves the highlight nowhere
    EXPECT_EQ(View().SelectedIndex(Side::Backpack), 0);
    EXPECT_TRUE(View().backpackSlots[0]->isHighlighted());
}

TEST_F(StashScreen, OpeningShowsBothListsFromTheTop) {
    Open();
    OpenStash();
    // Position 0 is the bottom of a list and 1 the top. Both lists are scrolled down so that
    // reopening has something to reset.
    View().backpackScrollRect->SetVerticalNormalizedPosition(0);
    View().stashScrollRect->SetVerticalNormalizedPosition(0);
    Press("inventoryStashView/Panel/closeBtn");
    AdvanceSeconds(0.6);
    OpenStash();
    EXPECT_NEAR(View().backpackScrollRect->verticalNormalizedPosition(), 1.0f, 1e-3f);
    EXPECT_NEAR(View().stashScrollRect->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(StashScreen, TheHintLineNeverNamesAStackThatHasMovedAcross) {
    Open();
    Bag().AddItem(Goods("铅笔"), 2, true);
    OpenStash();
    auto centreOf = [](const Ref<Brindor::BackpackSlotUI>& slot) {
        const auto corners = UI::RectOf(slot->gameObject())->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    };
    const Vector3 from = centreOf(View().backpackSlots[0]);
    const Vector3 to = centreOf(View().stashSlots[5]);
    // The mouse round moves the pencils into the stash and the finger round brings them back, so
    // the second round depends on the first.
    for (const bool finger : {false, true}) {
        auto tap = [&](Vector3 at) {
            if (finger) {
                Input::QueueFinger(7, PointerPhase::Down, at.x, at.y);
                // Press and release go into separate frames, as in a real tap.
                Step();
                Input::QueueFinger(7, PointerPhase::Up, at.x, at.y);
            } else {
                Input::QueuePointer(0, PointerPhase::Move, at.x, at.y);
                Input::QueuePointer(0, PointerPhase::Down, at.x, at.y);
                Step();
                Input::QueuePointer(0, PointerPhase::Up, at.x, at.y);
            }
            Step(2);
        };
        const bool inBackpack = !Bag().backpack.empty();
        // The stack was appended, so on the way back it is picked up from stash slot 0 and not
        // from slot 5, where the first round tapped.
        tap(inBackpack ? from : centreOf(View().stashSlots[0]));
        tap(inBackpack ? to : from);
        // The bag must now be empty exactly when it held the stack before; otherwise the hint
        // would be checked without a move.
        ASSERT_EQ(Bag().backpack.empty(), inBackpack) << "moved across";
        const std::string line = TextAt("inventoryStashView/Panel/Hint");
        EXPECT_EQ(line.find("已选"), std::string::npos)
            << (finger ? "finger: " : "mouse: ") << line;
        if (finger) {
            EXPECT_EQ(line, InventoryStashView::HINT) << "a finger has no hover";
        }
    }
}
