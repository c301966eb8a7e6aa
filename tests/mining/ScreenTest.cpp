// The mining game's screen in the real scene: the sticks and keys feeding the input system,
// the trader buttons, the docker strip and package panel after digging and selling, and the
// weapon shop with its get-money fallback.
#include <gtest/gtest.h>

#include "MiningSceneSupport.h"
#include "mining/character/BaseWeapon.h"
#include "mining/character/PlayerController.h"
#include "mining/container/GameInputSystem.h"
#include "mining/container/KovaniEvents.h"
#include "mining/container/PlayerCommands.h"
#include "mining/map/KovaniMap.h"
#include "mining/model/PlayerModel.h"
#include "mining/model/WeaponModel.h"
#include "mining/ui/GameInputPanel.h"
#include "mining/ui/PackageViews.h"
#include "mining/ui/SealedHint.h"
#include "mining/ui/WeaponShop.h"
#include "platform/physics/Tilemap.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace KovaniWorld;

namespace {

// The children of this object are the docker's items in display order, pickaxes before props, so
// the tests reach them by index.
constexpr const char* DOCKER = "GameInputPanel/DockerView/Viewport/Content";
// The first object on this path exists only while the package panel is open, so a test has to call
// ShowPlayerPackagePanel before reading it.
constexpr const char* PACKAGE_LIST =
    "PlayerPackagePanel(Clone)/RightPanel/ContentScrollView/Viewport/Content";

// Works on the loaded mine: a test queues pointer or key input, or sends a command, and then reads
// the outcome from the input system, the player model and the scene's objects. Queued input takes
// effect in a Step; commands and model changes are mostly checked without one, to show that the
// views follow at once.
class ScreenTest : public MiningSceneTest {
protected:
    // The base fixture comes first, then the scene, because the panel can be looked up only after
    // the scene is loaded. A failed ASSERT in SetUp keeps the test body from running, so the tests
    // use panel without checking it.
    void SetUp() override {
        MiningSceneTest::SetUp();
        LoadGame();
        panel = Get<GameInputPanel>("GameInputPanel");
        ASSERT_NE(panel, nullptr);
    }
    /// A finger on a stick, moved by (dx, dy) shares of its range.
    void PushStick(const char* stick, Vector2 share, int finger = 1) {
        // Presses at the stick's centre, lets a frame take the press, then drags from there, so
        // the offset counts from the centre. The finger is left down: the stick stays pushed until
        // the caller queues an Up for the same finger.
        auto* joystick = Get<Joystick>(std::string("GameInputPanel/") + stick);
        const Rect r = UI::RectOf(joystick->gameObject())->WorldRect();
        const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
        // handleRange is in the stick's own units. The world scale turns it into the units of the
        // pointer, so that a share of 0.5 is half the range on a scaled screen too.
        const float range = joystick->handleRange * joystick->transform().lossyScale().x;
        Input::QueuePointer(finger, PointerPhase::Down, c.x, c.y);
        Step();
        Input::QueuePointer(finger, PointerPhase::Move, c.x + share.x * range,
                            c.y + share.y * range);
        Step();
    }
    GameInputSystem& InputSystem() { return System<GameInputSystem>(); }
    // False for an object that does not exist as well as for one hidden by itself or by a parent,
    // so a closed panel simply reads as not shown.
    bool Shown(const char* path) {
        GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    GameInputPanel* panel = nullptr;
};

TEST_F(ScreenTest, TheAttackStickIsNormalisedAndRestsAtZero) {
    EXPECT_EQ(InputSystem().AttackDir, Vector2(0, 0));
    std::vector<Vector3Int> attacks;
    const EventToken listening =
        KovaniApp::Interface().RegisterEvent<AttackMineMapEvent>([&](const AttackMineMapEvent& e) {
            // Reduces the stick's free direction to the one-cell step the map uses, so it can be
            // compared with LEFT and UP below.
            attacks.push_back(KovaniMap::CalcAttackDir(e.AttackDir));
        });
    // Drops what loading the scene has logged, so that the checks below see messages from these
    // frames alone.
    Log::ClearHistory();
    Step(5);
    EXPECT_TRUE(attacks.empty());  // a resting stick asks nothing
    EXPECT_FALSE(Log::Contains("[KovaniMap]: AttackMineMap"));
    // Half a push on both axes has length 0.7071. Divided by that, each part becomes 0.5 / 0.7071
    // = 0.7071: an attack has a direction but no strength.
    PushStick("AttackJoystick", {-0.5f, 0.5f});
    EXPECT_NEAR(InputSystem().AttackDir.x, -0.7071f, 1e-4f);
    EXPECT_NEAR(InputSystem().AttackDir.y, 0.7071f, 1e-4f);
    ASSERT_FALSE(attacks.empty());
    // An exact diagonal lies equally near to both directions, and rounding may tip it either way,
    // so both are accepted.
    EXPECT_TRUE(attacks.front() == KovaniMap::LEFT || attacks.front() == KovaniMap::UP);
    EXPECT_TRUE(Log::Contains("[KovaniMap]: AttackMineMap"));
    EXPECT_TRUE(Log::Contains("[KovaniMap]: (-1, 0, 0)") ||
                Log::Contains("[KovaniMap]: (0, 1, 0)"));
    // The callback writes into the local vector, so it has to be gone before that vector is.
    listening.Unregister();
}

TEST_F(ScreenTest, TheMoveStickAndTheKeysFeedTheMovement) {
    // Unlike the attack stick, this one is not normalised: the shares arrive as pushed, which is
    // what allows running at part speed.
    PushStick("MoveJoystick", {0.5f, 0.25f});
    EXPECT_NEAR(InputSystem().Movement.x, 0.5f, 1e-4f);
    EXPECT_NEAR(InputSystem().Movement.y, 0.25f, 1e-4f);
    // The finger lifts before the keys are read, so the values checked next come from the keyboard
    // alone.
    Input::QueuePointer(1, PointerPhase::Up, 0, 0);
    Input::QueueKey("a", true);
    Input::QueueKey("down", true);
    Step();
    // The two keys feed different values: "a" gives a full step to the left, while "down" aims the
    // attack and leaves Movement.y at 0.
    EXPECT_EQ(InputSystem().Movement, Vector2(-1, 0));
    EXPECT_EQ(InputSystem().AttackDir, Vector2(0, -1));
    Input::QueueKey("a", false);
    Input::QueueKey("down", false);
    Step();
    EXPECT_EQ(InputSystem().Movement, Vector2(0, 0));
    EXPECT_EQ(InputSystem().AttackDir, Vector2(0, 0));
}

TEST_F(ScreenTest, TraderButtonsShowOneAtATime) {
    EXPECT_FALSE(Shown("InteractionBtns/SellBtn"));
    EXPECT_FALSE(Shown("InteractionBtns/WeaponBtn"));
    // The two calls follow each other with no hide between them, so showing the second button has
    // to take the first one down.
    panel->ShowSellBtn();
    panel->ShowWeaponBtn();  // walking from the sell trader straight into the weapon trader
    EXPECT_FALSE(Shown("InteractionBtns/SellBtn"));
    EXPECT_TRUE(Shown("InteractionBtns/WeaponBtn"));
    // The hide call takes down the button that is showing, even though the other trader put it up.
    panel->HideSellBtn();  // leaving the sell area afterwards
    EXPECT_FALSE(Shown("InteractionBtns/WeaponBtn"));
}

TEST_F(ScreenTest, StandingAtATraderShowsItsButtonAndLeavingHidesIt) {
    GameObject* player = Find("Player");
    GameObject* trader = Find("SellNpc");
    // Nothing is called on the panel here: the button has to follow from where the player stands.
    // The frames after the move give the scene time to notice it.
    player->transform().SetPosition(trader->transform().position());
    Step(5);
    EXPECT_TRUE(Shown("InteractionBtns/SellBtn"));
    player->transform().SetPosition({0, 4, 0});
    Step(5);
    EXPECT_FALSE(Shown("InteractionBtns/SellBtn"));
}

TEST_F(ScreenTest, ANewPlayerSeesOnlyTheWoodenPickaxeInTheDocker) {
    // Comparing the whole list pins the number of items as well as their counts.
    EXPECT_EQ(Counts(DOCKER), (std::vector<std::string>{"x1"}));
}

TEST_F(ScreenTest, DiggingAddsPropsToTheDockerAtOnceAndSellingLeavesOnlyPickaxes) {
    App().SendCommand(AddPropCommand("20000001", 1));
    // No Step comes before this check: the docker has to be up to date when SendCommand returns.
    EXPECT_EQ(Counts(DOCKER), (std::vector<std::string>{"x1", "x1"}));
    App().SendCommand(AddPropCommand("20000001", 2));
    App().SendCommand(AddPropCommand("20000002", 1));
    // The second command raises the item already there, 1 + 2 = 3, while the new id gets an item
    // of its own at the end.
    EXPECT_EQ(Counts(DOCKER), (std::vector<std::string>{"x1", "x3", "x1"}));
    panel->ShowPlayerPackagePanel();
    Step();
    EXPECT_EQ(Counts(PACKAGE_LIST), (std::vector<std::string>{"x1", "x3", "x1"}));
    App().SendCommand(SellAllPropCommand());
    // A new player has 5 money. Three props at 1 and one at 3 bring 6, which makes 11.
    EXPECT_EQ(Model<PlayerModel>().Money(), 5 + 3 * 1 + 1 * 3);
    // One command refreshes both the docker and the open package panel, again without a frame in
    // between.
    EXPECT_EQ(Counts(DOCKER), (std::vector<std::string>{"x1"}));
    EXPECT_EQ(Counts(PACKAGE_LIST), (std::vector<std::string>{"x1"}));
}

TEST_F(ScreenTest, TheDockerKeepsItsItemsWhenOnlyCountsChange) {
    App().SendCommand(AddPropCommand("20000001", 1));
    GameObject* content = Find(DOCKER);
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->transform().childCount(), 2);
    // The addresses serve as identity: if they match later, the item was updated in place and not
    // rebuilt.
    GameObject* pickaxe = &content->transform().GetChild(0).gameObject();
    GameObject* dirt = &content->transform().GetChild(1).gameObject();
    // The first prop added an item, which is a change of the kind that gets logged, so the history
    // is emptied before the absence of that message is checked.
    Log::ClearHistory();
    // The same id appears twice in one command and both entries count: 1 + 4 + 1 = 6.
    App().SendCommand(AddPropCommand(ItemCounts{{"20000001", 4}, {"20000001", 1}}));
    EXPECT_EQ(&content->transform().GetChild(0).gameObject(), pickaxe);
    EXPECT_EQ(&content->transform().GetChild(1).gameObject(), dirt);
    EXPECT_EQ(Counts(DOCKER), (std::vector<std::string>{"x1", "x6"}));
    EXPECT_FALSE(Log::Contains("[DockerView]: UpdateView"));  // nothing came or went
    // A new pickaxe goes before the props; the dirt item moves down, still the same object.
    Model<PlayerModel>().AddWeapon("30000002", 1);
    EXPECT_EQ(Counts(DOCKER), (std::vector<std::string>{"x1", "x1", "x6"}));
    EXPECT_EQ(&content->transform().GetChild(2).gameObject(), dirt);
    EXPECT_TRUE(Log::Contains("[DockerView]: UpdateView"));
    Step();  // the frame's end changes nothing: no item was removed
    EXPECT_EQ(content->transform().childCount(), 3);
}

TEST_F(ScreenTest, TheSellPanelSellsEverythingAndCloses) {
    App().SendCommand(AddPropCommand("20000003", 2));
    panel->ShowSellPanel();
    Step();
    // The host's last state tells which panel was announced: 6 for this one, 7 for the weapon shop
    // and 10 for the get-money panel.
    EXPECT_EQ(HostBridge::Instance().lastState(), 6);
    Click("NpcSellPanel(Clone)/SellBtn");
    Step();
    // Two props of this kind at 6 each add 12 to the starting 5.
    EXPECT_EQ(Model<PlayerModel>().Money(), 5 + 12);
    EXPECT_EQ(Find("NpcSellPanel(Clone)"), nullptr);
}

TEST_F(ScreenTest, TheSellPanelSaysWhatSellingEverythingBrings) {
    // Nothing to sell has a sentence of its own instead of a total of 0.
    EXPECT_EQ(SellPanel::TotalText(0), "背包里还没有矿石");
    App().SendCommand(AddPropCommand("20000003", 2));
    panel->ShowSellPanel();
    Step();
    EXPECT_EQ(Get<Text>("NpcSellPanel(Clone)/Panel/Total")->text, "全部出售可得 12 金币");
}

TEST_F(ScreenTest, TheShopShowsEachPickaxesStatsAndOnlyRowsThatCanBeHeld) {
    // An eleventh row with no pickaxe to hold: listed, it would be sold and then dig nothing.
    Model<WeaponModel>().LoadFromText(
        "UUID,Name,Icon,Damage,Gap,Distance,Price,Selling\n30000011,幻影镐,Wood,9,0.2,3,50,1\n",
        "extra");
    // LoadFromText has added to the table, not replaced it: the shipped rows are still there, and
    // the row count below includes the extra one. The row must be in place before the panel opens
    // and builds its list.
    panel->ShowWeaponPanel();
    Step();
    GameObject* content = Find("NpcWeaponPanel(Clone)/LeftPanel/WeaponScrollView/Viewport/Content");
    // Every shipped row has a pickaxe to hold; only the extra one is left out.
    ASSERT_EQ(content->children().size(), Model<WeaponModel>().WeaponInfos().size() - 1);
    EXPECT_TRUE(
        Log::Contains("30000011 幻影镐 has no pickaxe to hold; the shop does not offer it"));
    const WeaponInfo& wood = *Model<WeaponModel>().GetWeaponInfoFromUuid("30000001");
    Transform* stats = content->children()[0]->transform().Find("InfoBlock/Stats");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->gameObject().GetComponent<Text>()->text, StatsText(wood));
    // The check above compares StatsText with itself, so this one looks for the distance from the
    // table in its text.
    EXPECT_NE(StatsText(wood).find("距离 " + std::to_string(wood.AttackDistance) + "格"),
              std::string::npos);
}

