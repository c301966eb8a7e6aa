// The hub: money text, rewarded videos, start buttons and the featured game's layout.
#include <algorithm>
#include <limits>
#include <vector>

#include "MenuFixture.h"
#include "menu/MainView.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "shell/LoadingManager.h"

using Brindor::MainView;

// Checks the hub from the outside: each test opens the menu with a project type and an amount of
// money, presses buttons by path, advances time and then reads texts, active flags, the current
// scene and the states sent to the host bridge. Parameterized fixtures repeat one body over
// amounts, reward buttons or featured games. Whatever the hub reads while starting, such as
// registered scenes or the platform, has to be set before Open, because Open already runs the
// first frames.
struct MoneyCase {
    int32_t money;
    const char* text;
};

class MoneyTextFormat : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyTextFormat, ShowsTenThousandsWithTwoDecimals) {
    EXPECT_EQ(MainView::MoneyText(GetParam().money), GetParam().text);
}

// The amount is divided by 10000 and rounded, not cut off: 99999 is 9.9999 and shows as 10.00,
// while 12345 is 1.2345 and shows as 1.23. The largest int32_t guards against overflow and lost
// digits.
INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyTextFormat,
    ::testing::Values(MoneyCase{0, "0.00万"}, MoneyCase{12345, "1.23万"},
                      MoneyCase{10000, "1.00万"}, MoneyCase{5000, "0.50万"},
                      MoneyCase{99999, "10.00万"}, MoneyCase{1234567, "123.46万"},
                      MoneyCase{std::numeric_limits<int32_t>::max(), "214748.36万"}));

TEST_F(MenuTest, OpeningTheMenuSendsStateOneAndShowsTheMoney) {
    Open(1, 12345);
    EXPECT_EQ(States(), std::vector<int>{1});
    EXPECT_EQ(TextAt("MainView/MoneyBar/moneyText"), "1.23万");
    EXPECT_EQ(TextAt("blackMarkeView/Panel/MoneyBar/moneyText"), "1.23万");
    EXPECT_EQ(TextAt("inventorySellView/Panel/MoneyBar/moneyText"), "1.23万");
}

// MenuTest is already a gtest fixture, so the parameter comes in through WithParamInterface rather
// than TestWithParam.
class RewardFrom : public MenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RewardFrom, AVideoWatchedToTheEndAddsTenThousandToAllThreeTexts) {
    Open(1, 5000);
    // rfind with position 0 can match only at the start, which makes this a prefix test: the hub's
    // own button needs no screen opened first.
    if (std::string(GetParam()).rfind("MainView", 0) != 0) {
        // The screens' own add-money buttons are reached through their open screen.
        const bool market = std::string(GetParam()).rfind("blackMarkeView", 0) == 0;
        Press(market ? "MainView/CampusBar/blackMarketBtn" : "MainView/CampusBar/backpackBtn");
        AdvanceSeconds(0.6);
    }
    Press(GetParam());
    EXPECT_EQ(Money(), 5000);  // nothing before the reward
    // The press only asks for a video; the bridge holds the request until the test answers it. A
    // false result would mean that nothing was pending.
    ASSERT_TRUE(HostBridge::Instance().GrantOldest());
    Step();
    // 5000 + 10000 = 15000, which the three texts below show as 1.50.
    EXPECT_EQ(Money(), 15000);
    EXPECT_EQ(Prefs::GetInt("moneyNum"), 15000);
    EXPECT_EQ(Toast(), "成功获得奖励!");
    for (const char* text :
         {"MainView/MoneyBar/moneyText", "blackMarkeView/Panel/MoneyBar/moneyText",
          "inventorySellView/Panel/MoneyBar/moneyText"})
        EXPECT_EQ(TextAt(text), "1.50万") << text;
}

INSTANTIATE_TEST_SUITE_P(Buttons, RewardFrom,
                         ::testing::Values("MainView/MoneyBar/addMoneyBtn",
                                           "blackMarkeView/Panel/MoneyBar/addMoneyBtn",
                                           "inventorySellView/Panel/MoneyBar/addMoneyBtn"));

TEST_F(MenuTest, ACancelledVideoGrantsNothing) {
    Open(1, 5000);
    Press("MainView/MoneyBar/addMoneyBtn");
    // Asserting the result proves that a request was waiting, so the unchanged money isn't just
    // the effect of a press that did nothing.
    ASSERT_TRUE(HostBridge::Instance().CancelOldest());
    Step();
    EXPECT_EQ(Money(), 5000);
    EXPECT_EQ(Toast(), "");
}

TEST_F(MenuTest, TheCampusStartButtonOpensTheMapSelectionAndLoadsNothing) {
    Open(1);
    Press("MainView/StartButtons/startBtn");
    // Waits longer than a screen needs to open, so that a scene load started by mistake would have
    // time to show in the active scene's name.
    AdvanceSeconds(1.5);
    EXPECT_TRUE(At("mapSelectView").activeSelf());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_EQ(States(), (std::vector<int>{1, 4}));
}

