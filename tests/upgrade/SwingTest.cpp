// The weapon's hits as a player meets them: every weapon of the game's data, swung from
// pressed against a block, half a step back and the edge of its reach, hits the block exactly
// once per swing; walking the weapon into a block without swinging is one hit; a swing's own
// contact is not counted again once it ends; one swing through two blocks hits each once.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>

#include "UpgradeSceneSupport.h"
#include "platform/physics/BoxCollider2D.h"
#include "upgrade/SwingSweep.h"

namespace {

using namespace WeaponUpgrade;

constexpr float TEST_BLOCK_X = -4;   // bare ground left of the first block
constexpr float BLOCK_HALF = 0.8f;   // the stage's blocks are 1.6 units wide
constexpr float PLAYER_HALF = 0.3f;  // half the player's width
constexpr float GROUND_Y = 0.02f;

class UpgradeSwing : public UpgradeSceneTest {
protected:
    void SetUp() override {
        UpgradeSceneTest::SetUp();
        LoadGame();
        // A bonus so large that one swing's rise is lost in rounding: a drop of hit points
        // divided by the damage is the number of hits it took.
        Prefs().SetAttackBouns(100000);
    }

    /// A block of huge hit points, `size` units, standing on `bottom` (its bottom centre).
    Block& MakeBlock(const std::string& name, Vector2 bottom, Vector2 size = {1.6f, 1.6f},
                     float maxHP = 1e9f) {
        GameObject& object = GameObject::Create(name);
        object.layer = BLOCK_LAYER;
        object.transform().SetPosition({bottom.x, bottom.y, 0});
        auto& box = object.AddComponent<BoxCollider2D>();
        box.size = size;
        box.offset = {0, size.y / 2};
        auto& block = object.AddComponent<Block>();
        block.maxHP = maxHP;
        Step();
        return block;
    }
    static void StandAt(float x) {
        Player().transform().SetPosition({x, GROUND_Y, 0});
        Player().transform().SetLocalEulerAngles({0, 0, 0});
    }
    static WeaponPose Pose() {
        WeaponPose pose;
        HeldWeapon().CapturePose(pose);
        return pose;
    }

    /// How far ahead of the player's centre the weapon reaches within a block's height, as
    /// seen at the physics steps of one swing in the open (so a little short of its true
    /// reach, which lies between the steps).
    float ForwardReach() {
        StandAt(-6.5f);
        Step(20);
        const float from = Player().transform().position().x;
        float reach = 0;
        const float last = HeldWeapon().lastAttackTime();
        Input::QueueKey("j", true);
        for (int frame = 0; frame < 60 && HeldWeapon().lastAttackTime() == last; ++frame)
            Step();
        Input::QueueKey("j", false);
        EXPECT_NE(HeldWeapon().lastAttackTime(), last) << "no swing to measure";
        const int frames = static_cast<int>(HeldWeapon().weaponData->attackCD * 60) + 6;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            for (const auto& outline : Pose().outlines) {
                for (Vector2 point : outline) {
                    if (point.y < GROUND_Y + 0.1f || point.y > GROUND_Y + 1.5f) continue;
                    reach = std::max(reach, point.x - from);
                }
            }
        }
        Step(20);
        return reach;
    }

    struct Tally {
        int swings = 0;
        std::vector<int> hits;  // per block
    };
    /// Holds the attack key for `swings` swings and counts the swings and each block's hits.
    Tally Swing(int swings, const std::vector<Block*>& blocks) {
        const float cooldown = HeldWeapon().weaponData->attackCD;
        const float weaponDamage = HeldWeapon().weaponData->damage;
        const float bonus = Prefs().attackBouns();
        Tally tally;
        tally.hits.assign(blocks.size(), 0);
        std::vector<float> hp;
        for (Block* block : blocks)
            hp.push_back(block->currentHP());
        const int held = static_cast<int>(((swings - 1) + 0.5f) * cooldown * 60);
        const int after = static_cast<int>(cooldown * 60) + 12;
        Input::QueueKey("j", true);
        for (int frame = 0; frame < held + after; ++frame) {
            if (frame == held) Input::QueueKey("j", false);
            Step();
            for (size_t i = 0; i < blocks.size(); ++i) {
                const float now = blocks[i]->currentHP();
                tally.hits[i] += static_cast<int>(std::lround((hp[i] - now) / Player().damage()));
                hp[i] = now;
            }
        }
        tally.swings =
            static_cast<int>(std::lround((Prefs().attackBouns() - bonus) / weaponDamage));
        return tally;
    }
};

