// Loot boxes: rolled contents, opening with its sounds and auto-hide, taking one or all
// into a nearly full backpack, and the box running empty.
#include <algorithm>
#include <set>

#include "RaidFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "raid/BackpackManager.h"
#include "raid/DifficultyData.h"
#include "raid/LootBox.h"
#include "raid/LootBoxPanel.h"
#include "shell/AudioManager.h"

using namespace Brindor;

namespace {

// Names of the clips played since the records were last cleared, in playing order. A test clears
// them just before the action it listens to.
std::vector<std::string> Heard() {
    std::vector<std::string> clips;
    for (const PlayRecord& record : Audio::SilentRecords())
        clips.emplace_back(record.clip);
    return clips;
}

}  // namespace

// Drives a box the way a player would: it opens the box, presses buttons in its panel and then
// reads the box, the backpack, the toast and the sounds. The panel hangs under the fixture's
// canvas and its buttons mirror currentItems, so most tests check the list and the buttons
// together.
class Loot : public RaidTest {
protected:
    void SetUp() override {
        RaidTest::SetUp();
        // Instantiate finds the box by its template path, so the templates are registered before a
        // test makes one.
        LootBox::RegisterTemplates();
        canvas = &UI::CreateCanvas("RaidCanvas");
        DifficultyDataManager::Instance().currentLevelDifficulty = LevelDifficulty::Rookie;
        // Short clips named like the real ones, so the test hears what a box plays.
        AudioManager& audio = *AudioManager::Find();
        // The two arrays are matched by position: names[i] goes to fields[i]. A clip added to one
        // needs its field at the same place in the other.
        const char* names[] = {"openLootBox",       "openLootBoxSound1", "openLootBoxSound2",
                               "openLootBoxSound3", "openLootBoxSound4", "goodsClick"};
        std::shared_ptr<AudioClip>* fields[] = {&audio.openLootBox,       &audio.openLootBoxSound1,
                                                &audio.openLootBoxSound2, &audio.openLootBoxSound3,
                                                &audio.openLootBoxSound4, &audio.goodsClick};
        for (size_t i = 0; i < std::size(names); ++i)
            *fields[i] = AudioClip::Create(names[i], 0.1f);
    }

    /// A box from the template, started (its contents rolled).
    LootBox& MakeBox() {
        GameObject* object = Instantiate(LootBox::TEMPLATE_PATH);
        LootBox& box = *object->GetComponent<LootBox>();
        // The canvas is set before the Step, because the box creates its panel under it while
        // starting.
        box.uiCanvas = &canvas->transform();
        Step();
        return box;
    }
    /// A started box holding exactly these table rows.
    LootBox& BoxHolding(std::vector<std::string> names) {
        LootBox& box = MakeBox();
        // The start has already rolled random contents. They are dropped here, and the panel still
        // shows their buttons until FillPanel runs below.
        box.currentItems.clear();
        for (const std::string& name : names)
            box.currentItems.push_back(GoodsRow(name));
        // Rebuilds the buttons from the new list. Without it a click would act on items the box no
        // longer holds.
        box.FillPanel();
        return box;
    }
    static LootBoxPanel& PanelOf(LootBox& box) {
        return *box.lootBoxPanel->GetComponent<LootBoxPanel>();
    }
    /// The item buttons shown in the box's panel, in order (pooled ones are switched off).
    static std::vector<GameObject*> Shown(LootBox& box) {
        std::vector<GameObject*> shown;
        Transform& parent = *PanelOf(box).btnParent;
        for (int i = 0; i < parent.childCount(); ++i)
            if (parent.GetChild(i).gameObject().activeSelf())
                shown.push_back(&parent.GetChild(i).gameObject());
        return shown;
    }
    static int Buttons(LootBox& box) { return static_cast<int>(Shown(box).size()); }
    static GameObject& Button(LootBox& box, int i) {
        return *Shown(box).at(static_cast<size_t>(i));
    }
    // The leading :: names the component type, since the fixture's own Button function hides it
    // here.
    static void Click(GameObject& object) { object.GetComponent<::Button>()->Press(); }
    BackpackManager& bag() { return BackpackManager::Instance(); }
    /// Leaves room for exactly `free` new stacks.
    void FillBackpackLeaving(int free) {
        // Each name is different, so no two items share a stack. With room for 2 left, capacity -
        // 2 stacks go in.
        for (int i = 0; i < bag().capacity - free; ++i)
            ASSERT_TRUE(bag().AddItem(Made("g" + std::to_string(i)), 1, false));
    }

