// The backpack slot: drawing a stack or nothing, the highlight and the tap handler.
#include "RaidFixture.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/BackpackSlotUI.h"

using namespace Brindor;

class Slot : public RaidTest {
protected:
    // The template must be registered before Instantiate can find it under TEMPLATE_PATH.
    BackpackSlotUI& Make() {
        BackpackSlotUI::RegisterTemplate();
        GameObject* object = Instantiate(BackpackSlotUI::TEMPLATE_PATH);
        return *object->GetComponent<BackpackSlotUI>();
    }
};

TEST_F(Slot, ShowsTheStackOrNothing) {
    BackpackSlotUI& slot = Make();
    auto item = std::make_shared<InventoryItem>(WeaponRow("弹弓"), 3);
    slot.Setup(item, 4, {});
    // Compares shared pointers, so the slot has to hold the very stack it was given, not an equal
    // copy.
    EXPECT_EQ(slot.GetItem(), item);
    EXPECT_EQ(slot.slotIndex, 4);
    EXPECT_TRUE(slot.icon->gameObject().activeSelf());
    EXPECT_TRUE(slot.bg->enabled());
    EXPECT_EQ(slot.countText->text, "3");
    EXPECT_TRUE(slot.countText->gameObject().activeSelf());

    // Reuses a slot that has just drawn a stack, so an empty setup must undo the earlier drawing:
    // icon and count are hidden and both sprites cleared.
    slot.Setup(nullptr, 5, {});
    EXPECT_EQ(slot.GetItem(), nullptr);
    EXPECT_FALSE(slot.icon->gameObject().activeSelf());
    EXPECT_FALSE(slot.countText->gameObject().activeSelf());
    EXPECT_EQ(slot.bg->sprite, nullptr);
    EXPECT_EQ(slot.icon->sprite, nullptr);
}

TEST_F(Slot, SetupSwitchesTheHighlightOffAndReplacesTheTapHandler) {
    BackpackSlotUI& slot = Make();
    int firstTaps = 0, secondTaps = 0, tappedIndex = -1;
    // Both handlers capture locals of this test by reference, so the slot must not be pressed once
    // the body has returned.
    slot.Setup(nullptr, 1, [&](int, BackpackSlotUI&) { ++firstTaps; });
    slot.SetHighlight(true);
    EXPECT_TRUE(slot.isHighlighted());
    slot.Setup(nullptr, 2, [&](int index, BackpackSlotUI& s) {
        ++secondTaps;
        tappedIndex = index;
        EXPECT_EQ(&s, &slot);
    });
    EXPECT_FALSE(slot.isHighlighted());
    // A single press runs the second handler once with index 2 and this same slot; the first
    // handler must have been replaced, not joined.
    slot.GetComponent<Button>()->Press();
    EXPECT_EQ(firstTaps, 0);
    EXPECT_EQ(secondTaps, 1);
    EXPECT_EQ(tappedIndex, 2);
}

TEST_F(Slot, TheRaidVariantsSayWhatTheySetUp) {
    BackpackSlotUI& slot = Make();
    auto weapon = std::make_shared<InventoryItem>(WeaponRow("弹弓"), 1);
    auto goods = std::make_shared<InventoryItem>(GoodsRow("铅笔"), 2);
    int taps = 0;
    auto tap = [&](int, BackpackSlotUI&) { ++taps; };
    // With goods SetupByGame logs nothing, while the backpack variant says whether the item is a
    // weapon. Both report a missing item in the same words.
    struct Case {
        bool backpackView;
        std::shared_ptr<InventoryItem> item;
        const char* line;  // "" for none
    } cases[] = {
        {false, nullptr, "无数据"},   {false, goods, ""},           {true, nullptr, "无数据"},
        {true, weapon, "武器：True"}, {true, goods, "武器：False"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps lines of earlier cases out of the counts.
        LogCapture log;
        if (c.backpackView)
            slot.SetupByGameBackpack(c.item, 3, tap);
        else
            slot.SetupByGame(c.item, 3, tap);
        // Adds up both kinds of line, so a case that logged the right line and also the other kind
        // fails: weapon gives 0 + 1, null gives 1 + 0.
        EXPECT_EQ(log.Count("无数据") + log.Count("武器："), *c.line ? 1 : 0);
        if (*c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << c.line;
        }
        EXPECT_EQ(slot.GetItem(), c.item);
        EXPECT_EQ(slot.countText->gameObject().activeSelf(), c.item != nullptr);
    }
    // The same handler was set five times on this slot, yet one press must count one tap, so
    // handlers do not pile up.
    slot.GetComponent<Button>()->Press();
    EXPECT_EQ(taps, 1);
}
