// The medal step: it opens only with the ladder's last weapon held, adds a lasting share of
// the bonuses given up to medalBonus, starts the ladder again and keeps what it says it keeps;
// the panel asks before anything is reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UpgradeFixture.h"
#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/Bonuses.h"
#include "upgrade/GoodsDataManager.h"
#include "upgrade/KeptChoices.h"
#include "upgrade/Medal.h"
#include "upgrade/MedalPanel.h"
#include "upgrade/WeaponCraftingManager.h"

using namespace WeaponUpgrade;

namespace {

class Medals : public UpgradeTest {
protected:
    void SetUp() override {
        UpgradeTest::SetUp();
        bag = &Make<BackpackManager>("BackpackManager");
        Make<WeaponCraftingManager>("WeaponCraftingManager");
        prefs = &PlayerPrefsManager::Instance();
    }
    void HoldWeapon(WeaponName name) {
        bag->AddWeapon(*GoodsDataManager::Instance().GetWeaponDataByName(NameText(name)), 1, true);
    }
    void HoldMaterial(const char* name, int32_t count) {
        bag->AddItem(*GoodsDataManager::Instance().GetGoodsDataByName(name), count, true);
    }
    /// A run that reached the top: bonuses, 丹药, materials and the ladder's last weapon.
    void ReachTheTop() {
        prefs->SetAttackBouns(5000);
        prefs->SetTimeGain(1001);
        prefs->SetWeaponUpgrademoneyNum(777);
        HoldMaterial("红物质", 9);
        HoldWeapon(WeaponName::红物质剑);
        HoldWeapon(*MedalWeapon());
    }

    BackpackManager* bag = nullptr;
    PlayerPrefsManager* prefs = nullptr;
};

TEST_F(Medals, OpenOnlyWithTheLaddersLastWeaponHeld) {
    ASSERT_TRUE(MedalWeapon().has_value());
    HoldWeapon(WeaponName::红物质剑);
    prefs->SetAttackBouns(5000);
    EXPECT_FALSE(CanEarnMedal());
    EXPECT_FALSE(EarnMedal());
    EXPECT_FLOAT_EQ(prefs->medalBonus(), 0);
    EXPECT_FLOAT_EQ(prefs->attackBouns(), 5000);
    EXPECT_EQ(bag->backpack.size(), 1u);
    EXPECT_NE(MedalButtonText().find("后可领取"), std::string::npos);
}

TEST_F(Medals, AMedalAddsATenthOfTheBonusesGivenUpAndStartsTheLadderAgain) {
    ReachTheTop();
    prefs->SetMoneyNum(321);  // the campus game's money is another game's
    KeepAutoAttack(true);
    ASSERT_TRUE(CanEarnMedal());
    EXPECT_FLOAT_EQ(MedalGain(), 600.1f);  // (5000 + 1001) / 10

    EXPECT_TRUE(EarnMedal());

    EXPECT_FLOAT_EQ(prefs->medalBonus(), 600.1f);
    EXPECT_FLOAT_EQ(prefs->attackBouns(), 0);
    EXPECT_FLOAT_EQ(prefs->timeGain(), 1);
    EXPECT_EQ(prefs->weaponUpgrademoneyNum(), 0);
    EXPECT_TRUE(bag->backpack.empty());
    EXPECT_EQ(KeptWeaponName(), "木镐");
    EXPECT_EQ(prefs->moneyNum(), 321);
    EXPECT_TRUE(KeptAutoAttack());
    // All of it is on the disk, nothing pending.
    EXPECT_EQ(Prefs::GetString(BackpackManager::SAVE_KEY), R"({"items":[]})");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("medalBonus", -1), 600.1f);
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    // The medal is the damage rule's third term: a new ladder starts stronger.
    EXPECT_FLOAT_EQ(
        DamagePerHit(1, prefs->attackBouns(), prefs->timeGain(), prefs->medalBonus(), 1), 601.1f);
    EXPECT_FALSE(CanEarnMedal());  // the next one wants the last weapon again
}

TEST_F(Medals, EachMedalRaisesTheBonusAgain) {
    ReachTheTop();
    ASSERT_TRUE(EarnMedal());
    prefs->SetAttackBouns(99);  // a second, shorter run
    HoldWeapon(*MedalWeapon());
    ASSERT_TRUE(EarnMedal());
    EXPECT_FLOAT_EQ(prefs->medalBonus(), 600.1f + 10);
}

TEST_F(Medals, TheButtonSaysWhatIsKeptAndWhatStartsAgain) {
    ReachTheTop();
    const std::string caption = MedalButtonText();
    for (const char* words :
         {"奖章加成永久 +600", "保留奖章加成", "武器", "材料", "丹药", "攻击与时间加成从头开始"})
        EXPECT_NE(caption.find(words), std::string::npos) << words;
}

// The panel: the button asks, and only 确定 resets.
class MedalPanelTest : public Medals {
protected:
    void SetUp() override {
        Medals::SetUp();
        GameObject& root = GameObject::Create("InfoView");
        GameObject& button = GameObject::Create("MedalBtn", &root.transform());
        button.AddComponent<Button>();
        GameObject::Create("Text", &button.transform()).AddComponent<Text>();
        GameObject& box = GameObject::Create("MedalConfirm", &root.transform());
        GameObject::Create("Question", &box.transform()).AddComponent<Text>();
        yes = &GameObject::Create("YesBtn", &box.transform()).AddComponent<Button>();
        no = &GameObject::Create("NoBtn", &box.transform()).AddComponent<Button>();
        confirm = &box;
        panel = &root.AddComponent<MedalPanel>();
        medalButton = button.GetComponent<Button>();
        Step();
    }
    MedalPanel* panel = nullptr;
    Button* medalButton = nullptr;
    Button* yes = nullptr;
    Button* no = nullptr;
    GameObject* confirm = nullptr;
};

TEST_F(MedalPanelTest, TheButtonOnlyAsksAndCancelChangesNothing) {
    EXPECT_FALSE(medalButton->interactable());
    ReachTheTop();
    Step();
    EXPECT_TRUE(medalButton->interactable());
    medalButton->Press();
    EXPECT_TRUE(confirm->activeSelf());
    EXPECT_FLOAT_EQ(prefs->attackBouns(), 5000);  // asked, nothing reset yet
    EXPECT_NE(MedalPanel::Question().find("从头开始"), std::string::npos);
    no->Press();
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_FLOAT_EQ(prefs->medalBonus(), 0);
    EXPECT_EQ(bag->backpack.size(), 3u);
}

TEST_F(MedalPanelTest, ConfirmingTakesTheMedalAndSaysSo) {
    ReachTheTop();
    Step();
    medalButton->Press();
    yes->Press();
    EXPECT_FLOAT_EQ(prefs->medalBonus(), 600.1f);
    EXPECT_TRUE(bag->backpack.empty());
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_EQ(toasts.back(), "获得奖章！奖章加成 +600");
}

}  // namespace
