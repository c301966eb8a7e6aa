// The weapon-upgrade scene's play: the time bonus, blocks taking hits and paying drops, the
// damage numbers, the weapon's pace and hits, running and jumping, and dropped pickups.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UpgradeSceneSupport.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "shell/GameJoysticks.h"
#include "shell/PoolManager.h"
#include "upgrade/Bonuses.h"
#include "upgrade/HitFx.h"
#include "upgrade/ItemPickup.h"

namespace {

using namespace WeaponUpgrade;

// Loads the real scene before every test and runs its first frame, so the tests start with each
// object's Start already done. They act through queued keys or direct calls, let frames pass with
// Step or AdvanceSeconds where the effect needs time, then read the outcome from the preferences,
// the backpack, the physics body or the scene's texts. Bonuses and money may have moved before a
// test acts, so several tests take a baseline first and compare differences.
class UpgradePlay : public UpgradeSceneTest {
protected:
    void SetUp() override {
        UpgradeSceneTest::SetUp();
        LoadGame();
    }
    /// The active damage numbers over a block, in creation order.
    static std::vector<HitFx*> Numbers(const std::string& block) {
        std::vector<HitFx*> out;
        // The false argument leaves out inactive objects, so a number that has gone back to the
        // pool is not counted.
        for (HitFx* fx : Find(block + "/BlockCanvas")->GetComponentsInChildren<HitFx>(false))
            out.push_back(fx);
        return out;
    }
    // The row lookup is dereferenced unchecked, so 红物质 must still be in the goods data when this
    // is called.
    static InventoryItem Red(int32_t count) {
        return InventoryItem(*GoodsDataManager::Instance().GetGoodsDataByName("红物质"), count);
    }
    /// A pickup of `item` lying at `where`.
    static ItemPickup& DropAt(const InventoryItem& item, Vector3 where) {
        GameObject& object = PoolManager::Instance().Get(
            *Templates::Find(ItemPickup::TEMPLATE_PATH), where, {0, 0, 0});
        ItemPickup& pickup = *object.GetComponent<ItemPickup>();
        // The object comes from the pool without a stack of its own choosing; Init is what gives
        // it `item`, so it must follow Get.
        pickup.Init(item);
        return pickup;
    }
    // Gives the count of the first entry with that name and does not add up several entries. 0
    // means that no entry was found.
    static int32_t HeldCount(const std::string& name) {
        for (const InventoryItem& entry : Bag().backpack) {
            if (entry.Name() == name) return entry.count;
        }
        return 0;
    }
};

TEST_F(UpgradePlay, EnteringRaisesTimeGainAtOnceAndEachSecondMore) {
    // The first gain is already in after the single frame that LoadGame runs. Ten seconds then add
    // 0.1 each: 1.1 + 10 x 0.1 = 2.1.
    EXPECT_NEAR(Prefs().timeGain(), 1.1f, 1e-5f);
    AdvanceSeconds(10.0);
    EXPECT_NEAR(Prefs().timeGain(), 2.1f, 1e-4f);
}

TEST_F(UpgradePlay, BlockTakesHitsBreaksPaysItsDropsAndRefills) {
    Block& block = BlockNamed("SoftClayBlock");  // 10 HP, 丹药+5 always
    Slider* bar = Get<Slider>("SoftClayBlock/BlockCanvas/HealthBar");
    ASSERT_NE(bar, nullptr);
    // The bar stays hidden until the first hit, and once shown it remains visible even when the
    // block is full again.
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(TextAt("SoftClayBlock/BlockCanvas/HpText"), "HP:\n10");
    EXPECT_EQ(TextAt("SoftClayBlock/BlockCanvas/DropText"), "丹药+5\n50%银锭\n");
    const int32_t money = Prefs().weaponUpgrademoneyNum();
    block.TakeDamage(3);
    EXPECT_EQ(TextAt("SoftClayBlock/BlockCanvas/HpText"), "HP:\n7");
    // 10 - 3 leaves 7, and the bar holds the fraction left: 7 / 10 = 0.7.
    EXPECT_FLOAT_EQ(bar->value(), 0.7f);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    block.TakeDamage(3);
    block.TakeDamage(3);
    // Three hits leave 10 - 9 = 1 hit point, so nothing may be paid yet.
    EXPECT_EQ(Prefs().weaponUpgrademoneyNum(), money);
    block.TakeDamage(3);  // the fourth hit breaks it
    EXPECT_EQ(Prefs().weaponUpgrademoneyNum(), money + 5);
    // The last hit of 3 met only 1 hit point. The 2 left over are not carried into the refilled
    // block, which shows the full 10.
    EXPECT_EQ(TextAt("SoftClayBlock/BlockCanvas/HpText"), "HP:\n10");
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    // The leading :: reaches the global store class, because inside the fixture Prefs names the
    // helper function. Reading the store directly shows that the money was written and not just
    // held by the manager.
    EXPECT_EQ(::Prefs::GetInt("weaponUpgrademoneyNum", 0), money + 5);  // saved
}

TEST_F(UpgradePlay, AWeaponLineGivesOneWeaponWhateverItsCountsAndAnUnknownRowIsSkipped) {
    Block& block = BlockNamed("SoftClayBlock");
    DropEntry weapon;
    weapon.type = DropType::Weapon;
    weapon.probability = 1;
    weapon.weaponName = WeaponName::石镐;
    // Were the counts honoured, at least 3 pickaxes would arrive; the test expects exactly 1.
    weapon.minCount = 3;
    weapon.maxCount = 5;
    DropEntry material;
    material.probability = 1;
    material.materialName = MaterialName::红物质;
    material.minCount = 2;
    material.maxCount = 2;
    // Both lines have chance 1, so the outcome doesn't depend on the random rolls.
    block.dropTable = BlockDropTable{{weapon, material}};
    // Without a row for 红物质 that line is skipped (logged); the weapon still comes.
    auto& rows = GoodsDataManager::Instance().goodsDataScriptObject->goodsDatas;
    std::erase_if(rows, [](const GoodsData& row) { return row.name == MaterialName::红物质; });
    LogCapture log;
    // Exactly the block's 10 hit points, so one hit breaks it and pays the table set above.
    block.TakeDamage(10);
    EXPECT_EQ(HeldCount("石镐"), 1);
    EXPECT_EQ(HeldCount("红物质"), 0);
    EXPECT_TRUE(log.Contains("未找到名为：红物质的物品数据"));
    // The skipped line must not stop the break halfway: the block still refills.
    EXPECT_FLOAT_EQ(block.currentHP(), 10);
}

TEST_F(UpgradePlay, AHitBeyondTheHitPointsClampsAndItsNumberShowsTheWholeHitForAWhile) {
    Block& block = BlockNamed("WoodenCrate");  // 60 HP
    block.TakeDamage(100);
    EXPECT_FLOAT_EQ(block.currentHP(), 60);  // broken at 0 and refilled at once
    Step();
    std::vector<HitFx*> numbers = Numbers("WoodenCrate");
    ASSERT_EQ(numbers.size(), 1u);
    // The number shows the 100 dealt, not the 60 that the block could lose.
    EXPECT_EQ(numbers[0]->hitText->text, "-100");
    AdvanceSeconds(0.8);
    EXPECT_TRUE(Numbers("WoodenCrate").empty());  // back in the pool
}

TEST_F(UpgradePlay, ANegativeHitNeitherHealsNorShowsANegativeNumber) {
    Block& block = BlockNamed("WoodenCrate");  // 60 HP
    block.TakeDamage(10);
    block.TakeDamage(-1000);
    EXPECT_FLOAT_EQ(block.currentHP(), 50);
    EXPECT_EQ(TextAt("WoodenCrate/BlockCanvas/HpText"), "HP:\n50");
    Step();
    std::vector<HitFx*> numbers = Numbers("WoodenCrate");
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[1]->hitText->text, "0");
}

