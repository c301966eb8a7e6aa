// Weapons and bullets: the cooldown, melee reach and sides, shots along the last aim, bullets
// that pass walls and their own side, are spent by their first hit and come back after 3 s,
// and the weapon point's clamped follow.
#include <cmath>

#include "RaidSceneSupport.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "raid/Bullet.h"

using namespace Brindor;

// Fixture for the weapon tests. Each test stands its characters, steps the scene, arms the player,
// then compares hit points, transforms or the bullets in flight around an attack.
class Weapons : public RaidSceneTest {
protected:
    /// An angle in degrees brought into [0, 360).
    static float Angle360(float degrees) {
        // The inner fmod leaves a value between -360 and 360 with the sign of the input; adding
        // 360 makes it positive and the outer fmod folds it back. So -90 gives 270, and 270 stays
        // 270.
        return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    }
    /// Gives the character's weapon a copy of a table row.
    static void Arm(CharacterBase& character, const std::string& row) {
        // A copy, because tests overwrite fields such as attackCD and the manager's table outlives
        // a single test. An unknown name fails the test and yields a blank row, so nothing null is
        // dereferenced here.
        character.weapon->weaponData = std::make_shared<WeaponData>(*WeaponRow(row));
        character.weapon->Init();
    }
    static std::vector<Bullet*> Flying() {
        std::vector<Bullet*> out;
        for (Bullet* bullet : FindAll<Bullet>(false))
            if (bullet->inFlight()) out.push_back(bullet);
        return out;
    }
};

TEST_F(Weapons, WithACooldownOfHalfASecondAttacksEveryFrameGiveOneAttackPerHalfSecond) {
    PlayerController& player = StandPlayer(0, 0);
    Step();
    Arm(player, "纸团");
    // Must follow Arm, which replaces weaponData and would drop the change.
    player.weapon->weaponData->attackCD = 0.5f;
    int shots = 0;
    for (int frame = 0; frame < 120; ++frame) {  // 2 s
        // Counted right around Attack with no step between, so a bullet that expires or hits
        // cannot hide a shot.
        const size_t before = Flying().size();
        player.weapon->Attack();
        shots += Flying().size() > before ? 1 : 0;
        Step();
    }
    // Shots fall at about 0, 0.5, 1.0 and 1.5 s; the next would be due at 2 s, after the loop.
    EXPECT_EQ(shots, 4);
}

TEST_F(Weapons, AMeleeHitDamagesEveryOtherSideCharacterInRangeAndNeverItsOwnSide) {
    PlayerController& player = StandPlayer(0, 0);
    // Distances from the player are about 0.85 and 1.14 for the near enemies and 0.89 for the
    // ally, all under 1.5, so only its side spares the ally.
    Enemy& near1 = StandEnemy(0.6f, 0.6f);
    Enemy& near2 = StandEnemy(1.1f, 0.3f);
    Enemy& far = StandEnemy(4, 0);
    Allies& friendOfPlayer = StandAlly(0.8f, -0.4f);
    Step();
    Arm(player, "拖把");  // melee, range 1.5
    const int32_t full = near1.currentHP;
    player.weapon->Attack();
    EXPECT_EQ(near1.currentHP, full - 26);
    EXPECT_EQ(near2.currentHP, full - 26);
    EXPECT_EQ(far.currentHP, full);
    EXPECT_EQ(friendOfPlayer.currentHP, friendOfPlayer.maxHP);
    EXPECT_EQ(player.currentHP, player.maxHP);
}

TEST_F(Weapons, ACharacterWithTwoCollidersTakesOneMeleeHit) {
    PlayerController& player = StandPlayer(0, 0);
    Enemy& enemy = StandEnemy(0.8f, 0.5f);
    // Parented to the enemy, so both colliders belong to one character; a hit per collider would
    // cost 52 instead of 26.
    GameObject& second = GameObject::Create("Second", &enemy.transform());
    second.layer = CHARACTER_LAYER;
    second.AddComponent<CircleCollider2D>().radius = 0.3f;
    Step();
    Arm(player, "拖把");
    const int32_t full = enemy.currentHP;
    player.weapon->Attack();
    EXPECT_EQ(enemy.currentHP, full - 26);
}

TEST_F(Weapons, ARangedWeaponThatWasNeverAimedFiresUpTheWorldsYAxis) {
    PlayerController& player = StandPlayer(0, 0);
    Step();
    Arm(player, "纸团");
    // No aim call comes first, so the shot uses the weapon's starting direction, even though the
    // weapon point itself starts on the player's right.
    player.weapon->Attack();
    const auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->direction, (Vector2{0, 1}));
    EXPECT_EQ(flying[0]->ownerFaction, Faction::Allies);
    EXPECT_EQ(flying[0]->damage, 8);
}

