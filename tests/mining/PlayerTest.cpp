// The digger and its pickaxes in the real mining scene: moving, double jumps, the attack gap,
// replacing the pickaxe on a change, and a stored pickaxe the table no longer has.
#include <gtest/gtest.h>

#include "MiningSceneSupport.h"
#include "mining/character/BaseWeapon.h"
#include "mining/character/PlayerController.h"
#include "mining/container/GameInputSystem.h"
#include "mining/model/PlayerModel.h"
#include "mining/model/WeaponModel.h"
#include "platform/physics/Rigidbody2D.h"

using namespace KovaniWorld;

namespace {

class PlayerTest : public MiningSceneTest {
protected:
    void SetUp() override {
        MiningSceneTest::SetUp();
        LoadGame();
        player = Get<PlayerController>("Player");
        ASSERT_NE(player, nullptr);
        body = Get<Rigidbody2D>("Player");
    }
    /// Puts the digger high in the open sky over the level, falling freely.
    void LiftIntoTheSky() {
        player->transform().SetPosition({0, 9, 0});
        body->SetVelocity({0, 0});
        Step(3);
    }
    PlayerController* player = nullptr;
    Rigidbody2D* body = nullptr;
};

TEST_F(PlayerTest, HalfAMoveStickRunsAtHalfSpeed) {
    player->MoveX(0.5f);
    EXPECT_FLOAT_EQ(body->velocity().x, 3.5f);
    Step();  // the input panel writes a resting stick, which stops the digger at once
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
}

TEST_F(PlayerTest, JumpsTwiceInTheAirAndAgainAfterTouchingGround) {
    LiftIntoTheSky();
    player->Jump();
    EXPECT_FLOAT_EQ(body->velocity().y, 5.0f);
    Step(10);
    player->Jump();
    EXPECT_FLOAT_EQ(body->velocity().y, 5.0f);
    Step(10);
    const float falling = body->velocity().y;
    player->Jump();  // the third does nothing
    EXPECT_FLOAT_EQ(body->velocity().y, falling);
    EXPECT_EQ(player->jumpCount(), 2u);
    AdvanceSeconds(3);  // lands on the surface
    EXPECT_EQ(player->jumpCount(), 0u);
    player->Jump();
    EXPECT_FLOAT_EQ(body->velocity().y, 5.0f);
}

TEST_F(PlayerTest, ThreeQuickPressesFromTheGroundJumpOnlyTwice) {
    AdvanceSeconds(1);  // standing on the surface
    ASSERT_EQ(player->jumpCount(), 0u);
    player->Jump();
    Step(8);  // well off the ground
    player->Jump();
    EXPECT_FLOAT_EQ(body->velocity().y, 5.0f);
    Step(8);
    const float rising = body->velocity().y;
    player->Jump();  // the third does nothing
    EXPECT_FLOAT_EQ(body->velocity().y, rising);
    EXPECT_EQ(player->jumpCount(), 2u);
}

TEST_F(PlayerTest, ThePickaxeAttacksAtOnceThenOncePerAttackGap) {
    EventRecorder<AttackMineMapEvent> attacks(App());
    System<GameInputSystem>().AttackDir = {0, -1};
    const float gap = player->weapon()->Info().AttackGap;  // 0.6 s: the wooden pickaxe
    ASSERT_FLOAT_EQ(gap, 0.6f);
    for (int frame = 0; frame < 120; ++frame) {  // 2 s, asking every frame
        player->Attack();
        Step();
    }
    ASSERT_EQ(attacks.events.size(), 4u);  // at 0, 0.6, 1.2 and 1.8 s
    EXPECT_EQ(attacks.events[0].AttackDistance, 1);
    EXPECT_FLOAT_EQ(attacks.events[0].AttackDamage, 1);
    EXPECT_EQ(attacks.events[0].AttackDir, Vector2(0, -1));
}

TEST_F(PlayerTest, ChangingTheCurrentPickaxeReplacesItInTheSameFrame) {
    Model<PlayerModel>().SetCurrentWeapon("30000003");
    ASSERT_NE(player->weapon(), nullptr);
    EXPECT_EQ(player->weapon()->Info().UUID, "30000003");
    EXPECT_EQ(ActiveChildren("Player/Hand"), 1);
    Step();
    EXPECT_EQ(player->hand()->childCount(), 1);
}

TEST_F(PlayerTest, WithTheStickReleasedThePickaxeKeepsItsDirection) {
    Input::QueueKey("up", true);  // the keyboard points the attack stick (and digs once)
    Step();
    Input::QueueKey("up", false);
    Step(30);
    EXPECT_EQ(System<GameInputSystem>().AttackDir, Vector2(0, 0));
    EXPECT_FLOAT_EQ(player->weapon()->transform().localEulerAngles().z, 90.0f);
}

class UnknownPickaxeTest : public MiningSceneTest {};

TEST_F(UnknownPickaxeTest, AStoredPickaxeMissingFromTheTableHoldsTheFirstRow) {
    Prefs::SetString(PlayerModel::KOVANI_PLAYER_CURRENT_WEAPON_KEY, "39999999");
    LoadGame();
    auto* player = Get<PlayerController>("Player");
    ASSERT_NE(player->weapon(), nullptr);
    EXPECT_EQ(player->weapon()->Info().UUID, "30000001");
}

TEST_F(UnknownPickaxeTest, ARowWithoutAPickaxeTemplateHoldsTheFirstPickaxeAndSaysSoOnce) {
    // Every row of the table gets its pickaxe when the scene is built; one added to the table
    // afterwards has none.
    LoadGame();
    Model<WeaponModel>().LoadFromText(
        "UUID,WeaponName,Icon,AttackDamage,AttackGap,AttackDistance,PurchasePrice,"
        "SellingPrice\n30000099,幽灵镐,GhostPickaxe,9,0.4,3,900,450\n",
        "extra");
    Model<PlayerModel>().AddWeapon("30000099", 1);
    LogCapture log;
    Model<PlayerModel>().SetCurrentWeapon("30000099");
    auto* player = Get<PlayerController>("Player");
    ASSERT_NE(player->weapon(), nullptr);
    EXPECT_EQ(player->weapon()->gameObject().name, "木镐(Clone)");
    Model<PlayerModel>().SetCurrentWeapon("30000001");
    Model<PlayerModel>().SetCurrentWeapon("30000099");
    EXPECT_NE(player->weapon(), nullptr);
    EXPECT_EQ(log.Count("no pickaxe template KovaniWorld/Weapon/幽灵镐 for 30000099; the first "
                        "pickaxe is held instead"),
              1);
}

TEST_F(UnknownPickaxeTest, ARowAfterTheTenNamedPickaxesIsHeldWithItsOwnNumbers) {
    ScratchData data;
    data.Write("KovaniWorld/Csv/Weapon.csv",
               "UUID,WeaponName,Icon,AttackDamage,AttackGap,AttackDistance,PurchasePrice,"
               "SellingPrice\n30000001,木镐,WoodPickaxe,1,0.6,1,0,0\n"
               "30000099,幽灵镐,GhostPickaxe,9,0.4,3,900,450\n");
    UseRoots({data.Root(), TRIO_DATA_DIR, TRIO_ASSETS_DIR});
    Prefs::SetString(PlayerModel::KOVANI_PLAYER_WEAPON_KEY, R"({"30000001":1,"30000099":1})");
    Prefs::SetString(PlayerModel::KOVANI_PLAYER_CURRENT_WEAPON_KEY, "30000099");
    LoadGame();
    auto* player = Get<PlayerController>("Player");
    ASSERT_NE(player->weapon(), nullptr);
    EXPECT_EQ(player->weapon()->gameObject().name, "幽灵镐(Clone)");
    EXPECT_EQ(player->weapon()->Info().UUID, "30000099");
    EXPECT_FLOAT_EQ(player->weapon()->Info().AttackDamage, 9);
}

}  // namespace
