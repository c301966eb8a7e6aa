// Overlap queries: layer masks, triggers, order, and exact shapes.
#include "PhysicsTestSupport.h"

#include <box2d/box2d.h>

#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/TilemapCollider2D.h"

namespace {
// The order of the hits is kept, so comparing names checks the order of the answer too. The
// pointers must not be null, since each is followed to its object.
std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> names;
    for (const Collider2D* c : found)
        names.push_back(c->gameObject().name);
    return names;
}
}  // namespace

class Queries : public PhysicsTest {};

// Layers select the hits, but creation order arranges them, whatever the distance from the query's
// centre.
TEST_F(Queries, OverlapCircleAllHonoursTheMaskInCreationOrder) {
    struct Placed {
        const char* name;
        Vector2 at;
        int layer;
    };
    // Created right to left, so a position-based order would differ from creation order.
    const Placed placed[] = {{"Enemy", {1.5f, 0}, 8},
                             {"Wall", {1, 0}, 3},
                             {"Ally", {0.5f, 0}, 8},
                             {"Player", {0, 0}, 0},
                             {"Far", {30, 0}, 8}};
    // The collider is added after the layer is set, so it belongs to the right layer from the
    // start.
    for (const Placed& p : placed) {
        GameObject& o = Object(p.name, p.at);
        o.layer = p.layer;
        Circle(o, 0.25f);
    }
    using Names_ = std::vector<std::string>;
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 2)),
              (Names_{"Enemy", "Wall", "Ally", "Player"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 2, LayerMask::Of(8))),
              (Names_{"Enemy", "Ally"}));
    // A mask has one bit per layer: layers 0 and 3 give 1 | 8 = 9, which lets Player and Wall
    // through.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 2, LayerMask::GetMask({0, 3}))),
              (Names_{"Wall", "Player"}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2, LayerMask::Of(5)).size(), 0u);
    // The single query returns the first hit in creation order, not the nearest: Enemy at 1.5 wins
    // over Ally at 0.5.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2, LayerMask::Of(8))->gameObject().name, "Enemy");
    EXPECT_EQ(Physics2D::OverlapCircle({10, 10}, 1), nullptr);
}

// The circles stand at x 0, 0.5, 1 and 1.5 with radius 0.2. A query of radius 1.1 reaches centres
// up to 1.3 away, so it finds the first three.
TEST_F(Queries, TheNonAllocatingCircleQueryRefillsTheCallersListWithTheSameAnswer) {
    for (int i = 0; i < 4; ++i)
        Circle(Object("C" + std::to_string(i), {i * 0.5f, 0}), 0.2f);
    // Six stale nulls, more than there are hits, show that old entries are removed and not merely
    // overwritten from the front.
    std::vector<Collider2D*> results{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    Physics2D::OverlapCircleNonAlloc({0, 0}, 1.1f, results);
    EXPECT_EQ(results, Physics2D::OverlapCircleAll({0, 0}, 1.1f));
    EXPECT_EQ(results.size(), 3u) << "cleared first, then filled";
    // The second answer has one entry and fits the existing capacity, so the address must not
    // change. Callers that query every frame can keep one list and avoid allocating.
    const auto* storage = results.data();
    Physics2D::OverlapCircleNonAlloc({1.5f, 0}, 0.2f, results);
    EXPECT_EQ(Names(results), (std::vector<std::string>{"C3"}));
    EXPECT_EQ(results.data(), storage) << "the list's own storage is reused";
}

// The centres are about 1.202 apart. Radii 1 + 0.1 fall short of that, while 1 + 0.25 reach it.
// The point queries work the same way: (0.5, 0.5) is 0.707 from the centre and inside, (0.8, 0.8)
// is 1.131 away and outside.
TEST_F(Queries, CircleTestIsExactNotByBoundingBox) {
    GameObject& post = Object("Post", {0, 0});
    Circle(post, 1);
    // (0.85, 0.85) lies inside the post's bounding box but 1.2 from its centre.
    EXPECT_EQ(Physics2D::OverlapCircle({0.85f, 0.85f}, 0.1f), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0.85f, 0.85f}, 0.25f), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0.8f}), nullptr);
}

