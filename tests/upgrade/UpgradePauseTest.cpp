// The pause in the crafting game: Escape opens it, the time gain stands still while it is
// open, and Enter on its focused 继续 lets the game go on.
#include "UpgradeSceneSupport.h"
#include "shell/PauseMenu.h"
#include "upgrade/HUDView.h"

namespace {

class UpgradePause : public UpgradeSceneTest {
protected:
    void SetUp() override {
        UpgradeSceneTest::SetUp();
        PauseMenu::Install();
        PauseMenu::SetHome(WeaponUpgrade::UPGRADE_SCENE, [] { WeaponUpgrade::HUDView::GoHome(); });
    }
    void TearDown() override {
        PauseMenu::Resume();
        UpgradeSceneTest::TearDown();
    }
    static void Press(const char* key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
    }
};

TEST_F(UpgradePause, TheTimeGainStandsStillWhilePausedAndGoesOnAfter) {
    LoadGame();
    Press("escape");
    Step();
    ASSERT_TRUE(PauseMenu::isOpen());
    const float paused = Prefs().timeGain();
    AdvanceSeconds(10);
    EXPECT_FLOAT_EQ(Prefs().timeGain(), paused);
    EXPECT_EQ(SceneManager::ActiveSceneName(), WeaponUpgrade::UPGRADE_SCENE)
        << "Escape no longer leaves";
    Press("return");  // the focus starts on 继续
    Step();
    EXPECT_FALSE(PauseMenu::isOpen());
    AdvanceSeconds(10);
    EXPECT_GT(Prefs().timeGain(), paused);
}

}  // namespace
