// Rigid bodies: gravity, moves by code and by MovePosition, impulses, mass, shapes on bodies.
#include "PhysicsTestSupport.h"

#include "platform/physics/PolygonCollider2D.h"

// Runs rigid bodies through fixed steps and checks where body and object end up. Tests typically
// build objects, add bodies and colliders, advance the world with FixedSteps and compare against
// values worked out by hand at 0.02 seconds a step. Movement goes both ways: an object follows a
// body that the simulation moves, and a body follows an object moved by code. Some tests also
// count enter and exit callbacks, so a change in when contacts are reported shows up here too.
class Bodies : public PhysicsTest {};

TEST_F(Bodies, DynamicBodyFallsWithGravityAndTheObjectFollows) {
    GameObject& ball = Object("Ball", {0, 10});
    Rigidbody2D& rb = Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.5f);
    // With one velocity update per step, the fall after 50 steps is 9.81 * 0.02 * 0.02 * 1275 =
    // 5.003 instead of the exact 4.905, a gap that the 0.15 tolerance covers.
    FixedSteps(50);  // one second
    // Box2D's symplectic Euler lands a little below the exact 10 - g/2.
    EXPECT_NEAR(ball.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.01f);
    // Exactly equal, not merely near: the object must show the body's own position.
    EXPECT_EQ(rb.position(), ball.transform().position().xy());
}

TEST_F(Bodies, GravityScaleAndWorldGravityApply) {
    GameObject& floating = Object("Floating", {0, 0});
    Body(floating, RigidbodyType2D::Dynamic, 0);
    GameObject& sideways = Object("Sideways", {10, 0});
    Body(sideways, RigidbodyType2D::Dynamic, 2);
    Physics2D::SetGravity({3, 0});
    FixedSteps(10);
    EXPECT_EQ(floating.transform().position().xy(), Vector2(0, 0));
    // Ten steps are 0.2 seconds, so the speed is scale 2 times gravity 3 times 0.2 = 1.2. The body
    // with scale 0 must not move at all.
    EXPECT_NEAR(sideways.GetComponent<Rigidbody2D>()->velocity().x, 2 * 3 * 0.2f, 1e-4f);
}

TEST_F(Bodies, MovingTheObjectByCodeMovesTheBody) {
    GameObject& crate = Object("Crate", {0, 0});
    Rigidbody2D& rb = Body(crate, RigidbodyType2D::Dynamic, 0);
    Box(crate, {1, 1});
    // This step runs the body at the origin first, so the move below has to carry a body that is
    // already being simulated.
    FixedSteps(1);
    crate.transform().SetPosition({5, 3, 2});
    FixedSteps(1);
    EXPECT_EQ(rb.position(), Vector2(5, 3));
    EXPECT_EQ(crate.transform().position(), Vector3(5, 3, 2));  // z is the object's own
}

TEST_F(Bodies, KinematicMovePositionArrivesExactlyAndMeetsWhatIsOnTheWay) {
    struct Slider : public Component {
        Rigidbody2D* rb = nullptr;
        int step = 0;
        // The counter goes up before it is used, so the first target is 0.25 and not the starting
        // point. A new target is set in every fixed step.
        void FixedUpdate() override { rb->MovePosition({0.25f * static_cast<float>(++step), 0}); }
    };
    GameObject& door = Object("Door", {0, 0});
    Rigidbody2D& rb = Body(door, RigidbodyType2D::Kinematic);
    // The door is a trigger, so it reports the guard without pushing it out of the way.
    Box(door, {0.5f, 0.5f}, true);
    door.AddComponent<Slider>().rb = &rb;
    GameObject& guard = Object("Guard", {2, 0});
    Body(guard, RigidbodyType2D::Dynamic, 0);
    Box(guard, {0.5f, 0.5f});
    auto heard = Record(guard);

    // Both boxes are 0.5 wide, so they overlap while the door is within 0.5 of x = 2. Twelve steps
    // of 0.25 end at 3, past the guard, which gives one enter and one exit. Multiples of 0.25 are
    // exact in a float, so the positions can be compared with ASSERT_EQ.
    for (int i = 1; i <= 12; ++i) {
        FixedSteps(1);
        ASSERT_EQ(rb.position(), Vector2(0.25f * static_cast<float>(i), 0));
        ASSERT_EQ(rb.velocity(), Vector2(0, 0));  // the sweep does not leave a speed behind
    }
    EXPECT_EQ(door.transform().position().xy(), Vector2(3, 0));
    EXPECT_EQ(heard->enters, 1);
    EXPECT_EQ(heard->exits, 1);
}