TEST_F(ScreenTest, APlayerWalledInByTilesIsToldOnceThatRestoreBringsThemUp) {
    auto* sealed = Get<SealedHint>("GameInputPanel");
    ASSERT_NE(sealed, nullptr);
    Tilemap& mine = *Find("KovaniMap/MineMap")->GetComponent<Tilemap>();
    const Vector3 feet = Find("Player")->transform().position();
    // The player's position is at the feet, on the border with the floor. Raising the point by
    // 0.45 puts it inside the cell the body stands in, which makes the floor the cell below.
    const Vector3Int cell = mine.WorldToCell({feet.x, feet.y + 0.45f, 0});
    const std::shared_ptr<Tile> dirt = mine.GetTile({cell.x, cell.y - 1, 0});
    // Proves that there is a floor under the player, and supplies the tile for the walls.
    ASSERT_TRUE(dirt);
    AdvanceSeconds(2);
    EXPECT_FALSE(Shown("GameInputPanel/SealedHint"));  // free to move: nothing to say
    // Left, right and above; the floor already closes the fourth side.
    for (const Vector3Int side : {Vector3Int{-1, 0, 0}, Vector3Int{1, 0, 0}, Vector3Int{0, 1, 0}})
        mine.SetTile({cell.x + side.x, cell.y + side.y, 0}, dirt);
    // True without a Step, so the answer comes from the tiles as they are now. Showing the hint
    // takes time on top of that.
    EXPECT_TRUE(sealed->IsSealed());
    AdvanceSeconds(2);
    EXPECT_TRUE(Shown("GameInputPanel/SealedHint"));
    EXPECT_EQ(Get<Text>("GameInputPanel/SealedHint/Text")->text, SealedHint::HINT);
    // The hint came up somewhere within the two seconds before, so a full SHOW_SECONDS from here
    // is enough for it to go.
    AdvanceSeconds(SealedHint::SHOW_SECONDS);
    EXPECT_FALSE(Shown("GameInputPanel/SealedHint"));
    // The player is still walled in, so it is having shown the hint already that keeps it down.
    AdvanceSeconds(3);
    EXPECT_FALSE(Shown("GameInputPanel/SealedHint"));  // once is enough
}

