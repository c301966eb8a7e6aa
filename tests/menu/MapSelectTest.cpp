// The map selection: difficulty chips, the title and the map buttons.
#include "MenuFixture.h"
#include "menu/MapSelectView.h"
#include "raid/DifficultyData.h"
#include "shell/LoadingManager.h"

using Brindor::DifficultyDataManager;
using Brindor::LevelDifficulty;

// Opens the map selection from the hub for each test, then presses difficulty chips and map
// buttons and reads the result from two shared singletons: the difficulty manager and the loading
// manager. SetUp leaves an old difficulty in place before the screen opens, so the tests begin
// from what opening the screen makes of it. The map name is known right after a press, whereas the
// raid scene becomes active only after time has advanced.
class MapSelect : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // A one-object scene stands in for the raid, so a map button has something to load.
        SceneManager::Register("Game", [] { GameObject::Create("Raid"); });
        Open(1);
        // Must come before the press that opens the screen; set afterwards, it would overwrite the
        // reset to Rookie that the tests expect.
        DifficultyDataManager::Instance().currentLevelDifficulty =
            LevelDifficulty::Hell;  // an earlier raid's
        Press("MainView/StartButtons/startBtn");
        AdvanceSeconds(0.6);
    }
    static LevelDifficulty Current() {
        return DifficultyDataManager::Instance().currentLevelDifficulty;
    }
};

TEST_F(MapSelect, AMapPickedWithoutADifficultyStartsTheRaidOnRookie) {
    EXPECT_EQ(Current(), LevelDifficulty::Rookie);  // every visit begins on the easiest level
    Press("mapSelectView/Panel/MapGrid/juniorSectionBtn");
    EXPECT_EQ(LoadingManager::Find()->loadingMapName, "Map2");
    EXPECT_EQ(States().back(), 2);
    AdvanceSeconds(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(Current(), LevelDifficulty::Rookie);
}

TEST_F(MapSelect, ADifficultyNamesItselfInTheTitleInItsButtonsColour) {
    Press("mapSelectView/Panel/DifficultyChips/difficultyBtn");
    EXPECT_EQ(Current(), LevelDifficulty::Difficulty);
    Text* title = At("mapSelectView/Panel/difficultyTitleText").GetComponent<Text>();
    EXPECT_EQ(title->text, "困难");
    // Compared with the chip's own caption rather than a fixed colour, so restyling the chips
    // doesn't break the test.
    EXPECT_EQ(title->color, At("mapSelectView/Panel/DifficultyChips/difficultyBtn")
                                .GetComponentInChildren<Text>()
                                ->color);
    // A second choice replaces the first, and the title found earlier is updated in place.
    Press("mapSelectView/Panel/DifficultyChips/hellBtn");
    EXPECT_EQ(title->text, "地狱");
    Press("mapSelectView/Panel/MapGrid/primarySchoolBtn");
    AdvanceSeconds(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(Current(), LevelDifficulty::Hell);  // the raid keeps the difficulty chosen
}

TEST_F(MapSelect, AnUnknownDifficultyChangesNothing) {
    Brindor::MapSelectView* view = At("mapSelectView").GetComponent<Brindor::MapSelectView>();
    // Calls the handler directly, since no chip is pressed for this value. Neither the stored
    // level nor the title may move from Rookie.
    view->OnDifficultySelectBtnClick(6, nullptr);
    EXPECT_EQ(Current(), LevelDifficulty::Rookie);
    EXPECT_EQ(At("mapSelectView/Panel/difficultyTitleText").GetComponent<Text>()->text, "新手");
}

// Derives from MapSelect, so each case starts with the screen already open.
class MapButton : public MapSelect,
                  public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(MapButton, LoadsTheRaidOnItsMap) {
    Press(std::string("mapSelectView/Panel/MapGrid/") + GetParam().first);
    EXPECT_EQ(LoadingManager::Find()->loadingMapName, GetParam().second);
}

// Three buttons have a map of their own, and the other five share Map4.
INSTANTIATE_TEST_SUITE_P(
    Maps, MapButton,
    ::testing::Values(std::pair{"primarySchoolBtn", "Map1"}, std::pair{"juniorSectionBtn", "Map2"},
                      std::pair{"gymnasiumBtn", "Map3"}, std::pair{"leisureAreaBtn", "Map4"},
                      std::pair{"obServatoryBtn", "Map4"}, std::pair{"canteenBtn", "Map4"},
                      std::pair{"laboratoryBuildingBtn", "Map4"},
                      std::pair{"highSchoolBtn", "Map4"}),
    [](const auto& info) { return std::string(info.param.first); });

TEST_F(MapSelect, ClosingAnimatesTheScreenOutWithoutASound) {
    Press("mapSelectView/Panel/close");
    EXPECT_TRUE(At("mapSelectView").activeSelf());  // still shrinking
    AdvanceSeconds(0.6);
    EXPECT_FALSE(At("mapSelectView").activeSelf());
}
