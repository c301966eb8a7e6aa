// The player: the aim threshold, the active target among nearby pickups and boxes, pickups
// with a full backpack, and a death that fails the raid once.
#include "RaidSceneSupport.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "raid/BackpackManager.h"
#include "raid/Bullet.h"
#include "raid/ItemPickup.h"
#include "shell/GameJoysticks.h"

using namespace Brindor;

namespace {

/// A thing the player can act on, at a place, counting how often it was acted on.
class Crate : public Component, public IInteractable {
public:
    bool available = true;
    int interactions = 0;
    bool marker = false;
    void Interact() override { ++interactions; }
    bool IsAvailable() const override { return available; }
    void SetRangeMarker(bool shown) override { marker = shown; }
};

}  // namespace

class Player : public RaidSceneTest {
protected:
    // The trigger circle on INTERACTABLE_LAYER is what puts a crate within the player's notice, so
    // a test needs at least a step before the player can count it. The returned reference points
    // into the scene object and lasts only as long as that object.
    static Crate& PlaceCrate(const std::string& name, float x, float y) {
        GameObject& object = GameObject::Create(name);
        object.layer = INTERACTABLE_LAYER;
        object.transform().SetPosition({x, y, 0});
        auto& trigger = object.AddComponent<CircleCollider2D>();
        trigger.isTrigger = true;
        trigger.radius = 0.3f;
        return object.AddComponent<Crate>();
    }
    /// A player with its two sticks, as the raid's HUD has them.
    PlayerController& PlayerWithSticks() {
        GameObject& sticks = UI::Create("Sticks");
        move = &sticks.AddComponent<FixedJoystick>();
        aim = &UI::Create("Aim", &sticks.transform()).AddComponent<DynamicJoystick>();
        PlayerController& player = StandPlayer(0, 0);
        // The weapon gets its own copy of the row, so a test may change weaponData without
        // altering the row WeaponRow handed out.
        player.weapon->weaponData = std::make_shared<WeaponData>(*WeaponRow("纸团"));
        return player;
    }
    FixedJoystick* move = nullptr;
    DynamicJoystick* aim = nullptr;
};

TEST_F(Player, AnAimInputOfExactlyTheThresholdNeitherAimsNorFiresAndALongerOneDoesBoth) {
    PlayerController& player = PlayerWithSticks();
    Step();
    // The threshold itself still counts as rest: a length of 0.1 must do nothing, while 0.11 must
    // both turn the weapon and fire.
    const std::pair<float, bool> cases[] = {{0.1f, false}, {0.11f, true}};
    for (const auto& [length, fires] : cases) {
        // Puts the last shot far in the past, so the time since an earlier round cannot decide
        // whether this one fires.
        player.weapon->lastAttackTime = -100;
        // Starts facing up while the stick points right, so a turn is visible. For 0.11 the input
        // (0.11, 0) has to end as the unit vector (1, 0), not as the raw input.
        player.weapon->lastDirection = {0, 1};
        aim->inputVector = {length, 0};
        // Bullets of an earlier round may still be flying, so only growth over this count tells of
        // a new shot.
        const size_t before = FindAll<Bullet>().size();
        Step(2);
        EXPECT_EQ(FindAll<Bullet>().size() > before, fires) << "length " << length;
        EXPECT_EQ(player.weapon->lastDirection == (Vector2{1, 0}), fires) << "length " << length;
    }
}

TEST_F(Player, TheMoveStickMovesThePlayerAtItsSpeed) {
    PlayerController& player = PlayerWithSticks();
    Step();
    move->inputVector = {1, 0};
    AdvanceSeconds(1);
    EXPECT_NEAR(player.transform().position().x, player.moveSpeed, 0.2f);
    move->inputVector = {0, 0};
    // Releasing the stick has to stop the body completely; the velocity is compared with exact
    // zero, so any gliding fails here.
    Step(2);
    EXPECT_EQ(player.rb->velocity(), (Vector2{0, 0}));
}

TEST_F(Player, OfTwoTargetsAtEqualDistanceTheOneThatCameFirstStaysActive) {
    PlayerController& player = StandPlayer(0, 0);
    // Both crates lie exactly 1 unit from the player on opposite sides, which leaves the order of
    // arrival as the only thing to break the tie.
    Crate& first = PlaceCrate("First", 1, 0);
    Crate& second = PlaceCrate("Second", -1, 0);
    Step(2);
    // Without both crates in range there would be no tie, and the checks below could pass for the
    // wrong reason.
    ASSERT_EQ(player.nearbyCount(), 2u);
    EXPECT_EQ(player.activeTarget(), &first);
    EXPECT_TRUE(first.marker);
    EXPECT_FALSE(second.marker);
}