TEST_F(Weapons, ABulletPassesWallsAndItsOwnSideAndComesBackAfterThreeSeconds) {
    PlayerController& player = StandPlayer(0, 0);
    Allies& ally = StandAlly(0, 2);
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({0, 4, 0});
    // Centred at y 4 and 1 high, the wall covers y 3.5 to 4.5, across the bullet's path.
    wall.AddComponent<BoxCollider2D>().size = {6, 1};
    Step();
    Arm(player, "纸团");  // 7 units per second, straight up
    player.weapon->Attack();
    ASSERT_EQ(Flying().size(), 1u);
    // The pointer is kept because the spent bullet is deactivated and queued, and is still read
    // after its flight.
    Bullet* bullet = Flying()[0];
    AdvanceSeconds(1.5);
    EXPECT_TRUE(bullet->inFlight());
    EXPECT_GT(bullet->transform().position().y, 5.0f) << "through the ally and the wall";
    EXPECT_EQ(ally.currentHP, ally.maxHP);
    // Brings the flight to 3.1 s, just past the 3 s lifetime.
    AdvanceSeconds(1.6);
    EXPECT_FALSE(bullet->inFlight());
    EXPECT_FALSE(bullet->gameObject().activeSelf());
    EXPECT_EQ(PoolManager::Instance().QueuedCount("Bullet"), 1u);
}

TEST_F(Weapons, ABulletIsSpentByItsFirstHitEvenWhenTwoCharactersMeetItInOneStep) {
    PlayerController& player = StandPlayer(0, 0);
    Step();
    Arm(player, "纸团");
    const float x = player.weapon->bulletSpawnPoint->position().x;  // the shot flies up from here
    Enemy& a = StandEnemy(x - 0.1f, 1.6f);
    Enemy& b = StandEnemy(x + 0.1f, 1.6f);
    Step();
    // Disabling the enemy components keeps them from moving out of the bullet's path, yet they can
    // still be hit.
    a.SetEnabled(false);  // they stand and wait
    b.SetEnabled(false);
    const int32_t full = a.currentHP;
    player.weapon->Attack();
    // At 7 units per second this covers 3.5 units, enough to reach the enemies and far short of
    // the 3 s lifetime, so an empty list means a hit.
    AdvanceSeconds(0.5);
    // Summed because either enemy may be the one hit; damage to both would give 16.
    EXPECT_EQ((full - a.currentHP) + (full - b.currentHP), 8);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(PoolManager::Instance().QueuedCount("Bullet"), 1u) << "back in the pool once";
}

TEST_F(Weapons, TheWeaponPointJumpsToItsGoalWhenTheFractionIsClampedToOne) {
    PlayerController& player = StandPlayer(0, 0);
    Step();
    Weapon& weapon = *player.weapon;
    Transform& point = *weapon.transform().parent();
    EXPECT_NEAR(point.position().x, 0.5f, 1e-4f);                 // placed to the right at start
    EXPECT_NEAR(Angle360(point.eulerAngles().z), 270.0f, 1e-3f);  // -90: the weapon faces right
    // The follow fraction grows with frame time: a 1/60 s frame would give about 0.17 and leave
    // the point partway, while 0.2 s gives 2, clamped to 1.
    Engine::RunFrame(0.2);                                        // a long frame: 10 x 0.2 > 1
    // The aim is 3 long but the point still ends 0.5 from the player, so only the direction
    // counts.
    weapon.UpdateWeaponPoint({0, 3});
    EXPECT_NEAR(point.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(point.position().y, 0.5f, 1e-4f);
    EXPECT_EQ(weapon.lastDirection, (Vector2{0, 1}));
}

TEST_F(Weapons, AThrustGoesAlongTheAimAfterARangedAimAndComesBackToTheHand) {
    PlayerController& player = StandPlayer(0, 0);
    Step();
    Weapon& weapon = *player.weapon;
    Arm(player, "纸团");  // ranged: aiming remembers the world direction
    weapon.SetWeaponPointImmediate({1, 0});
    ASSERT_EQ(weapon.lastDirection, (Vector2{1, 0}));
    Arm(player, "拖把");  // melee
    Transform& point = *weapon.transform().parent();
    weapon.Attack();
    // Stops just before the push ends, when the weapon is almost fully out.
    AdvanceSeconds(weapon.meleePushTime * 0.9);
    // Measured in world space, since the point is turned by -90 degrees and its local +y is the
    // world's +x.
    const Vector2 out = Vector2(weapon.transform().position() - point.position());
    EXPECT_GT(out.x, 0.8f) << "along the aim (+x), not sideways: " << out.x << "," << out.y;
    EXPECT_LT(std::abs(out.y), 0.3f);
    EXPECT_NE(weapon.transform().localEulerAngles().z, 0) << "the blade swings";
    AdvanceSeconds(0.3);
    EXPECT_EQ(weapon.transform().localPosition(), (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(weapon.transform().localEulerAngles().z, 0);
}

TEST_F(Weapons, ThrustsCutShortByTheNextOrByANewRowNeverLeaveTheWeaponOffTheHand) {
    PlayerController& player = StandPlayer(0, 0);
    Step();
    Weapon& weapon = *player.weapon;
    Arm(player, "拖把");
    // At 60 frames per second the cooldown runs out every second frame, so attacks keep landing on
    // an unfinished thrust.
    weapon.weaponData->attackCD = 0.03f;  // faster than a thrust
    for (int frame = 0; frame < 40; ++frame) {
        weapon.Attack();
        Step();
        // Arm also brings in the new row's own cooldown, so the 0.03 s no longer applies to the
        // remaining frames.
        if (frame == 25) Arm(player, "扫把");  // a new row mid-thrust
    }
    // Lets the last thrust finish before the rest position is checked; an offset left by an
    // interrupted one would still show.
    AdvanceSeconds(0.5);
    EXPECT_EQ(weapon.transform().localPosition(), (Vector3{0, 0, 0}));
}