// Circles are told apart from the query's rim by their centres' distance, except close to the
// rim where Box2D's own test decides: on both sides of the rim, near the origin and far from
// it, for a circle on the static frame and one on a body, the answer is Box2D's.
TEST_F(Queries, CircleAgainstCircleAnswersAsBox2DAtEveryDistanceFromTheRim) {
    // A negative gap means the circles overlap by that much, a positive one that they stand apart.
    // The values crowd around zero, where the distance shortcut and Box2D's test could disagree.
    const float gaps[] = {-0.5f,   -1e-3f, -1e-5f, -1e-6f, 0,     3e-7f, 1e-6f,
                          1.2e-6f, 2e-6f,  1e-5f,  1e-4f,  1e-3f, 0.5f};
    // Near x = 1000 neighbouring floats are about 0.00006 apart, so the smallest gaps vanish in
    // rounding. The sign of the gap therefore can't serve as the expected answer.
    const Vector2 places[] = {{0.3f, -0.2f}, {1000.5f, -700.25f}};
    constexpr float BODY = 0.36f, QUERY = 5;
    for (Vector2 at : places) {
        // Both circles share one place and differ in layer, 0 and 8, so a mask picks which of them
        // a query tests. Those left from the first place are far out of reach of queries at the
        // second.
        GameObject& still = Object("Still", at);
        Circle(still, BODY);
        GameObject& carried = Object("Carried", at);
        carried.layer = 8;
        Body(carried, RigidbodyType2D::Kinematic, 0);
        Circle(carried, BODY);
        for (float gap : gaps) {
            SCOPED_TRACE(testing::Message() << "at " << at.x << ", gap " << gap);
            // The query lies to the left of the circle, its centre at the sum of both radii plus
            // the gap: 0.36 + 5 + gap.
            const Vector2 centre{at.x - (BODY + QUERY + gap), at.y};
            b2CircleShape query, body;
            query.m_p.Set(centre.x, centre.y);
            query.m_radius = QUERY;
            body.m_radius = BODY;
            // The expected answer is built from the same rounded centre the query gets. The query
            // circle carries its position in its shape and takes the identity transform, while the
            // body circle sits at its own origin and is placed by its transform.
            b2Transform identity, placed;
            identity.SetIdentity();
            placed.Set(b2Vec2(at.x, at.y), 0);
            EXPECT_EQ(Physics2D::OverlapCircle(centre, QUERY, LayerMask::Of(0)) != nullptr,
                      b2TestOverlap(&query, 0, &body, 0, identity, placed));
            EXPECT_EQ(Physics2D::OverlapCircle(centre, QUERY, LayerMask::Of(8)) != nullptr,
                      b2TestOverlap(&query, 0, &body, 0, identity, placed));
        }
    }
}

// The first query finds the trigger without any setting, so hitting triggers is the default here.
// The switch acts on later queries at once, with no step in between.
TEST_F(Queries, TriggersCountUnlessQueriesAreToldToSkipThem) {
    GameObject& zone = Object("Zone", {0, 0});
    Box(zone, {2, 2}, true);
    EXPECT_NE(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
}

// No step runs after the move or the disabling, so the query itself has to bring the physics world
// up to date. Otherwise it would still find the crate at the origin.
TEST_F(Queries, QueriesSeeObjectsMovedAndCollidersDisabledSinceTheLastStep) {
    GameObject& crate = Object("Crate", {0, 0});
    Body(crate, RigidbodyType2D::Dynamic, 0);
    auto& box = Box(crate, {1, 1});
    FixedSteps(1);
    crate.transform().SetPosition({5, 0});
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.1f), &box);
    box.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapCircle({5, 0}, 0.1f), nullptr);
}