TEST_F(ScreenTest, TheDockerMarksThePickaxeInHand) {
    Model<PlayerModel>().AddWeapon("30000002", 1);
    Step();
    // Looks the item up again on each call, and reads the mark's own switch, whatever its parents
    // do.
    auto held = [&](int i) {
        return Find(DOCKER)->transform().GetChild(i).Find("HeldMark")->gameObject().activeSelf();
    };
    EXPECT_TRUE(held(0));
    // Owning a second pickaxe does not put it in the hand.
    EXPECT_FALSE(held(1));
    Model<PlayerModel>().SetCurrentWeapon("30000002");
    Step();
    EXPECT_FALSE(held(0));
    EXPECT_TRUE(held(1));
}

TEST_F(ScreenTest, EquippingInTheIntroPanelChangesThePickaxeAndTheStickIcon) {
    Model<PlayerModel>().AddWeapon("30000002", 1);
    panel->ShowPlayerPackagePanel();
    Step();
    Click(std::string(PACKAGE_LIST) + "/PackageItem(Clone)");
    EXPECT_TRUE(Shown("PlayerPackagePanel(Clone)/IntroPanel"));
    // A pickaxe's intro goes without the description line.
    EXPECT_FALSE(Shown("PlayerPackagePanel(Clone)/IntroPanel/IntroBlock/DescriptionText"));
    // The first item is the wooden pickaxe; show the stone one and equip it.
    Find("PlayerPackagePanel(Clone)")
        ->GetComponent<PlayerPackagePanel>()
        ->ShowIntroPanel("30000002");
    // One press has to reach everything that follows the current pickaxe: the model, the intro
    // panel, the attack stick's icon and the pickaxe in the player's hand. The checks below run
    // without a Step.
    Click("PlayerPackagePanel(Clone)/IntroPanel/IntroBlock/Bottom/EquipBtn");
    EXPECT_EQ(Model<PlayerModel>().CurrentWeapon(), "30000002");
    EXPECT_FALSE(Shown("PlayerPackagePanel(Clone)/IntroPanel"));
    const WeaponInfo* stone = Model<WeaponModel>().GetWeaponInfoFromUuid("30000002");
    EXPECT_EQ(Get<Image>("AttackJoystick/Handle")->sprite, stone->Icon);
    EXPECT_EQ(Get<PlayerController>("Player")->weapon()->Info().UUID, "30000002");
}

