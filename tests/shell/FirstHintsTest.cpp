// First-time hints: shown on a game's first entry with its keys as bound, never again after,
// again once the settings ask, and gone with the first input after the curtain.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "shell/FirstHints.h"
#include "shell/KeyBindings.h"

namespace {

class Hints : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        FirstHints::Install();
        // The first field is the label and the second the action names, separated by spaces, whose
        // bound keys are looked up. The last is the wording used on touch.
        FirstHints::Register(
            "HintedGame", GameKeys::Raid,
            {{"搜索", "search", "", "", "搜索按钮"},
             {"移动", "moveUp moveLeft moveDown moveRight", "", "左摇杆", "左下摇杆"}});
        SceneManager::Register("HintedGame", [] { GameObject::Create("Stage"); });
    }
    void TearDown() override {
        // A test binds search to G; the default goes back before the base class tears down, so
        // later tests start from it.
        KeyBindings::Reset(GameKeys::Raid);
        ShellTest::TearDown();
    }
    // Returns a marker when the text object is missing, so that no panel and an empty panel read
    // differently in a failure.
    static std::string Shown() {
        GameObject* text = GameObject::Find("HintsText");
        return text ? text->GetComponent<Text>()->text : "<none>";
    }
};

TEST_F(Hints, TheFirstEntryShowsTheBoundKeysOnceUntilTheSettingsAskAgain) {
    ASSERT_TRUE(KeyBindings::Bind(GameKeys::Raid, "search", "g").ok);
    SceneManager::LoadNow("HintedGame");
    // G comes from the binding made above, not from the default, and the four move actions are
    // joined into one line.
    EXPECT_EQ(Shown(), "G：搜索\nW A S D：移动");
    EXPECT_EQ(Prefs::GetInt(FirstHints::SeenKey(GameKeys::Raid), 0), 1);
    // The seen mark is already saved while the hints are still on screen; it does not wait for
    // them to be dismissed.
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    Input::QueueKey("w", true);  // during the curtain: not yet
    Step();
    EXPECT_NE(GameObject::Find("HintsPanel"), nullptr);
    // 1.1 s takes the test past the curtain, after which a key press counts.
    AdvanceSeconds(1.1);
    Input::QueueKey("a", true);
    Step();
    // The panel is looked for after a second frame, so its removal need not finish in the frame
    // that reads the key.
    Step();
    EXPECT_EQ(GameObject::Find("HintsPanel"), nullptr);

    SceneManager::LoadNow("HintedGame");
    EXPECT_EQ(GameObject::Find("HintsPanel"), nullptr) << "seen once, not again";
    FirstHints::ShowAgain();
    SceneManager::LoadNow("HintedGame");
    EXPECT_NE(GameObject::Find("HintsPanel"), nullptr);
}

TEST_F(Hints, TheLinesFollowTheInputInUse) {
    // The second hint has no action and a dash for each kind of input, which leaves its label
    // alone with no prompt in front.
    const std::vector<FirstHints::Hint> hints = {{"搜索", "search", "", "", "搜索按钮"},
                                                 {"出口", "", "-", "-", "-"}};
    Input::SetPadFamily(PadFamily::PlayStation);
    Input::QueueKey("pad a", true);
    Step();
    EXPECT_EQ(FirstHints::Lines(GameKeys::Raid, hints),
              (std::vector<std::string>{"✕：搜索", "出口"}));
    Input::QueueFinger(2, PointerPhase::Down, 10, 10);
    Step();
    EXPECT_EQ(FirstHints::Lines(GameKeys::Raid, hints),
              (std::vector<std::string>{"搜索按钮：搜索", "出口"}));
    // The pad family is shared state and would carry over into later tests.
    Input::SetPadFamily(PadFamily::Generic);
}

}  // namespace