// A query syncs only what moved since the last sync; its answers must be those of a query
// after a whole-world sync. The scene keeps changing between queries in every way an object
// can: bodies carried by the step, objects moved by hand (roots, a parent carrying static
// children, a child under a body), turned, rescaled, reparented, switched off and on, and a
// polygon reshaped.
TEST_F(Queries, AnswersBetweenStepsMatchThoseAfterAWholeWorldSync) {
    // With no gravity the drifters move only by their own velocities and by contacts.
    Physics2D::SetGravity({0, 0});
    std::vector<Rigidbody2D*> drifting;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = Object("Drifter" + std::to_string(i), {i * 0.7f - 4, (i % 3) * 0.9f});
        Rigidbody2D& rb = Body(o, RigidbodyType2D::Dynamic, 0);
        // Odd drifters go right at 1.5 and even ones left at 1.2, with vertical speeds of -0.8, 0
        // or 0.8, so they cross the probes and each other.
        rb.SetVelocity({(i % 2 ? 1.5f : -1.2f), (i % 3 - 1) * 0.8f});
        Circle(o, 0.3f);
        drifting.push_back(&rb);
    }
    GameObject& walker = Object("Walker", {0, -2});
    Body(walker, RigidbodyType2D::Kinematic, 0);
    Box(walker, {0.6f, 1.4f});
    // The hand has no body of its own and hangs under the walker's, so it must follow both the
    // walker's moves and changes to its own local position.
    GameObject& hand = Object("Hand", {0.5f, 0}, &walker.transform());
    Circle(hand, 0.2f, true);
    // The shelf has no collider itself. Moving it must still reach the books, whose own local
    // values never change.
    GameObject& shelf = Object("Shelf", {-3, 2});
    for (int i = 0; i < 3; ++i)
        Box(Object("Book" + std::to_string(i), {i * 0.5f, 0}, &shelf.transform()), {0.4f, 0.6f});
    GameObject& gate = Object("Gate", {2, 1});
    Box(gate, {2.5f, 0.2f});
    GameObject& lamp = Object("Lamp", {-1, 1});
    Circle(lamp, 0.25f);
    GameObject& kite = Object("Kite", {3, -1});
    auto& kiteShape = kite.AddComponent<PolygonCollider2D>();

    // The probes sit on or near the places where the objects start, so that changes to them show
    // up in the answers.
    const Vector2 probes[] = {{0, 0},     {-3, 2}, {-2.5f, 2.2f}, {2, 1}, {3.1f, 1},
                              {0.5f, -2}, {3, -1}, {3.8f, -1},    {-1, 1}};
    using Answers = std::vector<std::vector<std::string>>;
    // Each probe adds two lists, first the circle's hits and then the point's, so both kinds of
    // query are compared.
    const auto ask = [&] {
        Answers answers;
        for (Vector2 at : probes) {
            answers.push_back(Names(Physics2D::OverlapCircleAll(at, 0.8f)));
            answers.push_back(Names(Physics2D::OverlapPointAll(at)));
        }
        return answers;
    };
    // The order matters: the first round of queries must run while changes are still pending.
    // Syncing the whole world first would hide an object that the partial sync had missed.
    const auto compareAll = [&](int frame) {
        const Answers seen = ask();
        Physics2D::SyncTransforms();
        EXPECT_EQ(seen, ask()) << "in frame " << frame;
    };
    for (int frame = 0; frame < 60; ++frame) {
        const float t = frame * 0.1f;
        // Each change is followed by queries that have not seen a whole-world sync.
        walker.transform().SetPosition({std::sin(t) * 2, -2 + std::cos(t)});
        compareAll(frame);
        hand.transform().SetLocalPosition({0.5f + std::sin(t * 3) * 0.4f, 0, 0});
        shelf.transform().SetPosition({-3 + std::sin(t) * 0.6f, 2});
        gate.transform().SetLocalEulerAngles({0, 0, frame * 9.0f});
        lamp.transform().SetLocalScale({1 + (frame % 4) * 0.5f, 1, 1});
        compareAll(frame);
        // The lamp goes under the gate in frames 3, 23 and 43 and back to the root in frames 13,
        // 33 and 53. Since local values are kept, its world placement jumps each time, and while
        // under the gate it also follows the gate's turning.
        if (frame % 10 == 3)
            lamp.transform().SetParent(frame % 20 == 3 ? &gate.transform() : nullptr, false);
        if (frame % 7 == 2)
            drifting[frame % drifting.size()]->gameObject().SetActive(frame % 14 != 2);
        // The half width w changes with each reshaping: 0.3 in frame 0, 1.1 in frame 5, 0.7 in
        // frame 10. The object itself does not move, so the new path alone must make the next
        // query update the shape.
        if (frame % 5 == 0) {
            const float w = 0.3f + (frame % 3) * 0.4f;
            kiteShape.SetPath(0, {{-w, 0}, {0, -0.5f}, {w, 0}, {0, 0.8f}});
        }
        compareAll(frame);
        // The step moves the drifters, so the comparison after it covers placements written by the
        // simulation and not by hand.
        FixedSteps(1);
        compareAll(frame);
    }
}

