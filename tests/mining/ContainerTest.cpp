// The mining container over a run: one set-up, models that outlive scenes, handlers that
// do not, the volumes and the two systems.
#include <gtest/gtest.h>

#include "MiningTestSupport.h"
#include "mining/container/GameInputSystem.h"
#include "mining/container/GameSystem.h"
#include "mining/container/PlayerCommands.h"
#include "mining/map/MapModel.h"
#include "mining/model/ConfigModel.h"
#include "mining/model/MineModel.h"
#include "mining/model/PlayerModel.h"
#include "mining/model/PropModel.h"
#include "mining/model/WeaponModel.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/DesktopHostBridge.h"

using namespace KovaniWorld;

namespace {

class KovaniContainer : public MiningTest {};

TEST_F(KovaniContainer, FirstAccessSetsUpEveryPartOnceAndLaterAccessesReuseIt) {
    // The capture has to start before the first App() call, so that it also catches what the
    // set-up writes.
    LogCapture log;
    KovaniApp& app = App();
    EXPECT_TRUE(app.IsInitialized());
    for (bool initialised :
         {app.GetModel<PropModel>()->IsInitialized(), app.GetModel<MapModel>()->IsInitialized(),
          app.GetModel<MineModel>()->IsInitialized(), app.GetModel<PlayerModel>()->IsInitialized(),
          app.GetModel<ConfigModel>()->IsInitialized(),
          app.GetModel<WeaponModel>()->IsInitialized(),
          app.GetSystem<GameSystem>()->IsInitialized(),
          app.GetSystem<GameInputSystem>()->IsInitialized()}) {
        EXPECT_TRUE(initialised);
    }
    Prefs::SetString("Kovani_Money", "99");  // a second access must not read the store again
    EXPECT_EQ(&KovaniApp::Interface(), &app);
    // The player starts with 5 here; a second read of the store would have made it 99.
    EXPECT_EQ(Model<PlayerModel>().Money(), 5);
    const size_t rows = Model<WeaponModel>().WeaponInfos().size();
    // One such line after accesses through App(), Interface() and Model() shows that the weapon
    // table was loaded a single time.
    EXPECT_EQ(log.Count("[WeaponModel]: " + std::to_string(rows)), 1);
}

TEST_F(KovaniContainer, ComingBackToTheGameKeepsTheInventoryAndOnlyTheNewSceneHears) {
    std::vector<int> heardByScene;
    int sceneNumber = 0;
    SceneManager::Register("KovaniGame", [&] {
        // The handler captures scene by value, so it keeps reporting the load that registered it:
        // 1 for the first, 2 for the second. sceneNumber is shared by reference and goes on
        // counting.
        const int scene = ++sceneNumber;
        GameObject& dockerView = GameObject::Create("DockerView");
        // The container outlives the scene, so the handler is tied to an object of the scene. If
        // it stayed registered after the scene ended, the second AddPropCommand would reach both
        // handlers and 1 would be in the list twice.
        App()
            .RegisterEvent<PropCountChangedEvent>(
                [&heardByScene, scene](const auto&) { heardByScene.push_back(scene); })
            .UnregisterWhenDestroyed(dockerView);
    });
    SceneManager::Register("Main", [] {});

    SceneManager::LoadNow("KovaniGame");
    App().SendCommand(AddPropCommand("20000001", 3));
    App().SendCommand(AddMoneyCommand(20));
    SceneManager::LoadNow("Main");
    Prefs::SetString("Kovani_Money", "1");  // proves the way back does not reload the store
    SceneManager::LoadNow("KovaniGame");
    App().SendCommand(AddPropCommand("20000001", 1));
    App().SendEvent<PlayerWeaponChangedEvent>();  // nobody listens: nothing happens

    EXPECT_EQ(heardByScene, (std::vector<int>{1, 2}));
    EXPECT_EQ(Model<PlayerModel>().GetPropCount("20000001"), 4);
    // 5 at the start plus 20; a reload on the way back would have given 1.
    EXPECT_EQ(Model<PlayerModel>().Money(), 25);
}

TEST_F(KovaniContainer, VolumesDefaultToOneWithoutWritingAnything) {
    EXPECT_EQ(Model<ConfigModel>().bgmVolume.Value(), 1.0f);
    EXPECT_EQ(Model<ConfigModel>().seVolume.Value(), 1.0f);
    EXPECT_TRUE(NothingSaved());
}

TEST_F(KovaniContainer, StoredVolumesLoadAndOnlyRealChangesAreWrittenBack) {
    // The value has to be in the store before the first Model() call, since that call sets up the
    // container and loads it.
    Prefs::SetFloat("bgmVolume", 0.25f);
    Prefs::Save();
    ConfigModel& config = Model<ConfigModel>();
    EXPECT_EQ(config.bgmVolume.Value(), 0.25f);
    EXPECT_EQ(config.seVolume.Value(), 1.0f);

    // seVolume already holds 1.0, so setting it again is no change and must leave the key
    // unwritten.
    config.seVolume.SetValue(1.0f);
    EXPECT_FALSE(Saved("seVolume"));
    config.seVolume.SetValue(0.5f);
    EXPECT_EQ(Saved("seVolume"), "0.5");
}

// Being a Component ties its life to a GameObject, so destroying the object ends the player too;
// IPlayerCharacter is the side that GameSystem calls.
struct FakePlayer : Component, IPlayerCharacter {
    int attacks = 0;
    void Attack() override { ++attacks; }
};

TEST_F(KovaniContainer, AttackWithPlayerReachesOnlyALivingPlayerCharacter) {
    LogCapture log;
    GameSystem& game = System<GameSystem>();
    game.AttackWithPlayer();
    game.AttackWithPlayer();
    EXPECT_EQ(log.Count("[GameSystem]: PlayerController is null"), 2);

    GameObject& playerObject = GameObject::Create("Player");
    FakePlayer& player = playerObject.AddComponent<FakePlayer>();
    game.PlayerController = &player;
    game.AttackWithPlayer();
    EXPECT_EQ(player.attacks, 1);
    EXPECT_EQ(log.Count("[GameSystem]: PlayerController is null"), 2);

    Destroy(playerObject);
    // The step lets the destruction take effect. The test does not clear PlayerController itself,
    // so the third line shows that a reference to a destroyed player counts as null.
    Step();
    game.AttackWithPlayer();
    EXPECT_EQ(log.Count("[GameSystem]: PlayerController is null"), 3);
}

TEST_F(KovaniContainer, LoadGameTellsTheHostAndLoadsTheMiningScene) {
    HostBridge::Install(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}));
    SceneManager::Register("KovaniGame", [] {});
    System<GameSystem>().LoadGame();
    // The scene change that LoadGame() asks for gets a step to happen before the active name is
    // read.
    Step();
    EXPECT_EQ(HostBridge::Instance().states(), (std::vector<int>{2}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "KovaniGame");
}

}  // namespace