TEST_F(UpgradeSwing, EveryWeaponHitsOncePerSwingFromWhereverThePlayerStands) {
    const float face = TEST_BLOCK_X - BLOCK_HALF;
    const float startBonus = Prefs().attackBouns();
    for (const WeaponData& row : GoodsDataManager::Instance().goodsDataScriptObject->weaponDatas) {
        Player().Equip(std::make_shared<const WeaponData>(row));
        const float reach = ForwardReach();
        ASSERT_GT(reach, PLAYER_HALF) << NameText(row.name) << " reaches past the player's body";
        const float pressed = PLAYER_HALF + 0.01f;
        const float edge = reach - 0.1f;
        const struct {
            const char* spot;
            float distance;  // from the block's face to the player's centre
        } spots[] = {{"pressed", pressed}, {"half a step", (pressed + edge) / 2}, {"edge", edge}};
        for (const auto& spot : spots) {
            SCOPED_TRACE(NameText(row.name) + std::string(" ") + spot.spot);
            // The bonus grows with every swing of every weapon: set back to where the test
            // starts it, and the block made hard enough for the weapon's hits to count.
            Prefs().SetAttackBouns(startBonus);
            Block& block = MakeBlock("TargetBlock", {TEST_BLOCK_X, 0}, {1.6f, 1.6f},
                                     std::max(1e9f, Player().damage() * 1.0e4f));
            StandAt(face - spot.distance);
            Step(20);
            const Tally tally = Swing(2, {&block});
            EXPECT_EQ(tally.swings, 2);
            EXPECT_EQ(tally.hits[0], tally.swings);
            Destroy(block.gameObject());
            Step();
        }
    }
}

TEST_F(UpgradeSwing, WalkingTheWeaponIntoABlockIsOneHitPerNewContact) {
    // The wooden pickaxe's head pokes ahead of the player at rest.
    const float face = TEST_BLOCK_X - BLOCK_HALF;
    StandAt(face - 1.2f);
    Block& block = MakeBlock("TargetBlock", {TEST_BLOCK_X, 0});
    Step(20);
    const float damage = Player().damage();
    const auto hits = [&] {
        return static_cast<int>(std::lround((block.maxHP - block.currentHP()) / damage));
    };
    Input::QueueKey("d", true);
    AdvanceSeconds(1.0);  // into the block, then pushing against it
    Input::QueueKey("d", false);
    AdvanceSeconds(1.0);
    EXPECT_EQ(hits(), 1);
    Input::QueueKey("a", true);
    AdvanceSeconds(0.4);
    Input::QueueKey("a", false);
    Input::QueueKey("d", true);
    AdvanceSeconds(0.6);
    Input::QueueKey("d", false);
    Step(10);
    EXPECT_EQ(hits(), 2) << "back off and walk in again: a new contact";
    EXPECT_FLOAT_EQ(Prefs().attackBouns(), 100000) << "no swing";
}

TEST_F(UpgradeSwing, AContactBegunInASwingIsNotCountedAgainWhenTheSwingEnds) {
    const float face = TEST_BLOCK_X - BLOCK_HALF;
    StandAt(face - PLAYER_HALF - 0.01f);
    Step(20);
    const float last = HeldWeapon().lastAttackTime();
    Input::QueueKey("j", true);
    for (int frame = 0; frame < 60 && HeldWeapon().lastAttackTime() == last; ++frame)
        Step();
    Input::QueueKey("j", false);
    ASSERT_TRUE(HeldWeapon().swinging());
    // The block appears against the player while the swing runs, and the weapon rests in it
    // after the swing.
    Block& block = MakeBlock("TargetBlock", {TEST_BLOCK_X, 0});
    const float damage = Player().damage();
    AdvanceSeconds(1.5);
    EXPECT_FALSE(HeldWeapon().swinging());
    EXPECT_EQ(std::lround((block.maxHP - block.currentHP()) / damage), 1);
}

TEST_F(UpgradeSwing, OneSwingThroughTwoBlocksHitsEachOnce) {
    // A low block against the player and a small one floating ahead of the shoulder: the
    // wooden pickaxe passes the floating one on its way down into the low one.
    const float face = TEST_BLOCK_X - BLOCK_HALF;
    const float x = face - PLAYER_HALF - 0.01f;
    StandAt(x);
    Block& low = MakeBlock("LowBlock", {TEST_BLOCK_X, 0}, {1.6f, 0.3f});
    Block& high = MakeBlock("HighBlock", {x + 0.59f, GROUND_Y + 0.73f}, {0.2f, 0.2f});
    Step(20);
    const Tally tally = Swing(2, {&low, &high});
    EXPECT_EQ(tally.swings, 2);
    EXPECT_EQ(tally.hits[0], 2);
    EXPECT_EQ(tally.hits[1], 2);
}

}  // namespace