TEST_F(ScreenTest, BuyingWithTooLittleMoneyOpensTheGetMoneyPanelAndAVideoPays100) {
    panel->ShowWeaponPanel();
    Step();
    EXPECT_EQ(HostBridge::Instance().lastState(), 7);
    GameObject* content = Find("NpcWeaponPanel(Clone)/LeftPanel/WeaponScrollView/Viewport/Content");
    ASSERT_EQ(content->children().size(), Model<WeaponModel>().WeaponInfos().size());
    // Rows follow the table, so index 1 is the stone pickaxe. The pointer is used again after the
    // video, which relies on the shop staying open underneath and keeping its rows.
    Button* stone = content->children()[1]->GetComponent<Button>();  // 100 money
    stone->Press();
    EXPECT_TRUE(Log::Contains("[UnlockWeaponCommandWithMoney]: Money is less"));
    EXPECT_EQ(Model<PlayerModel>().Money(), 5);
    EXPECT_EQ(HostBridge::Instance().lastState(), 10);
    ASSERT_NE(Find("GetMoneyPanel(Clone)"), nullptr);
    Click("GetMoneyPanel(Clone)/Bottom/AgreeBtn");
    // Plays the host's part and grants the oldest waiting request. It is asserted because the
    // money checks below depend on the reward.
    ASSERT_TRUE(HostBridge::Instance().GrantOldest());
    Step(2);
    EXPECT_EQ(Model<PlayerModel>().Money(), 105);
    EXPECT_TRUE(Log::Contains("[AddMoneyCommand]: 100"));
    EXPECT_EQ(Find("GetMoneyPanel(Clone)"), nullptr);

    stone->Press();  // now it is enough
    // 5 + 100 from the video, less the price of 100, is 5 again.
    EXPECT_EQ(Model<PlayerModel>().Money(), 5);
    EXPECT_TRUE(Model<PlayerModel>().HasWeapon("30000002"));
    EXPECT_EQ(Model<PlayerModel>().CurrentWeapon(), "30000001");  // buying does not equip
    // A row shows either its price or its owner block, and buying swaps the two.
    EXPECT_FALSE(stone->transform().Find("RightBlock/Price")->gameObject().activeSelf());
    EXPECT_TRUE(stone->transform().Find("RightBlock/Owner")->gameObject().activeSelf());
    EXPECT_EQ(Counts("NpcWeaponPanel(Clone)/RightPanel/PackageScrollView/Viewport/Content"),
              (std::vector<std::string>{"x1", "x1"}));
    stone->Press();  // owned: nothing
    EXPECT_EQ(Model<PlayerModel>().GetWeaponCount("30000002"), 1);
}