TEST_F(UpgradePlay, LargeNumbersStayShortOnTheBlockAndTheHud) {
    Prefs().SetAttackBouns(32152632);
    Prefs().SetWeaponUpgrademoneyNum(150000000);
    Block& block = BlockNamed("StoneBlock");
    block.maxHP = 150000000;
    block.TakeDamage(0);  // a block is refilled from its new maximum only once broken
    block.TakeDamage(1e9f);
    Step();
    EXPECT_EQ(TextAt("StoneBlock/BlockCanvas/HpText"), "HP:\n1.50亿");
    EXPECT_EQ(TextAt("HUDView/Stats/moneyText"), "丹药：1.50亿");
    EXPECT_EQ(TextAt("HUDView/Stats/damageText"), "攻击力：3215.26万");  // (32152632 + 1.1) x 1
    EXPECT_EQ(Numbers("StoneBlock").back()->hitText->text, "-10.00亿");
}

TEST_F(UpgradePlay, SwingsComeAtTheCooldownsPaceEachAddingTheWeaponsDamage) {
    ASSERT_FLOAT_EQ(HeldWeapon().weaponData->attackCD, 0.5f);
    const float before = Prefs().attackBouns();
    LogCapture log;
    HoldAttack(2.2);
    // With a 0.5 s cool-down, swings fall at about 0, 0.5, 1.0, 1.5 and 2.0 s, which makes 5 in
    // 2.2 s. The lower bound of 4 leaves room for frame rounding.
    const float swings = Prefs().attackBouns() - before;  // the wooden pickaxe adds 1 a swing
    EXPECT_GE(swings, 4.0f);
    EXPECT_LE(swings, 5.0f);
    EXPECT_TRUE(log.Contains("攻击"));
    const float last = HeldWeapon().lastAttackTime();
    HeldWeapon().Attack();  // within the cool-down: nothing
    EXPECT_FLOAT_EQ(HeldWeapon().lastAttackTime(), last);
    EXPECT_FLOAT_EQ(Prefs().attackBouns() - before, swings);
}