    Canvas* canvas = nullptr;
};

TEST_F(Loot, AStartedBoxRollsFromTheTableAndWaitsWithItsPanelHidden) {
    LootBox& box = MakeBox();
    EXPECT_EQ(box.currentDifficulty, LevelDifficulty::Rookie);
    // This compares pointers, so the box must hold the table's rows and not equal copies.
    EXPECT_EQ(box.possibleItems, Table().goodsDatas) << "the table's own rows";
    EXPECT_GE(box.currentItems.size(), 1u) << "every Rookie roll gives an item";
    EXPECT_LE(box.currentItems.size(), 3u);
    for (const auto& item : box.currentItems)
        EXPECT_NE(std::find(Table().goodsDatas.begin(), Table().goodsDatas.end(), item),
                  Table().goodsDatas.end());
    ASSERT_TRUE(box.lootBoxPanel);
    EXPECT_EQ(box.lootBoxPanel->transform().parent(), &canvas->transform());
    EXPECT_FALSE(box.isPanelShown());
    EXPECT_EQ(Buttons(box), static_cast<int>(box.currentItems.size()));
    EXPECT_TRUE(box.IsAvailable());
}

TEST_F(Loot, TheBoxWearsOneOfItsLooks) {
    LootBox& box = MakeBox();
    box.icons = {std::make_shared<Sprite>(), std::make_shared<Sprite>()};
    std::set<Sprite*> worn;
    // With two looks drawn evenly, 40 tries practically can't miss one.
    for (int i = 0; i < 40; ++i) {
        box.RandomBoxIcon();
        worn.insert(box.icon->sprite.get());
    }
    EXPECT_EQ(worn, (std::set<Sprite*>{box.icons[0].get(), box.icons[1].get()}));
}

TEST_F(Loot, EachItemButtonShowsItsQualityAndIcon) {
    LootBox& box = BoxHolding({"铅笔", "金话筒"});
    ASSERT_EQ(Buttons(box), 2);
    auto* second = Button(box, 1).GetComponent<LootItemButton>();
    EXPECT_EQ(second->item, GoodsRow("金话筒"));
    EXPECT_EQ(second->bg->sprite, GoodsRow("金话筒")->QualityBGSprite());
    EXPECT_EQ(second->icon->sprite, GoodsRow("金话筒")->IconSprite());
    EXPECT_EQ(&second->icon->transform(), &Button(box, 1).transform().GetChild(0));
}

TEST_F(Loot, OpeningPlaysTheSoundOfTheBestQualityOnceAndHidesAfterFiveSeconds) {
    // Red is the better of the two and comes second, so a box that judged by its first item would
    // play openLootBoxSound3.
    LootBox& box = BoxHolding({"竞赛奖牌", "金话筒"});  // Gold and Red
    Audio::ClearRecords();
    box.Interact();
    EXPECT_TRUE(box.isPanelShown());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"openLootBox", "openLootBoxSound2"}));
    AdvanceSeconds(3);
    box.OpenLootPanel();  // already shown: nothing, and the 5 s are not restarted
    EXPECT_EQ(Heard().size(), 2u);
    // 3 + 2.1 = 5.1 s since the first opening, so the panel is gone. Had the second call restarted
    // the count, it would stay until 8 s.
    AdvanceSeconds(2.1);
    EXPECT_FALSE(box.isPanelShown());
}

TEST_F(Loot, OpeningAgainAfterTheHideRestartsTheFiveSeconds) {
    LootBox& box = BoxHolding({"铅笔"});
    box.Interact();
    AdvanceSeconds(5.1);
    ASSERT_FALSE(box.isPanelShown());
    box.Interact();
    // 4.9 s after the second opening the panel is still up, and at 5.1 s it is hidden. The time
    // counts from the latest opening, not from the first.
    AdvanceSeconds(4.9);
    EXPECT_TRUE(box.isPanelShown());
    AdvanceSeconds(0.2);
    EXPECT_FALSE(box.isPanelShown());
}

TEST_F(Loot, TakingOneIntoAFullBackpackKeepsTheItemAndItsButton) {
    LootBox& box = BoxHolding({"铅笔", "胶水"});
    FillBackpackLeaving(0);
    box.Interact();
    // The backpack has to accept the item before the box lets go of it. Removing it first would
    // lose it on a refusal.
    Click(Button(box, 0));
    EXPECT_EQ(Toast(), "背包已满!");
    EXPECT_EQ(box.currentItems.size(), 2u);
    EXPECT_EQ(Buttons(box), 2);
    EXPECT_TRUE(box.isPanelShown());
}