TEST_F(MenuTest, EscapeClosesTheScreenOnTopAndThenNothing) {
    Open(1);
    for (const char* screen : {"stashBtn", "blackMarketBtn", "backpackBtn"}) {
        Press(std::string("MainView/CampusBar/") + screen);
        AdvanceSeconds(0.6);
        // Maps the button's name to the view it opens; the names don't follow a common pattern, so
        // a new screen needs its own branch here.
        const char* view = std::string(screen) == "stashBtn"         ? "inventoryStashView"
                           : std::string(screen) == "blackMarketBtn" ? "blackMarkeView"
                                                                     : "inventorySellView";
        ASSERT_TRUE(At(view).activeSelf()) << view;
        Input::QueueKey("escape", true);
        // The release is queued as well, so the key isn't still held when the next round presses
        // it.
        Input::QueueKey("escape", false);
        AdvanceSeconds(0.6);
        EXPECT_FALSE(At(view).activeSelf()) << view;
    }
    Press("MainView/StartButtons/startBtn");
    AdvanceSeconds(0.6);
    EXPECT_TRUE(At("mapSelectView").activeSelf());
    Input::QueueKey("escape", true);
    AdvanceSeconds(0.6);
    EXPECT_FALSE(At("mapSelectView").activeSelf());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");  // nothing else reacts to the key
}

TEST_F(MenuTest, AGameNotBuiltYetIsLoggedAndTheMenuStaysUsable) {
    Open(1);
    // Has to exist before the presses, since it is what collects the lines they log.
    LogCapture log;
    Press("MainView/StartButtons/weaponUpgradeStartBtn");
    Press("MainView/StartButtons/kovaniStartBtn");
    EXPECT_TRUE(log.Contains("\"WeaponUpgrade\" is not built yet"));
    EXPECT_TRUE(log.Contains("\"KovaniGame\" is not built yet"));
    EXPECT_EQ(States(), std::vector<int>{1});  // nothing entered, nothing announced
    AdvanceSeconds(1.5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    // A curtain left up would cover the menu after a refused load.
    EXPECT_FALSE(LoadingManager::Find()->loadingPanelByBlackCurtain->activeSelf());
    Press("MainView/CampusBar/blackMarketBtn");
    EXPECT_TRUE(At("blackMarkeView").activeSelf());
}

TEST_F(MenuTest, TheMiningButtonLoadsItsSceneWithoutAStateAndTheUpgradeButtonSendsTwoFirst) {
    SceneManager::Register("KovaniGame", [] { GameObject::Create("Mine"); });
    SceneManager::Register("WeaponUpgrade", [] { GameObject::Create("Forge"); });
    Open(1);
    Press("MainView/StartButtons/kovaniStartBtn");
    AdvanceSeconds(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "KovaniGame");
    EXPECT_EQ(States(), std::vector<int>{1});

    SceneManager::LoadNow("Main");
    // The hub sends its state while starting, so these frames must run before the next press for
    // the second 1 to be recorded.
    Step(2);
    Press("MainView/StartButtons/weaponUpgradeStartBtn");
    // Checked before time advances: the 2 goes out with the press itself, ahead of the scene
    // change. The mining button added nothing between the two 1s.
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 2}));  // every return to the menu sends 1 again
    AdvanceSeconds(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "WeaponUpgrade");
}

// One featured game and the hub layout expected for it. `panel` is the only one of the three
// panels that may be active, and `last` names the button that must be the final child of the start
// column.
struct LayoutCase {
    int projectType;
    const char* panel;
    const char* startText;
    const char* kovaniText;
    const char* upgradeText;
    const char* last;
    const char* background;
};

class FeaturedGame : public MenuTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FeaturedGame, DecidesBackgroundPanelCaptionsAndTheLastButton) {
    const LayoutCase& c = GetParam();
    Open(c.projectType);
    for (const char* panel : {"koVaNiPanel", "brindorPanel", "weaponUpgradePanel"})
        EXPECT_EQ(At(std::string("MainView/") + panel).activeSelf(), std::string(panel) == c.panel)
            << panel;
    EXPECT_EQ(TextAt("MainView/StartButtons/startBtn"), c.startText);
    EXPECT_EQ(TextAt("MainView/StartButtons/kovaniStartBtn"), c.kovaniText);
    EXPECT_EQ(TextAt("MainView/StartButtons/weaponUpgradeStartBtn"), c.upgradeText);
    Transform& column = At("MainView/StartButtons").transform();
    EXPECT_EQ(column.GetChild(column.childCount() - 1).gameObject().name, c.last);
    auto* background = At("MainView/bgImage").GetComponent<Image>();
    // Without this check, two sprites that both failed to load would compare equal below.
    ASSERT_TRUE(background->sprite);
    EXPECT_EQ(background->sprite, Resources::Load<Sprite>(c.background));
    // The campus screens' buttons stay whatever game is featured.
    EXPECT_TRUE(At("MainView/CampusBar").activeSelf());
    for (const char* button : {"backpackBtn", "blackMarketBtn", "stashBtn"})
        EXPECT_TRUE(At(std::string("MainView/CampusBar/") + button).activeInHierarchy()) << button;
}