TEST_F(UpgradePlay, AutoAttackSwingsOnlyWhileNotRunning) {
    Input::QueueKey("d", true);
    // The player is already running when auto attack goes on; otherwise a swing from the standing
    // frames could slip in.
    Step(5);
    Player().autoAttack = true;
    const float running = Prefs().attackBouns();
    // One second spans two cool-downs, so a swing that running failed to block would show.
    AdvanceSeconds(1.0);
    EXPECT_TRUE(Player().isMoving);
    EXPECT_FLOAT_EQ(Prefs().attackBouns(), running);
    Input::QueueKey("d", false);
    AdvanceSeconds(1.2);
    // 1.2 s of standing has room for swings at about 0, 0.5 and 1.0 s; asking for 2 allows for the
    // time taken to stop.
    EXPECT_GE(Prefs().attackBouns() - running, 2.0f);
}

TEST_F(UpgradePlay, AimHeldWhileRunningCountsAsDraggedButDoesNotSwing) {
    Input::QueueKey("d", true);
    Input::QueueKey("right", true);  // the aim stick's keys
    Step(5);
    // Taken after five frames with both keys down, so a swing before the run began would not count
    // against the test.
    const float before = Prefs().attackBouns();
    AdvanceSeconds(1.0);
    EXPECT_TRUE(Player().attackDrag);
    EXPECT_FLOAT_EQ(Prefs().attackBouns(), before);
}

TEST_F(UpgradePlay, AFingerRestingOnTheStageDoesNotSwingTheHeldMouseButtonDoes) {
    const Vector2 sky{960, 800};  // empty stage above the blocks
    const float before = Prefs().attackBouns();
    Input::QueuePointer(1, PointerPhase::Down, sky.x, sky.y);  // a finger
    AdvanceSeconds(1.2);
    EXPECT_FLOAT_EQ(Prefs().attackBouns(), before);
    Input::QueuePointer(1, PointerPhase::Up, sky.x, sky.y);
    Input::QueuePointer(0, PointerPhase::Down, sky.x, sky.y);  // the left mouse button
    AdvanceSeconds(1.2);
    Input::QueuePointer(0, PointerPhase::Up, sky.x, sky.y);
    Step(3);
    EXPECT_GE(Prefs().attackBouns() - before, 2.0f);
}

TEST_F(UpgradePlay, ASlightPushTurnsThePlayerWithoutRunning) {
    // Faces the player the other way first, so that the turn back to 0 can be seen.
    Player().transform().SetLocalEulerAngles({0, 180, 0});
    // Sets the stick directly to get a push that is not zero yet too small to start a run.
    Player().moveJoystick->inputVector = {0.05f, 0};
    Step(3);
    EXPECT_FALSE(Player().isMoving);
    EXPECT_FLOAT_EQ(Player().transform().localEulerAngles().y, 0);
    EXPECT_FLOAT_EQ(Player().rb->velocity().x, 0);
}

TEST_F(UpgradePlay, JumpsOnlyFromTheGroundAndTwoQuickPressesGiveOneJump) {
    Step(30);
    ASSERT_TRUE(Player().isGrounded);
    LogCapture log;
    Player().Jump();
    Player().Jump();  // before the next physics step: no second impulse
    // Read with no step in between, so gravity has not changed it yet: one impulse gives
    // JUMP_IMPULSE / mass, and a second would double it.
    const float lift = Player().rb->velocity().y;
    EXPECT_NEAR(lift, PlayerController::JUMP_IMPULSE / Player().rb->mass(), 0.01f);
    // Six frames carry the player clear of the ground, so the next press tests the airborne case.
    Step(6);
    EXPECT_FALSE(Player().isGrounded);
    const float rising = Player().rb->velocity().y;
    Player().Jump();  // in the air: nothing
    EXPECT_FLOAT_EQ(Player().rb->velocity().y, rising);
    AdvanceSeconds(2.0);
    EXPECT_TRUE(Player().isGrounded);
}