TEST_F(Loot, TakingOneMovesItIntoTheBackpackUnsavedAndDropsItsButton) {
    LootBox& box = BoxHolding({"铅笔", "胶水", "铅笔"});
    box.Interact();
    // Cleared after the opening, so the expected list holds just the click.
    Audio::ClearRecords();
    Click(Button(box, 2));  // the second 铅笔's button: the first 铅笔 leaves the list
    ASSERT_EQ(bag().backpack.size(), 1u);
    EXPECT_EQ(bag().backpack[0]->Name(), "铅笔");
    EXPECT_FALSE(Prefs::HasKey(BackpackManager::BackpackKey)) << "a raid saves at its end";
    // Both 铅笔 entries point to the same row, so removing by row takes the first match: of 铅笔, 胶水,
    // 铅笔 the last two remain. The remaining buttons must still show what the list holds.
    EXPECT_EQ(box.currentItems, (GoodsRows{GoodsRow("胶水"), GoodsRow("铅笔")}));
    EXPECT_EQ(Buttons(box), 2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"goodsClick"}));
    EXPECT_TRUE(box.isPanelShown());
}

TEST_F(Loot, TakeAllStopsAtTheFirstRefusalAndKeepsThePanelOpen) {
    LootBox& box = BoxHolding({"铅笔", "胶水", "校徽"});
    // Two free stacks take 铅笔 and 胶水, and 校徽 is refused. What was already taken stays in the
    // backpack, and the box keeps the rest in order.
    FillBackpackLeaving(2);
    box.Interact();
    Click(PanelOf(box).pickAllBtn->gameObject());
    EXPECT_EQ(Toast(), "背包已满!");
    EXPECT_EQ(box.currentItems, (GoodsRows{GoodsRow("校徽")}));
    ASSERT_EQ(Buttons(box), 1);
    EXPECT_EQ(Button(box, 0).GetComponent<LootItemButton>()->item, GoodsRow("校徽"));
    EXPECT_TRUE(box.isPanelShown());
    EXPECT_EQ(bag().backpack.back()->Name(), "胶水");
}

TEST_F(Loot, TakeAllOnAnEmptyBoxSaysThereIsNothing) {
    LootBox& box = BoxHolding({});
    box.PickAll();
    EXPECT_EQ(Toast(), "没有可拾取的物品");
}

TEST_F(Loot, TheLastItemEmptiesTheBox) {
    // The same good twice joins one stack, so the backpack ends with a single entry of count 2.
    LootBox& box = BoxHolding({"铅笔", "铅笔"});
    // Switched on by hand, so that finding it off at the end shows that the emptied box did it.
    box.rangeTip->SetActive(true);
    box.Interact();
    Click(PanelOf(box).pickAllBtn->gameObject());
    EXPECT_EQ(bag().backpack[0]->count, 2);
    EXPECT_FALSE(box.isPanelShown());
    EXPECT_FALSE(box.IsAvailable());
    EXPECT_FALSE(box.rangeTip->activeSelf());
    EXPECT_FALSE(box.GetComponent<Collider2D>()->enabled());
    Text& tip = *box.lootEmptyTipText;
    EXPECT_TRUE(tip.gameObject().activeInHierarchy());
    // The tip starts at scale 0 and grows in an animation. At 0.6 s it must rest at full size,
    // upright and opaque.
    EXPECT_FLOAT_EQ(tip.transform().localScale().x, 0);
    AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(tip.transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(tip.transform().localEulerAngles().z, 0);
    EXPECT_FLOAT_EQ(tip.color.a, 1);
}

TEST_F(Loot, ABoxWhoseRollsGaveNothingStartsEmptyWithoutTheTip) {
    // Row 0 is the Rookie row selected in SetUp. It is cleared before MakeBox because the box
    // rolls while starting.
    DifficultyDataManager::Instance().difficultyDatas[0].GoodsQualityProbability.clear();
    LootBox& box = MakeBox();
    EXPECT_TRUE(box.currentItems.empty());
    EXPECT_FALSE(box.IsAvailable());
    EXPECT_FALSE(box.lootEmptyTipText->gameObject().activeSelf());
    // A box that starts empty is unavailable, but it doesn't go through the emptying steps: its
    // collider stays on and the tip stays off, unlike after the last item is taken.
    EXPECT_TRUE(box.GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(Buttons(box), 0);
}