// In each row the featured game's button carries its own caption and comes last: type 0 gives
// kovaniStartBtn the text 开始挖矿, while types 1 and 2 show 柯瓦尼挖矿 there. The lambda names the cases
// Type0 to Type2.
INSTANTIATE_TEST_SUITE_P(
    Types, FeaturedGame,
    ::testing::Values(LayoutCase{0, "koVaNiPanel", "校园淘珑", "开始挖矿", "武器升级",
                                 "kovaniStartBtn", "Menu/SchoolBG"},
                      LayoutCase{1, "brindorPanel", "开始淘珑", "柯瓦尼挖矿", "武器升级",
                                 "startBtn", "Menu/SchoolBG"},
                      LayoutCase{2, "weaponUpgradePanel", "校园淘珑", "柯瓦尼挖矿", "丹锋纪",
                                 "weaponUpgradeStartBtn", "Menu/DiggingsBG"}),
    [](const auto& info) { return "Type" + std::to_string(info.param.projectType); });

// ---- Decorations --------------------------------------------------------------------------

namespace {

struct Box2 {
    float left, bottom, right, top;
};

// Corner 0 is the bottom left and corner 2 the top right, so two corners describe the box as long
// as the object isn't rotated.
Box2 WorldBox(const GameObject& object) {
    const auto corners = UI::RectOf(object)->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// What a text covers: its line's width centred in its box (the boxes are wider than the words).
Box2 GlyphBox(const Text& text) {
    Box2 box = WorldBox(text.gameObject());
    const float scale = UI::RectOf(text.gameObject())->lossyScale().x;
    // preferredWidth is in the text's local units, so it is scaled to world units before the
    // comparison. The minimum keeps a long text within its box: with a box from 0 to 200 and a
    // scaled width of 60, the result runs from 70 to 130.
    const float width = std::min(box.right - box.left, text.preferredWidth() * scale);
    const float centre = (box.left + box.right) / 2;
    return {centre - width / 2, box.bottom, centre + width / 2, box.top};
}

// Strict comparisons let boxes touch: a figure whose right edge equals a button's left edge
// doesn't overlap it.
bool Overlap(const Box2& a, const Box2& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

class HubDecorations : public MenuTest, public ::testing::WithParamInterface<int> {};

// Follows the figures for half a minute: they move, take no pointer hits and never stand
// on a button or a text of the hub, whichever game is featured.
TEST_P(HubDecorations, FiguresMoveWithoutEverCoveringAButtonOrAText) {
    Open(GetParam());
    GameObject& layer = At("MainView/Decorations");
    std::vector<Image*> figures;
    for (Image* image : layer.GetComponentsInChildren<Image>()) {
        EXPECT_FALSE(image->raycastTarget) << image->gameObject().name;
        figures.push_back(image);
    }
    // Fixes the number of figures, because the loops below would pass without checking anything if
    // the layer were empty.
    ASSERT_EQ(figures.size(), 3u);
    std::vector<Vector3> start;
    for (Image* figure : figures)
        start.push_back(figure->transform().position());
    MainView& hub = *At("MainView").GetComponent<MainView>();
    std::vector<bool> moved(figures.size(), false);
    // Covers 1800 frames but looks at every tenth, which makes 180 samples; an overlap between two
    // samples would go unnoticed.
    for (int frame = 0; frame < 30 * 60; frame += 10) {
        Step(10);
        for (size_t i = 0; i < figures.size(); ++i) {
            const Box2 figure = WorldBox(figures[i]->gameObject());
            // Once set, the flag stays set, so a figure that later returns to its starting point
            // still counts as moved.
            if (!(figures[i]->transform().position() == start[i])) moved[i] = true;
            for (Button* button : hub.GetComponentsInChildren<Button>())
                ASSERT_FALSE(Overlap(figure, WorldBox(button->gameObject())))
                    << figures[i]->gameObject().name << " on " << button->gameObject().name;
            for (Text* text : hub.GetComponentsInChildren<Text>())
                ASSERT_FALSE(Overlap(figure, GlyphBox(*text)))
                    << figures[i]->gameObject().name << " on " << text->gameObject().name;
        }
    }
    for (size_t i = 0; i < figures.size(); ++i)
        EXPECT_TRUE(moved[i]) << figures[i]->gameObject().name;
}

INSTANTIATE_TEST_SUITE_P(Types, HubDecorations, ::testing::Values(0, 1, 2));

TEST_F(MenuTest, TheAddMoneyButtonsHideOnTheHonorPlatform) {
    // Creates the LoadingManager that the next line changes. Open installs the shell objects
    // again, and the test relies on the platform set here outlasting that.
    ShellObjects::Install();
    LoadingManager::Find()->currentPlatform = CurrentPlatform::Honor;
    Open(1);
    EXPECT_FALSE(At("MainView/MoneyBar/addMoneyBtn").activeSelf());
    EXPECT_TRUE(At("MainView/MoneyBar/moneyText").activeSelf());
}