TEST_F(UpgradePlay, EachSwingSweepsIntoTheBlockInFrontOnce) {
    StandBefore("StoneBlock");  // 400 HP: every hit shows in its hit points
    Block& block = BlockNamed("StoneBlock");
    const float before = Prefs().attackBouns();
    Input::QueueKey("j", true);
    int hits = 0;
    float hp = block.currentHP();
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s
        Step();
        // A hit is seen as a fall in hit points from one frame to the next. Breaking the block
        // would refill it and hide that hit, which is why a block with many hit points is used.
        if (block.currentHP() < hp) ++hits;
        hp = block.currentHP();
    }
    Input::QueueKey("j", false);
    Step(40);
    const float swings = Prefs().attackBouns() - before;
    EXPECT_GE(swings, 5.0f);
    // Each swing adds 1 to the bonus, so the two counts compare directly. A swing that struck
    // again on a later frame, or missed, would make them differ.
    EXPECT_EQ(static_cast<float>(hits), swings);
}

TEST_F(UpgradePlay, AHitDealsTheDamageShownForTheEquippedWeapon) {
    GameManager::Instance()->CancelInvoke();  // the time gain holds still: one moment's figures
    StandBefore("StoneBlock");                 // 400 HP: no hit here breaks it
    Block& block = BlockNamed("StoneBlock");
    // One swing; answers the hit points it took and the damage the player had after it (the
    // swing itself raises the attack bonus before the blade arrives).
    auto swing = [&] {
        const float hp = block.currentHP();
        Input::QueueKey("j", true);
        for (int frame = 0; frame < 60 && block.currentHP() == hp; ++frame)
            Step();
        Input::QueueKey("j", false);
        Step(40);  // past the cool-down, the blade gone
        return std::pair(hp - block.currentHP(), Player().damage());
    };
    const auto [woodenHit, woodenDamage] = swing();
    EXPECT_GT(woodenHit, 0.0f);
    EXPECT_NEAR(woodenHit, woodenDamage, 1e-3f);  // hit points are floats in the hundreds
    Player().Equip(std::make_shared<const WeaponData>(
        *GoodsDataManager::Instance().GetWeaponDataByName("终极战斧")));  // damage 7
    const float bonusBefore = Prefs().attackBouns();
    const auto [axeHit, axeDamage] = swing();
    EXPECT_NEAR(axeHit, axeDamage, 1e-3f);
    EXPECT_FLOAT_EQ(Prefs().attackBouns() - bonusBefore, 7.0f);
    // The same bonuses with the wooden pickaxe's damage of 1 would have dealt a seventh.
    Player().WeaponInit();
    EXPECT_NEAR(axeHit, 7.0f * Player().damage(), 1e-3f);
}

TEST_F(UpgradePlay, APickupWaitsSevenSecondsThenTheFirstPlayerTouchTakesItOnce) {
    StandBefore("SoftClayBlock");
    // Both the player's body and its weapon carry the tag: still one collection.
    HeldWeapon().gameObject().tag = "Player";
    ItemPickup& pickup = DropAt(Red(5), Player().transform().position());
    // The player stands on the pickup throughout, so only the seven-second wait keeps it from
    // being taken here.
    AdvanceSeconds(6.8);
    EXPECT_EQ(HeldCount("红物质"), 0);
    EXPECT_TRUE(pickup.gameObject().activeSelf());
    AdvanceSeconds(0.4);
    // At 7.2 s the contact that was there all along is enough; no new touch is needed. A second
    // collection through the weapon would give 10.
    EXPECT_EQ(HeldCount("红物质"), 5);
    EXPECT_FALSE(pickup.gameObject().activeSelf());
    EXPECT_FALSE(pickup.IsAvailable());
}

TEST_F(UpgradePlay, APickupTouchedByAnythingButThePlayerStays) {
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({-5, 0.5f, 0});
    // Without gravity the crate stays where it was put, beside the pickup, for the whole wait.
    crate.AddComponent<Rigidbody2D>().gravityScale = 0;
    crate.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    ItemPickup& pickup = DropAt(Red(2), {-5, 0.2f, 0});
    // Goes past the seven-second wait, so the pickup stays because of who touches it and not
    // because it is still too early.
    AdvanceSeconds(7.5);
    EXPECT_TRUE(pickup.gameObject().activeSelf());
    EXPECT_TRUE(pickup.IsAvailable());
    EXPECT_EQ(HeldCount("红物质"), 0);
}

}  // namespace
