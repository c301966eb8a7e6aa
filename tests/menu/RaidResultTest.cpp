// Back in the menu after a raid: the result card, once, closed by a tap or Escape.
#include "MenuFixture.h"
#include "menu/RaidResultCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "raid/RaidRecord.h"

using namespace Brindor;

namespace {

// Checks what the menu shows when it starts after a raid. The fixture's tests put the outcome into
// RaidRecord or the store first and call Open afterwards, since the card or toast is expected once
// the menu has started. The record is reset after the base SetUp has switched the store to memory
// and again before the base TearDown, so no raid carries over into another test.
class MenuAfterRaid : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        RaidRecord::Reset();
    }
    void TearDown() override {
        RaidRecord::Reset();
        MenuTest::TearDown();
    }
    static void EndRaid(bool extracted) {
        RaidRecord::Begin("Map3", LevelDifficulty::Hell);
        RaidRecord::End(extracted, 15000);
    }
    static RaidResultCard* Card() { return FindFirst<RaidResultCard>(); }
};

}  // namespace

TEST(RaidResultLines, TheCardNamesMapDifficultyTimeEnemiesAndTheValue) {
    struct Case {
        RaidResult result;
        const char* title;
        const char* lines;
    };
    // Seconds are rounded before they are split into minutes: 185.4 becomes 185, or 3 minutes 05,
    // and 59.6 becomes 60, shown as 1 minute 00 and not as 60 seconds. The value is counted in
    // units of 10,000, so 15000 reads 1.50.
    const Case cases[] = {
        {{"Map1", LevelDifficulty::Hell, 185.4f, 5, 15000, true},
         "撤离成功",
         "地图：小学部 · 地狱\n用时：3分05秒\n击败敌人：5\n带出价值：1.50万"},
        {{"Map4", LevelDifficulty::Rookie, 59.6f, 0, 0, false},
         "撤离失败",
         "地图：大校园 · 新手\n用时：1分00秒\n击败敌人：0\n损失价值：0.00万"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(RaidResultCard::Title(c.result), c.title);
        EXPECT_EQ(RaidResultCard::Lines(c.result), c.lines);
    }
}

TEST_F(MenuAfterRaid, AfterARaidTheMenuShowsItsCardOnceAndEscapeClosesIt) {
    EndRaid(false);
    Open(1);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(At("RaidResultCard/Panel/Header/Title").GetComponentInChildren<Text>()->text,
              "撤离失败");
    Input::QueueKey("escape", true);
    Input::QueueKey("escape", false);
    Step(2);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(At("mapSelectView").activeSelf()) << "the key was the card's";
    // Loading the scene again without a new raid proves that showing the card used up the result.
    ASSERT_TRUE(SceneManager::LoadNow("Main"));
    Step(2);
    EXPECT_EQ(Card(), nullptr) << "once";
}

TEST_F(MenuAfterRaid, ATapAnywhereClosesTheCard) {
    EndRaid(true);
    Open(1);
    ASSERT_NE(Card(), nullptr);
    Card()->GetComponent<Button>()->Press();
    Step();
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(MenuAfterRaid, AStartAfterALeftRaidSaysSoInsteadOfACard) {
    Prefs::SetString("Player_Backpack",
                     "{\"items\":[{\"itemID\":\"三角尺\",\"isWeapon\":false,\"count\":2}]}");
    // The running mark with no ended raid stands for a raid that was left; the stored backpack is
    // emptied for it.
    Prefs::SetInt(RaidRecord::RUNNING_KEY, 1);
    Open(1);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(MessageManager::Find()->CurrentText(), RaidRecord::LEFT_RAID_TOAST);
    EXPECT_EQ(Prefs::GetString("Player_Backpack"), "{\"items\":[]}");
}
