// A polygon collider shaped by a sprite's physics outlines, swung by an animation curve at
// the fixed step: it meets what it sweeps into once per swing, and not again while held still.
#include <memory>

#include "PhysicsTestSupport.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Sprite.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {

/// A blade one unit long pointing along +x from its pivot, as two outlines.
std::shared_ptr<Sprite> Blade() {
    auto sprite = std::make_shared<Sprite>();
    sprite->physicsShapes = {{{0, -0.05f}, {0.6f, -0.05f}, {0.6f, 0.05f}, {0, 0.05f}},
                             {{0.6f, -0.1f}, {1.0f, 0}, {0.6f, 0.1f}}};
    return sprite;
}

class SpriteOutline : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject& player = Object("Player", {0, 0});
        Body(player, RigidbodyType2D::Dynamic, 0);
        weapon = &Object("Weapon", {0, 0}, &player.transform());
        blade = &weapon->AddComponent<PolygonCollider2D>();
        blade->isTrigger = true;
        heard = Record(*weapon);
        GameObject& block = Object("Block", {0.8f, -0.8f});
        Box(block, {0.4f, 0.4f});
        // Raised straight up at rest; a swing turns it down into the block and back up.
        animator = &player.AddComponent<Animator>();
        animator->updateMode = AnimatorUpdateMode::AnimatePhysics;
        animator->AddTrigger("Attack");
        AnimatorState& rest = animator->AddState({"Rest", 1, 1, true, {}, {}});
        rest.curves.push_back({"Weapon", AnimatedProperty::LocalRotationZ, {{0, 90}}});
        AnimatorState& swing = animator->AddState({"Swing", 0.4f, 1, false, {}, {}});
        swing.curves.push_back(
            {"Weapon", AnimatedProperty::LocalRotationZ, {{0, 90}, {0.2f, -45}, {0.4f, 90}}});
        animator->AddTransition({"", "Swing", {{AnimatorConditionMode::If, "Attack"}}});
        animator->AddTransition({"Swing", "Rest", {}, true, 1.0f});
    }

    GameObject* weapon = nullptr;
    PolygonCollider2D* blade = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<TriggerEvents> heard;
};

TEST_F(SpriteOutline, TakesOnePathPerOutlineAndKeepsItsPathsForASpriteWithout) {
    ASSERT_TRUE(blade->SetPathsFromSprite(*Blade()));
    EXPECT_EQ(blade->pathCount(), 2);
    EXPECT_EQ(blade->GetPath(1).size(), 3u);
    EXPECT_FALSE(blade->SetPathsFromSprite(Sprite{}));
    EXPECT_EQ(blade->pathCount(), 2);
}

TEST_F(SpriteOutline, EachSwingSweepsIntoTheBlockOnceAndAHeldBladeCountsOnce) {
    blade->SetPathsFromSprite(*Blade());
    FixedSteps(5);
    EXPECT_EQ(heard->enters, 0);  // raised, clear of the block
    for (int swing = 1; swing <= 3; ++swing) {
        animator->SetTrigger("Attack");
        FixedSteps(30);
        EXPECT_EQ(heard->enters, swing);
        EXPECT_EQ(heard->exits, swing);
    }
    // Held down inside the block: only the first contact counts.
    animator->Play("Swing");
    FixedSteps(10);  // down in the block
    animator->speed = 0;
    FixedSteps(20);
    EXPECT_EQ(heard->enters, 4);
    EXPECT_EQ(heard->exits, 3);
}

}  // namespace