// A search among known colliders answers what the whole query answers of them: for every kind
// of shape and state (on a body, turned, a trigger, on another layer, switched off, a tile
// map), with all of them asked for and with every other one.
TEST_F(Queries, ACircleQueryAmongGivenCollidersAnswersWhatTheWholeQueryAnswersOfThem) {
    // The list is filled in the order the colliders are created, which is also the order in which
    // the whole query reports its hits.
    std::vector<Collider2D*> everyone;
    GameObject& runner = Object("Runner", {0, 0});
    Body(runner, RigidbodyType2D::Dynamic, 0);
    everyone.push_back(&Circle(runner, 0.4f));
    GameObject& crate = Object("Crate", {1.2f, 0.4f});
    crate.transform().SetLocalEulerAngles({0, 0, 35});
    everyone.push_back(&Box(crate, {0.8f, 0.5f}));
    GameObject& zone = Object("Zone", {-1, 1});
    everyone.push_back(&Box(zone, {1, 1}, true));
    GameObject& apart = Object("Apart", {0.5f, -1});
    apart.layer = 9;
    everyone.push_back(&Circle(apart, 0.3f));
    GameObject& off = Object("Off", {0.2f, 0.2f});
    // This one stays in the list but is disabled after the step, so the search must leave it out
    // even though the caller names it.
    Collider2D& offShape = Circle(off, 0.5f);
    everyone.push_back(&offShape);
    GameObject& kite = Object("Kite", {-0.8f, -0.8f});
    auto& kiteShape = kite.AddComponent<PolygonCollider2D>();
    kiteShape.SetPath(0, {{-0.4f, 0}, {0, -0.5f}, {0.4f, 0}, {0, 0.7f}});
    everyone.push_back(&kiteShape);
    Tilemap& map = Ground();
    Floor(map, -3, 3, -3);
    everyone.push_back(map.GetComponent<TilemapCollider2D>());
    FixedSteps(1);
    offShape.SetEnabled(false);

    // The last centre is out of reach of everything at every radius, which covers the empty
    // answer.
    const Vector2 centres[] = {{0, 0},         {1.5f, 0.5f}, {-1, 1.6f}, {0.5f, -1.2f},
                               {-0.8f, -0.2f}, {0, -2.4f},   {4, 4}};
    const float radii[] = {0.05f, 0.6f, 2};
    // Only Apart is on layer 9, so the three masks cover everything, a set without Apart, and
    // Apart alone.
    const int masks[] = {LayerMask::ALL_LAYERS, LayerMask::Of(0), LayerMask::Of(9)};
    std::vector<Collider2D*> among, found;
    for (bool triggers : {true, false}) {
        Physics2D::SetQueriesHitTriggers(triggers);
        for (Vector2 at : centres) {
            for (float radius : radii) {
                for (int mask : masks) {
                    SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y << " radius "
                                                    << radius << " mask " << mask);
                    const std::vector<Collider2D*> all =
                        Physics2D::OverlapCircleAll(at, radius, mask);
                    // The same result list serves every search, so leftovers from an earlier one
                    // would show up as wrong hits.
                    Physics2D::OverlapCircleAmong(at, radius, everyone, found, mask);
                    EXPECT_EQ(Names(found), Names(all));
                    // Leaving out one collider at a time must remove exactly that one from the
                    // answer and keep the order of the rest. If it was no hit to begin with, the
                    // erase removes nothing and the full answer is expected.
                    for (size_t skip = 0; skip < everyone.size(); ++skip) {
                        among = everyone;
                        among.erase(among.begin() + static_cast<long>(skip));
                        std::vector<Collider2D*> expected = all;
                        std::erase(expected, everyone[skip]);
                        Physics2D::OverlapCircleAmong(at, radius, among, found, mask);
                        EXPECT_EQ(found, expected);
                    }
                }
            }
        }
    }
}

// The floor rows fill x from -10 to 10 and y from -10 to 0. A test against the outline alone would
// miss a small circle deep inside, so the filled cells have to count.
TEST_F(Queries, TileMapAnswersByItsCellsAlsoDeepInsideSolidGround) {
    Tilemap& map = Ground();
    for (int y = -10; y < 0; ++y)
        Floor(map, -10, 9, y);
    map.gameObject().layer = 6;
    // (0.5, -5) is five cells away from any outline edge.
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, -5}, 0.1f), map.GetComponent<TilemapCollider2D>());
    EXPECT_NE(Physics2D::OverlapPoint({0.5f, -5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, -5}, 0.1f, LayerMask::Of(0)), nullptr);
    // The ground's top is at y 0, so a circle centred 0.2 above it misses with radius 0.1 and
    // touches with radius 0.3.
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0.2f}, 0.1f), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0.5f, 0.2f}, 0.3f), nullptr);
    // A ground check circle at the feet of someone standing on the map.
    map.SetTile({0, -1, 0}, nullptr);
    // The removed tile leaves a hole from x 0 to 1 and y -1 to 0, with this point at its middle.
    // The remaining tiles are 0.5 away, so the point finds nothing while a radius of 0.6 reaches
    // them.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, -0.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0.5f, -0.5f}, 0.6f), nullptr);
}

TEST_F(Queries, LayerNamesMakeMasks) {
    LayerMask::SetLayerName(8, "Ground");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    // Each name turns into its layer's bit: layer 8 gives 256 and Default, layer 0, gives 1,
    // together 257.
    EXPECT_EQ(LayerMask::GetMask({std::string_view("Ground"), std::string_view("Default")}),
              (1 << 8) | 1);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // A layer number past the last bit of the mask gives an empty mask, which matches nothing;
    // shifting an int by 32 would be undefined.
    EXPECT_EQ(LayerMask::Of(32), 0);
    // Layer names outlive the objects that use them, so the reset has to clear them too, or a name
    // set by one test would still resolve in the next.
    Physics2D::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
}