TEST_F(Player, AUsedUpTargetHandsOverToTheNextAndTheLastOneHidesTheSearchButton) {
    LoadRaid("Map1");
    PlayerController& player = *GameManager::Player();
    const Vector3 at = player.transform().position();
    Crate& near = PlaceCrate("Near", at.x + 0.5f, at.y);
    Crate& far = PlaceCrate("Far", at.x + 1.2f, at.y);
    Step(2);
    // The button is looked up while it is showing and the pointer is kept, because its hidden
    // state is read through it at the end.
    GameObject* search = GameObject::Find("searchBtn");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(player.activeTarget(), &near);
    // No step follows the call, so the handover from the crate at 0.5 to the one at 1.2 has to
    // happen inside NotifyTargetConsumed, not in a later update.
    player.NotifyTargetConsumed(&near);
    EXPECT_EQ(player.activeTarget(), &far);
    EXPECT_TRUE(search->activeSelf());
    player.NotifyTargetConsumed(&far);
    EXPECT_EQ(player.activeTarget(), nullptr);
    EXPECT_FALSE(search->activeSelf());
}

TEST_F(Player, APickupOfANewWeaponWithAFullBackpackStaysOnTheGroundAsTheTarget) {
    LoadRaid("Map1");
    PlayerController& player = *GameManager::Player();
    BackpackManager& backpack = BackpackManager::Instance();
    backpack.backpack.clear();
    // Fills the list directly, bypassing AddItem, until it holds exactly capacity stacks. None of
    // them is named like the weapon dropped below, so the pickup has no stack to join and really
    // needs a free place.
    for (int i = 0; i < backpack.capacity; ++i)
        backpack.backpack.push_back(
            std::make_shared<InventoryItem>(Made("Stuff" + std::to_string(i)), 1));
    // The drop comes from the pool and is expected to be switched off, not destroyed, when it is
    // taken; that is why drop can still be read after the second Interact.
    GameObject& drop =
        PoolManager::Instance().Get(*Resources::Load<Template>(ItemPickup::TEMPLATE_PATH),
                                    player.transform().position(), {0, 0, 0});
    ItemPickup& pickup = *drop.GetComponent<ItemPickup>();
    pickup.Init(std::make_shared<InventoryItem>(WeaponRow("弹弓"), 1));
    Step(2);
    ASSERT_EQ(player.activeTarget(), &pickup);
    // A refused pickup must leave everything in place: the drop stays active and stays the target,
    // so the second Interact works without a step between.
    pickup.Interact();
    EXPECT_EQ(Toast(), "背包已满!");
    EXPECT_TRUE(drop.activeSelf());
    EXPECT_EQ(player.activeTarget(), &pickup);
    backpack.backpack.pop_back();  // room for it now
    pickup.Interact();
    EXPECT_FALSE(drop.activeSelf());
    EXPECT_EQ(player.activeTarget(), nullptr);
    EXPECT_EQ(backpack.backpack.back()->Name(), "弹弓");
}

TEST_F(Player, ADeathFailsTheRaidOnceWithOneStateAndOneSave) {
    // Stored before the raid loads, so that the save compared below can hold nothing but what this
    // test adds.
    Prefs::SetString(BackpackManager::BackpackKey, "{\"items\":[]}");
    LoadRaid("Map1");
    PlayerController& player = *GameManager::Player();
    BackpackManager::Instance().AddItem(GoodsRow("铅笔"), 1, false);
    BackpackManager::Instance().AddWeapon(WeaponRow("弹弓"), 1, false);
    // Damage of exactly maxHP is enough, as zero health already counts as dead. Of the two things
    // carried only the weapon reaches the save; the goods are lost.
    player.TakeDamage(player.maxHP);
    EXPECT_TRUE(player.isDead);
    EXPECT_EQ(StatesSent(3), 1);
    EXPECT_EQ(Toast(), "撤离失败!");
    EXPECT_EQ(Prefs::GetString(BackpackManager::BackpackKey, ""),
              "{\"items\":[{\"itemID\":\"弹弓\",\"isWeapon\":true,\"count\":1}]}");
    // Removing the key turns it into a detector: any further save would create it again. Die and
    // TakeDamage are then both tried, since either could start a second ending.
    Prefs::DeleteKey(BackpackManager::BackpackKey);
    player.Die();
    player.TakeDamage(10);
    EXPECT_EQ(StatesSent(3), 1);
    EXPECT_FALSE(Prefs::HasKey(BackpackManager::BackpackKey)) << "no second save";
    AdvanceSeconds(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}