TEST_F(Bodies, StaticMovePositionTakesTheObjectAndItsColliderAlong) {
    GameObject& wall = Object("Wall", {0, 0});
    Rigidbody2D& rb = Body(wall, RigidbodyType2D::Static);
    auto& box = Box(wall, {1, 1});
    FixedSteps(1);

    rb.MovePosition({5, 0});
    FixedSteps(1);
    EXPECT_EQ(wall.transform().position().xy(), Vector2(5, 0));
    // The point queries show that the collider's shape has moved as well, and that nothing is left
    // behind at the old place.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    FixedSteps(2);  // and it stays there: the object and the body agree
    EXPECT_EQ(rb.position(), Vector2(5, 0));
}

TEST_F(Bodies, ImpulseChangesVelocityByImpulseOverMass) {
    GameObject& player = Object("Player", {0, 0});
    Rigidbody2D& rb = Body(player, RigidbodyType2D::Dynamic, 0);
    Box(player, {1, 2});
    rb.SetMass(2);
    rb.AddForce({0, 15}, ForceMode2D::Impulse);
    // An impulse acts at once, before any step: 15 / 2 = 7.5. One step then moves the body 7.5 *
    // 0.02 = 0.15.
    EXPECT_NEAR(rb.velocity().y, 7.5f, 1e-5f);
    FixedSteps(1);
    EXPECT_NEAR(player.transform().position().y, 7.5f * 0.02f, 1e-5f);
}

TEST_F(Bodies, ForceActsOverOneStep) {
    GameObject& cart = Object("Cart", {0, 0});
    Rigidbody2D& rb = Body(cart, RigidbodyType2D::Dynamic, 0);
    rb.SetMass(4);
    rb.AddForce({8, 0});
    FixedSteps(1);
    // A plain force works through time: 8 / 4 * 0.02 = 0.04 after one step. Were it kept for the
    // second step, the speed would reach 0.08.
    EXPECT_NEAR(rb.velocity().x, 8.0f / 4.0f * 0.02f, 1e-5f);
    FixedSteps(1);
    EXPECT_NEAR(rb.velocity().x, 0.04f, 1e-5f);  // forces do not carry over
}

TEST_F(Bodies, DynamicBodyRestsOnAStaticColliderWithoutABody) {
    GameObject& floor = Object("Floor", {0, 0});
    Box(floor, {10, 1});
    GameObject& crate = Object("Crate", {0, 3});
    Body(crate, RigidbodyType2D::Dynamic);
    Box(crate, {1, 1});
    // The floor's top is at 0.5 and the crate is 0.5 from centre to base, so it rests at y = 1.
    // Falling 2 units takes about 0.64 seconds, and 100 steps leave the rest of two seconds to
    // settle.
    FixedSteps(100);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.03f);
}

TEST_F(Bodies, FreezeRotationKeepsABodyUpright) {
    // The free pass proves that this setup does turn a crate, so the zero angle in the frozen pass
    // means something.
    for (bool freeze : {false, true}) {
        SCOPED_TRACE(freeze ? "frozen" : "free");
        GameObject& floor = Object("Floor", {0, 0});
        Box(floor, {10, 1});
        GameObject& crate = Object("Crate", {0, 1.5f});  // spun, then dropped onto the floor
        Rigidbody2D& rb = Body(crate, RigidbodyType2D::Dynamic);
        rb.freezeRotation = freeze;
        Box(crate, {1, 1});
        rb.SetAngularVelocity(90);
        FixedSteps(20);
        if (freeze) {
            EXPECT_EQ(crate.transform().eulerAngles().z, 0.0f);
        } else {
            EXPECT_NE(crate.transform().eulerAngles().z, 0.0f);
        }
        Destroy(floor);
        Destroy(crate);
        // Gives the destroyed floor and crate a step to go before the next pass builds new ones in
        // the same place.
        FixedSteps(1);
    }
}