TEST_F(ScreenTest, AnOwnedPickaxeSellsBackFromTheShopButTheOneInHandCannot) {
    // Added but not equipped, so row 0 is the pickaxe in hand and row 1 is one that may be sold.
    Model<PlayerModel>().AddWeapon("30000002", 1);
    panel->ShowWeaponPanel();
    Step();
    GameObject* content = Find("NpcWeaponPanel(Clone)/LeftPanel/WeaponScrollView/Viewport/Content");
    ASSERT_NE(content, nullptr);
    auto sellButton = [&](size_t row) {
        return content->children()[row]
            ->transform()
            .Find("RightBlock/Owner/SellBtn")
            ->gameObject()
            .GetComponent<Button>();
    };
    auto caption = [&](size_t row) {
        return content->children()[row]
            ->transform()
            .Find("RightBlock/Owner/SellBtn/Text")
            ->gameObject()
            .GetComponent<Text>()
            ->text;
    };
    EXPECT_EQ(caption(0), "手中的镐");
    EXPECT_FALSE(sellButton(0)->interactable());
    EXPECT_EQ(caption(1), "卖出 +50");

    // Press is called directly on a button that is not interactable, and must still sell nothing.
    sellButton(0)->Press();  // the wooden pickaxe in hand stays
    EXPECT_TRUE(Model<PlayerModel>().HasWeapon("30000001"));
    sellButton(1)->Press();
    // The 50 in the caption on top of the starting 5.
    EXPECT_EQ(Model<PlayerModel>().Money(), 55);
    EXPECT_FALSE(Model<PlayerModel>().HasWeapon("30000002"));
    // Once sold, the row offers the pickaxe for its price again, and it leaves the list of owned
    // items.
    EXPECT_TRUE(
        content->children()[1]->transform().Find("RightBlock/Price")->gameObject().activeSelf());
    EXPECT_EQ(Counts("NpcWeaponPanel(Clone)/RightPanel/PackageScrollView/Viewport/Content"),
              (std::vector<std::string>{"x1"}));
}

