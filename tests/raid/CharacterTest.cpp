// Characters of a raid: damage and death, difficulty scaling, the boss's drop, and the
// wander / chase / attack machine of enemies and allies.
#include <functional>
#include <tuple>

#include "RaidSceneSupport.h"
#include "platform/engine/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "raid/HitFx.h"
#include "raid/ItemPickup.h"

using namespace Brindor;
using State = AiCharacter::EnemyState;

// Puts enemies, allies and a player into a raid scene and checks how they take damage, scale with
// the difficulty, search for targets and pass between wandering, chasing and attacking. A test
// usually places its characters, sets the fields their start reads and calls Step to let that
// start run. After that it either lets frames pass or calls SearchTarget and RunState by hand to
// look at a single decision. The fixture fixes the difficulty row, so the tests can compare hit
// points and damage with plain numbers.
class Characters : public RaidSceneTest {
protected:
    void SetUp() override {
        RaidSceneTest::SetUp();
        auto& rows = DifficultyDataManager::Instance().difficultyDatas;
        // Written before a test places a character, since enemies take 300 hit points and 80
        // damage from this row. Changing either number breaks the literals in the tests below.
        rows.at(4) = {LevelDifficulty::Hell, {15, 27, 28, 20, 10}, 300, 80};
        DifficultyDataManager::Instance().currentLevelDifficulty = LevelDifficulty::Hell;
    }
};

// ---- Damage and death ------------------------------------------------------------------

TEST_F(Characters, DamageBeyondTheHitPointsLeavesZeroKillsAndShowsTheFullDamage) {
    Enemy& enemy = StandEnemy(0, 0);
    Step();
    ASSERT_EQ(enemy.currentHP, 300);
    // 300 - 250 leaves 50, so the next hit of 80 is larger than what is left and must stop at 0
    // instead of going to -30.
    enemy.TakeDamage(250);
    EXPECT_EQ(enemy.currentHP, 50);
    EXPECT_FALSE(enemy.isDead);
    EXPECT_EQ(FindAll<HitFx>().size(), 1u) << "one hit number, on the character's label";
    enemy.TakeDamage(80);
    EXPECT_EQ(enemy.currentHP, 0);
    EXPECT_TRUE(enemy.isDead);
    EXPECT_FALSE(enemy.gameObject().activeSelf());  // back in the pool
    EXPECT_EQ(ActiveInPool("DieFx"), 1);
    // The dead enemy's numbers are already inactive, so the search has to include inactive
    // objects. The loop keeps the last one found, which the test takes to be the number of the
    // killing hit.
    HitFx* last = nullptr;
    for (HitFx* fx : FindAll<HitFx>(true))
        last = fx;
    ASSERT_NE(last, nullptr);
    // The label shows the 80 that was dealt, not the 50 hit points it actually took away.
    EXPECT_EQ(last->hitText->text, "-80");
}

