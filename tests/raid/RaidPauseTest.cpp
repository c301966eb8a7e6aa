// The pause in a raid: a lost focus or the pad's Start stops the exit countdown, and the
// pause's home gives the raid up as the HUD's home button does.
#include "RaidSceneSupport.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "raid/ExitPassage.h"
#include "raid/HUDView.h"
#include "raid/Map.h"
#include "raid/MapManager.h"
#include "raid/UIManager.h"
#include "shell/PauseMenu.h"

using namespace Brindor;

namespace {

class RaidPause : public RaidSceneTest {
protected:
    void SetUp() override {
        RaidSceneTest::SetUp();
        PauseMenu::Install();
        // The action looks the HUD up when home is pressed, as each loaded raid has its own, and
        // does nothing without one.
        PauseMenu::SetHome(RAID_SCENE, [] {
            if (HUDView* hud = UIManager::Hud()) hud->OnBackHomeBtnClick();
        });
    }
    void TearDown() override {
        // Ends a pause that a failed assertion may have left open, before the scene support is
        // taken down.
        PauseMenu::Resume();
        RaidSceneTest::TearDown();
    }
    // Needs a loaded raid. The countdown is set to 10 seconds whatever the level says, and the
    // sync lets physics see the player on the pad before the next frame.
    static ExitPassage& StandInPassage() {
        ExitPassage& exit = *FindFirst<MapManager>()->placed->exitPassages.at(0);
        exit.extractTime = 10;
        GameManager::Player()->transform().SetPosition(exit.transform().position());
        Physics2D::SyncTransforms();
        return exit;
    }
    static void Press(const char* key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
    }
};

TEST_F(RaidPause, ALostFocusStopsTheExitCountdownUntilThePlayerResumes) {
    LoadRaid("Map1");
    ExitPassage& exit = StandInPassage();
    AdvanceSeconds(2);
    Input::QueueFocus(false);
    Step();
    ASSERT_TRUE(PauseMenu::isOpen());
    // Read once the menu is open, so the frame that took the lost focus is already counted and the
    // value must then hold.
    const float before = exit.timer;
    AdvanceSeconds(20);  // twice the countdown
    EXPECT_FLOAT_EQ(exit.timer, before);
    EXPECT_FALSE(GameManager::RaidOver());
    Press(PauseMenu::PAD_START);
    Step();
    EXPECT_FALSE(PauseMenu::isOpen());
    AdvanceSeconds(1);
    EXPECT_NEAR(exit.timer, before + 1, 0.05f);
}

TEST_F(RaidPause, ThePadsStartOpensItAndThePanelsHomeGivesTheRaidUp) {
    LoadRaid("Map1");
    Press(PauseMenu::PAD_START);
    Step();
    ASSERT_TRUE(PauseMenu::isOpen());
    // Nothing steps between the press and the checks, so the menu must close and the raid end
    // within the press itself; the two seconds after are for the way back to the menu.
    GameObject::Find("pauseHomeBtn")->GetComponent<Button>()->Press();
    EXPECT_FALSE(PauseMenu::isOpen());
    EXPECT_TRUE(GameManager::RaidOver());
    AdvanceSeconds(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}

TEST_F(RaidPause, KeysReachThePanelNotTheGameAndItsEscapeResumes) {
    LoadRaid("Map1");
    Vector3 start = GameManager::Player()->transform().position();
    ASSERT_TRUE(PauseMenu::Open());
    // The key stays down for a second of open menu, and the place is compared exactly.
    Input::QueueKey("d", true);
    AdvanceSeconds(1);
    Input::QueueKey("d", false);
    EXPECT_EQ(GameManager::Player()->transform().position(), start);
    Press("escape");
    Step();
    EXPECT_FALSE(PauseMenu::isOpen());
}

}  // namespace