TEST_F(ScreenTest, EscapeClosesTheTopPanelThenGoesHome) {
    // Press and release go into separate frames, so the key is seen going down before it comes up.
    Input::QueueKey("b", true);
    Step();
    Input::QueueKey("b", false);
    Step();
    ASSERT_NE(Find("PlayerPackagePanel(Clone)"), nullptr);
    Input::QueueKey("escape", true);
    Step(2);
    EXPECT_EQ(Find("PlayerPackagePanel(Clone)"), nullptr);
}

}  // namespace

TEST_F(ScreenTest, AStickHeldWhileTheOtherHandGoesHomeLetsGoAndTheSameFingerPlaysOn) {
    SceneManager::Register("Main", [] { GameObject::Create("MenuMarker"); });
    // Finger 1 stays down from here on; no Up is queued for it before the scene changes.
    PushStick("MoveJoystick", {0.5f, 0});
    PointerAt(2, PointerPhase::Down, "GameInputPanel/HomeBtn");
    PointerAt(2, PointerPhase::Up, "GameInputPanel/HomeBtn");
    Step(3);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Main");
    // Leaving the scene has to forget finger 1 as well, although it was not lifted.
    EXPECT_TRUE(EventSystem::PressedPointers().empty());

    // The finger that held the stick presses again, in the menu and back in the mine.
    Input::QueuePointer(1, PointerPhase::Down, 300, 300);
    Input::QueuePointer(1, PointerPhase::Up, 300, 300);
    Step();
    LoadGame();
    PushStick("MoveJoystick", {0.5f, 0});
    // The same push by the same finger gives the same value as in a fresh scene, so nothing of the
    // earlier hold is left.
    EXPECT_NEAR(InputSystem().Movement.x, 0.5f, 1e-4f);
}