TEST_F(Characters, AHitNumberPopsUpRisesAndGoesBackToThePool) {
    Enemy& enemy = StandEnemy(0, 0);
    Step();
    enemy.TakeDamage(5);
    // Fetched while the number is still showing. The pool keeps the object after use, so the
    // pointer can still be read once the number is inactive.
    HitFx* number = FindAll<HitFx>().at(0);
    // After 0.3 s the pop and the rise are both complete; the further 0.5 s below takes the number
    // past its end and into the pool.
    AdvanceSeconds(0.3);
    EXPECT_NEAR(number->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(number->transform().localPosition().y, HitFx::START_Y + HitFx::RISE, 1e-3f);
    AdvanceSeconds(0.5);
    EXPECT_FALSE(number->gameObject().activeSelf());
    EXPECT_EQ(PoolManager::Instance().QueuedCount("HitFx"), 1u);
}

TEST_F(Characters, ADyingCharactersRisingNumbersGoBackToThePool) {
    Enemy& enemy = StandEnemy(0, 0);
    Step();
    enemy.TakeDamage(5);
    // Kills at once, with no time passing after either hit. Both numbers, the 5 and the 1000, must
    // therefore be returned by the death itself and not by running out.
    enemy.TakeDamage(1000);
    EXPECT_EQ(PoolManager::Instance().QueuedCount("HitFx"), 2u);
}

TEST_F(Characters, WeaponRowsMissingFromTheTableKeepTheCurrentRowAndAreLogged) {
    // The fists' row goes before any character starts, so the enemy's switch to its fists finds
    // nothing.
    std::erase_if(Table().weaponDatas, [](const auto& row) { return row->name == "拳头"; });
    Enemy& enemy = StandEnemy(0, 0);
    Allies& ally = StandAlly(2, 0);
    // Set before Step, because the name is looked up when the ally starts.
    ally.weapon->placedRow = "不存在的武器";
    Step();
    EXPECT_EQ(enemy.weapon->weaponData->name, ENEMY_WEAPON) << "no fists: the placed row stays";
    EXPECT_TRUE(Log::Contains("没有拳头武器数据"));
    EXPECT_TRUE(Log::Contains("未找到名为：不存在的武器"));
    EXPECT_EQ(ally.weapon->weaponData->name, "Weapon") << "the row it had";
}

TEST_F(Characters, DifficultyScalesHitPointsAndDamageFiftyAndTwoFoldForABoss) {
    // Each case is boss, hit points, damage. From the row's 300 and 80 a boss gets 300 * 50 =
    // 15000 and 80 * 2 = 160.
    const std::tuple<bool, int32_t, int32_t> cases[] = {{false, 300, 80}, {true, 15000, 160}};
    for (const auto& [boss, hp, damage] : cases) {
        Enemy& enemy = StandEnemy(0, 0);
        // Must come before Step: the scaling happens once at the start and reads this flag.
        enemy.isBoss = boss;
        Step();
        EXPECT_EQ(enemy.maxHP, hp) << "boss " << boss;
        EXPECT_EQ(enemy.currentHP, hp);
        EXPECT_EQ(enemy.weapon->weaponData->name, "拳头");  // every enemy fights with its fists
        EXPECT_EQ(enemy.weapon->weaponData->damage, damage);
        Destroy(enemy.gameObject());
    }
}

TEST_F(Characters, AnAllyKeepsItsHitPointsAndTheFistsDamage) {
    Allies& ally = StandAlly(0, 0);
    // Differs from the difficulty's 300 on purpose, so a scaled ally would show up as a wrong
    // currentHP.
    ally.maxHP = 220;
    Step();
    EXPECT_EQ(ally.currentHP, 220);
    EXPECT_EQ(ally.weapon->weaponData->damage, WeaponRow("拳头")->damage);
    EXPECT_EQ(ally.faction, Faction::Allies);
    EXPECT_EQ(ally.gameObject().tag, ALLIES_TAG);
}

TEST_F(Characters, EnemiesTakeTheAttackIntervalFromTheWeaponPlacedInTheScene) {
    Enemy& enemy = StandEnemy(0, 0);
    Step();
    // The enemy fights with its fists, yet its pace stays that of the weapon it was placed with.
    EXPECT_FLOAT_EQ(enemy.attackInterval, WeaponRow(ENEMY_WEAPON)->attackCD);
    EXPECT_EQ(enemy.currentState, State::Wander);
    EXPECT_FALSE(enemy.nameText->text.empty());
}

// ---- Target search and states -------------------------------------------------------------

TEST_F(Characters, AnEnemyIgnoresAlliesInsideItsCircleAndTakesThePlayer) {
    Enemy& enemy = StandEnemy(0, 0);
    StandAlly(1, 0);
    Step();
    enemy.SearchTarget(true);
    EXPECT_FALSE(enemy.target) << "an ally alone is no target";
    // Farther away than the ally at distance 1, so the choice cannot come from taking the nearest
    // character.
    PlayerController& player = StandPlayer(3, 0);
    Step();
    enemy.SearchTarget(true);
    EXPECT_EQ(enemy.target.get(), &player.gameObject());
}

namespace {

// The search over every collider in the circle, as an enemy once made it.
GameObject* SearchOverEveryCollider(AiCharacter& self) {
    std::vector<Collider2D*> hits;
    Physics2D::OverlapCircleNonAlloc(self.Position(), self.detectRadius, hits,
                                     LayerMask::Of(CHARACTER_LAYER));
    for (Collider2D* hit : hits) {
        // A collider may sit on a child object, so it is first traced to the character it belongs
        // to; one without a character is skipped.
        CharacterBase* other = CharacterOf(*hit);
        if (!other || other == &self || other->faction == self.faction || other->isDead) continue;
        // The tag decides, not the class: an ally tagged as the player passes here.
        if (!other->gameObject().CompareTag(PLAYER_TAG)) continue;
        // Returns the first match in whatever order physics reports the hits. The comparison holds
        // because each case leaves at most one character that qualifies.
        return &other->gameObject();
    }
    return nullptr;
}

}  // namespace

// An enemy looks only at the colliders of the characters it could take; its choice must be
// the one the search over every collider in its circle makes, whatever happened to them.
TEST_F(Characters, AnEnemyTakesWhatASearchOverEveryColliderInItsCircleTakes) {
    struct Case {
        const char* what;
        // Changes the scene after a first search; answers who must be the target (or null).
        std::function<GameObject*(Enemy& enemy, PlayerController& player)> change;
    };
    // The circle counts a body as soon as their edges meet, so the limit for the player's centre
    // is 5.36: at 5.34 it is found, at 5.41 it is not.
    const float rim = 5 + 0.36f;  // the detect radius and the player's body
    const Case cases[] = {
        {"the player inside", [](Enemy&, PlayerController& p) { return &p.gameObject(); }},
        {"the player beyond the circle",
         [&](Enemy&, PlayerController& p) -> GameObject* {
             // No Step or SyncTransforms follows, so the search itself has to notice the move.
             p.transform().SetPosition({rim + 0.05f, 0, 0});
             return nullptr;
         }},
        {"the player just inside the rim",
         [&](Enemy&, PlayerController& p) {
             p.transform().SetPosition({rim - 0.02f, 0, 0});
             return &p.gameObject();
         }},
        {"the player dead",
         [](Enemy&, PlayerController& p) -> GameObject* {
             p.isDead = true;
             return nullptr;
         }},
        {"the player's body switched off",
         [](Enemy&, PlayerController& p) -> GameObject* {
             p.collider->SetEnabled(false);
             return nullptr;
         }},
        {"the body off, a collider of the player's child inside",
         [](Enemy&, PlayerController& p) {
             p.collider->SetEnabled(false);
             GameObject& hand = GameObject::Create("Hand", &p.transform());
             hand.layer = CHARACTER_LAYER;
             hand.AddComponent<CircleCollider2D>().radius = 0.2f;
             return &p.gameObject();
         }},
        {"an ally tagged as the player inside, the player beyond the circle",
         [&](Enemy&, PlayerController& p) {
             Allies& ally = StandAlly(2, 1);
             Step();  // its start makes it an ally
             // Tagged only after the Step, as the ally's start sets its own tag and would
             // overwrite this one.
             ally.gameObject().tag = PLAYER_TAG;
             p.transform().SetPosition({rim + 1, 0, 0});
             return &ally.gameObject();
         }},
        {"the player's object gone and a new player in the circle",
         [this](Enemy&, PlayerController& p) {
             // The object goes at the frame's end, so the Step is needed before the new player is
             // placed. The enemy must then drop what it knew of the old one.
             Destroy(p.gameObject());
             Step();
             return &StandPlayer(-3, 0).gameObject();
         }},
        {"the body off, a collider below the player claimed by a character of the enemy's side",
         [](Enemy&, PlayerController& p) -> GameObject* {
             p.collider->SetEnabled(false);
             GameObject& mount = GameObject::Create("Mount", &p.transform());
             // The hand's nearest character upwards is this one, not the player. Being on the
             // enemy's side it is passed over, and the search must not climb on to the player. No
             // Step follows, so its start cannot change the faction back.
             mount.AddComponent<Allies>().faction = Faction::Enemy;
             GameObject& hand = GameObject::Create("Hand", &mount.transform());
             hand.layer = CHARACTER_LAYER;
             hand.AddComponent<CircleCollider2D>().radius = 0.2f;
             return nullptr;
         }},
        {"a switched-off collider of the player's child removed while the enemy searched",
         [this](Enemy& enemy, PlayerController& p) {
             GameObject& hand = GameObject::Create("Hand", &p.transform());
             hand.layer = CHARACTER_LAYER;
             auto& collider = hand.AddComponent<CircleCollider2D>();
             collider.radius = 0.2f;
             Step();
             // Switched off first, then destroyed, so one search meets a collider that is disabled
             // and about to go, and the next comes after it is gone. The player's own body stays
             // on and remains the target.
             collider.SetEnabled(false);
             Destroy(collider);
             enemy.SearchTarget(true);  // still there, waiting for the frame's end
             Step();                    // gone now
             return &p.gameObject();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy& enemy = StandEnemy(0, 0);
        PlayerController& player = StandPlayer(3, 0);
        Step();
        // A first search before the change, so that anything the enemy remembers from it is out of
        // date when the second one runs.
        enemy.SearchTarget(true);
        ASSERT_EQ(enemy.target.get(), &player.gameObject());
        // The change may destroy the player, so from here on only the returned pointer is used.
        GameObject* expected = c.change(enemy, player);
        enemy.SearchTarget(true);
        EXPECT_EQ(enemy.target.get(), SearchOverEveryCollider(enemy));
        // Checked against the hand-written answer as well, in case both searches are wrong in the
        // same way.
        EXPECT_EQ(enemy.target.get(), expected);
        for (CharacterBase* character : FindAll<CharacterBase>(true))
            Destroy(character->gameObject());
        // Lets the destroyed characters really go, or they would stand in the next case's circle.
        Step();
    }
}

TEST_F(Characters, AlliesSearchForEnemies) {
    Allies& ally = StandAlly(0, 0);
    Enemy& enemy = StandEnemy(2, 0);
    Step();
    ally.SearchTarget(false);
    EXPECT_EQ(ally.target.get(), &enemy.gameObject());
}

TEST_F(Characters, AtExactlyTheReachAnEnemyAttacksAndAHairBeyondItChases) {
    // The reach itself still counts as within reach; 0.01 more does not.
    const std::pair<float, State> cases[] = {{0.0f, State::Attack}, {0.01f, State::Chase}};
    for (const auto& [extra, expected] : cases) {
        Enemy& enemy = StandEnemy(0, 0);
        Step();
        // Read after the Step, when the fists have replaced the placed weapon.
        const float reach = enemy.weapon->Reach();
        PlayerController& player = StandPlayer(reach + extra, 0);
        // Tells physics where the new player stands without a Step, which would also run the
        // enemy's own frame and could change the exact gap.
        Physics2D::SyncTransforms();
        enemy.target = &player.gameObject();
        enemy.currentState = State::Chase;
        enemy.RunState(0.016f);
        EXPECT_EQ(enemy.currentState, expected) << "extra " << extra;
        Destroy(enemy.gameObject());
        Destroy(player.gameObject());
        Step();
    }
}

TEST_F(Characters, AnEnemyThatStartsAttackingStopsMoving) {
    Enemy& enemy = StandEnemy(0, 0);
    Step();
    PlayerController& player = StandPlayer(1.2f, 0);
    // Gives the enemy a speed first; otherwise a zero velocity at the end would prove nothing.
    enemy.Move({1, 0});
    enemy.target = &player.gameObject();
    enemy.currentState = State::Chase;
    enemy.RunState(0.016f);
    ASSERT_EQ(enemy.currentState, State::Attack);
    EXPECT_EQ(enemy.rb->velocity(), (Vector2{0, 0}));
}

TEST_F(Characters, AChaseOrAttackEndsInTheFirstFrameWhoseSearchMissesThePlayer) {
    Enemy& enemy = StandEnemy(0, 0);
    PlayerController& player = StandPlayer(1, 0);
    Step();
    enemy.SearchTarget(true);
    enemy.currentState = State::Attack;
    player.transform().SetPosition({20, 0, 0});  // far outside the detect circle
    Physics2D::SyncTransforms();
    // Search before state, the same order as in an enemy's own frame: the search drops the target,
    // and RunState leaves the attack in that same frame.
    enemy.SearchTarget(true);
    enemy.RunState(0.016f);
    EXPECT_EQ(enemy.currentState, State::Wander);
}

TEST_F(Characters, AnAttackerSwingsOncePerAttackInterval) {
    Enemy& enemy = StandEnemy(0, 0);
    PlayerController& player = StandPlayer(1, 0);
    Step();
    // Otherwise AdvanceSeconds would run the state too and the attack time would be counted twice.
    enemy.SetEnabled(false);  // its state runs by hand below
    enemy.target = &player.gameObject();
    enemy.currentState = State::Attack;
    const int32_t before = player.currentHP;
    for (int i = 0; i < 10; ++i) {  // 2.5 intervals
        enemy.RunState(enemy.attackInterval / 4);
        AdvanceSeconds(enemy.attackInterval / 4);
    }
    // Ten quarters are 2.5 intervals: two hits land, and the half interval left over brings no
    // third.
    EXPECT_EQ(before - player.currentHP, 2 * enemy.weapon->weaponData->damage);
}

// The enemy's own frame, searching and then running its state: a player inside its circle is
// chased, and once within reach hit at the weapon's pace.
TEST_F(Characters, EachFrameAnEnemyNearThePlayerClosesInAndHitsIt) {
    Enemy& enemy = StandEnemy(0, 0);
    PlayerController& player = StandPlayer(3, 0);
    Step();
    const int32_t hp = player.currentHP;
    auto gap = [&] {
        return (player.transform().position() - enemy.transform().position()).magnitude();
    };
    const float start = gap();
    ASSERT_GT(start, enemy.weapon->Reach());
    // Few enough frames that the enemy is still on its way, so the chase can be seen before the
    // attack.
    Step(10);
    EXPECT_EQ(enemy.target.get(), &player.gameObject());
    EXPECT_EQ(enemy.currentState, State::Chase);
    EXPECT_LT(gap(), start);
    EXPECT_EQ(player.currentHP, hp) << "no hit from beyond its reach";
    AdvanceSeconds(3);
    EXPECT_EQ(enemy.currentState, State::Attack);
    EXPECT_LE(gap(), enemy.weapon->Reach() + 0.05f);
    EXPECT_LT(player.currentHP, hp);
    // The loss must be a whole number of hits, such as 80 or 160. Zero would pass this line too,
    // which is why the line above asks for a real loss.
    EXPECT_EQ((hp - player.currentHP) % enemy.weapon->weaponData->damage, 0);
}

TEST_F(Characters, WanderingPicksAUnitDirectionAndMovesAtHalfSpeed) {
    Allies& ally = StandAlly(0, 0);
    Step();
    ally.currentState = State::Wander;
    ally.RunState(0.016f);
    // The direction is not known beforehand, so only lengths are compared. A length of 1 keeps the
    // speed at moveSpeed * wanderSpeed whichever way the ally turns.
    EXPECT_NEAR(ally.wanderDirection.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(ally.rb->velocity().magnitude(), ally.moveSpeed * ally.wanderSpeed, 1e-4f);
}