TEST_F(Bodies, DisabledBodyLeavesTheWorldAndComesBackWithItsVelocity) {
    GameObject& zone = Object("Zone", {0, 0});
    Box(zone, {2, 2}, true);
    auto heard = Record(zone);
    GameObject& player = Object("Player", {0, 0});
    Rigidbody2D& rb = Body(player, RigidbodyType2D::Dynamic, 0);
    Box(player, {0.5f, 0.5f});
    rb.SetVelocity({1, 0});
    FixedSteps(1);
    EXPECT_EQ(heard->enters, 1);

    rb.SetEnabled(false);
    // The exit is reported by the disabling itself, with no step in between.
    EXPECT_EQ(heard->exits, 1);
    const Vector3 parked = player.transform().position();
    FixedSteps(5);
    EXPECT_EQ(player.transform().position(), parked);

    // The player has barely moved, so it is still inside the zone. Coming back counts as a new
    // enter, but only once a step has run.
    rb.SetEnabled(true);
    FixedSteps(1);
    EXPECT_EQ(heard->enters, 2);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6f);
}

TEST_F(Bodies, ScaleAndMirrorShapeTheColliders) {
    GameObject& big = Object("Big", {0, 0});
    big.transform().SetLocalScale({2, 3, 1});
    auto& box = Box(big, {1, 1});
    // The offset is scaled too: the centre lies at 1 * 2 = 2 and the width is 2, so the box spans
    // x from 1 to 3.
    box.offset = {1, 0};
    const Rect b = box.bounds();
    EXPECT_NEAR(b.xMin(), 1.0f, 1e-4f);
    EXPECT_NEAR(b.xMax(), 3.0f, 1e-4f);
    EXPECT_NEAR(b.height, 3.0f, 1e-4f);

    // A character facing left (y = 180) carries its child weapon on its left.
    GameObject& hero = Object("Hero", {10, 0});
    Body(hero, RigidbodyType2D::Dynamic, 0);
    // Half a turn about y flips x, so the weapon's local +1 becomes 10 - 1 = 9. Without the flip
    // the blade would be at 11, which is checked to be empty.
    hero.transform().SetLocalEulerAngles({0, 180, 0});
    GameObject& weapon = Object("Weapon", {0, 0}, &hero.transform());
    weapon.transform().SetLocalPosition({1, 0, 0});
    auto& blade = Circle(weapon, 0.25f, true);
    EXPECT_NEAR(blade.bounds().center().x, 9.0f, 1e-4f);
    EXPECT_TRUE(blade.OverlapPoint({9, 0}));
    EXPECT_FALSE(blade.OverlapPoint({11, 0}));
}

TEST_F(Bodies, ConcavePolygonCollidesOnlyWhereItIsSolid) {
    // An L: the notch at the upper right is inside its hull but not inside the shape.
    GameObject& wall = Object("Wall", {0, 0});
    auto& poly = wall.AddComponent<PolygonCollider2D>();
    // As a trigger the shape reports the probe without pushing it away.
    poly.isTrigger = true;
    poly.SetPath(0, {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    auto heard = Record(wall);
    GameObject& probe = Object("Probe", {3, 3});
    Body(probe, RigidbodyType2D::Dynamic, 0);
    Circle(probe, 0.25f);
    FixedSteps(1);
    EXPECT_EQ(heard->enters, 0);
    // This point lies in the lower arm of the L, which covers y from 0 to 1.
    probe.transform().SetPosition({3, 0.5f});
    FixedSteps(1);
    EXPECT_EQ(heard->enters, 1);
    EXPECT_TRUE(poly.OverlapPoint({0.5f, 3.5f}));
    EXPECT_FALSE(poly.OverlapPoint({3, 3}));

    // A second path adds a separate island.
    poly.SetPath(1, {{10, 10}, {11, 10}, {11, 11}});
    EXPECT_EQ(poly.pathCount(), 2);
    EXPECT_TRUE(poly.OverlapPoint({10.7f, 10.2f}));
}

TEST_F(Bodies, ColliderFollowsTheNearestBodyAboveIt) {
    GameObject& root = Object("Root", {0, 0});
    GameObject& child = Object("Child", {0, 0}, &root.transform());
    auto& box = Box(child, {1, 1});
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    FixedSteps(1);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);

    // A body added above an existing collider takes it over; the test looks after one step has
    // run.
    Rigidbody2D& rootBody = Body(root, RigidbodyType2D::Dynamic, 0);
    FixedSteps(1);
    EXPECT_EQ(box.attachedRigidbody(), &rootBody);
    Rigidbody2D& childBody = Body(child, RigidbodyType2D::Kinematic);
    FixedSteps(1);
    EXPECT_EQ(box.attachedRigidbody(), &childBody);
    // With the nearer body gone, the collider goes back to the root's body and does not stay
    // without one.
    Destroy(childBody);
    FixedSteps(2);
    EXPECT_EQ(box.attachedRigidbody(), &rootBody);
}
