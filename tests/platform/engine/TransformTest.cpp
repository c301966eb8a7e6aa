// Placement in the tree: world and local positions, facing turns, reparenting and sibling order.
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/engine/Transform.h"

namespace {

// Each component is compared with an absolute tolerance of 1e-4, because sines and cosines of
// turns such as 90 or 180 degrees leave small rounding errors that exact equality would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The names come out in child index order, so comparing this list checks sibling order as well as
// which children are present.
std::vector<std::string> ChildNames(Transform& t) {
    std::vector<std::string> names;
    for (int i = 0; i < t.childCount(); ++i)
        names.push_back(t.GetChild(i).gameObject().name);
    return names;
}

}  // namespace

using TransformTest = EngineTest;

// Scale applies first, then rotation, then the parent's position: local (1, 0) is scaled to (2,
// 0), turned 90 degrees to (0, 2) and moved to (10, 2). SetPosition runs the same chain backwards:
// world (0, 0) less the parent's position is (-10, 0), turned back it is (0, 10), and divided by
// the scale it is (0, 5).
TEST_F(TransformTest, WorldPositionComposesParentPositionRotationAndScale) {
    Transform& parent = GameObject::Create("parent").transform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    Transform& child = GameObject::Create("child", &parent).transform();
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.position(), {10, 2, 0});
    child.SetPosition({0, 0, 0});
    ExpectNear(child.localPosition(), {0, 5, 0});
}

// A half turn about y negates x and leaves y alone, so the hand at local (0.5, 0.2) lands at
// (-0.5, 0.2). The hand itself was never turned: its world angle and its right axis, now pointing
// to negative x, both come from the player.
TEST_F(TransformTest, HalfTurnAboutYMirrorsChildrenToTheLeft) {
    Transform& player = GameObject::Create("player").transform();
    Transform& hand = GameObject::Create("hand", &player).transform();
    hand.SetLocalPosition({0.5f, 0.2f, 0});
    player.SetLocalEulerAngles({0, 180, 0});
    ExpectNear(hand.position(), {-0.5f, 0.2f, 0});
    EXPECT_FLOAT_EQ(hand.eulerAngles().y, 180);
    EXPECT_NEAR(hand.right().x, -1, 1e-5f);
}

// The flag decides which side of the placement survives. With true the world position stays and
// the local one is recomputed, 1 - 5 = -4; with false the local values stay and the world position
// moves with the parent, 1 + 5 = 6.
TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValuesOnRequest) {
    Transform& a = GameObject::Create("a").transform();
    a.SetLocalPosition({5, 5, 0});
    Transform& b = GameObject::Create("b").transform();
    b.SetLocalPosition({1, 1, 0});
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 1, 0});
    ExpectNear(b.localPosition(), {-4, -4, 0});

    Transform& c = GameObject::Create("c").transform();
    c.SetLocalPosition({1, 1, 0});
    c.SetParent(&a, false);
    ExpectNear(c.localPosition(), {1, 1, 0});
    ExpectNear(c.position(), {6, 6, 0});
}

// New children are appended, so "two" starts at index 1, counted from zero. Moving it to either
// end must keep the relative order of the other two.
TEST_F(TransformTest, SiblingOrderCanBeChangedAndIsKeptInChildOrder) {
    Transform& root = GameObject::Create("root").transform();
    GameObject::Create("one", &root);
    Transform& two = GameObject::Create("two", &root).transform();
    GameObject::Create("three", &root);
    EXPECT_EQ(two.GetSiblingIndex(), 1);
    two.SetAsLastSibling();
    EXPECT_THAT(ChildNames(root), ::testing::ElementsAre("one", "three", "two"));
    two.SetAsFirstSibling();
    EXPECT_THAT(ChildNames(root), ::testing::ElementsAre("two", "one", "three"));
}

// The path is walked one level at a time and the result is the very Transform, hence the
// comparison by address. A path that breaks off at its last step gives null, not the deepest match
// so far.
TEST_F(TransformTest, FindFollowsAChildPath) {
    Transform& root = GameObject::Create("Panel").transform();
    Transform& body = GameObject::Create("Body", &root).transform();
    Transform& btn = GameObject::Create("CloseBtn", &body).transform();
    EXPECT_EQ(root.Find("Body/CloseBtn"), &btn);
    EXPECT_EQ(root.Find("Body"), &body);
    EXPECT_EQ(root.Find("Body/Missing"), nullptr);
    EXPECT_EQ(root.Find("CloseBtn"), nullptr) << "paths start at direct children";
}

// Accepting the call would close a loop of parents, and a walk up the tree would never end. The
// refused call must change nothing on either side: b stays under a, a stays a root, and the
// refusal is reported in the log.
TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    LogCapture log;
    Transform& a = GameObject::Create("a").transform();
    Transform& b = GameObject::Create("b", &a).transform();
    a.SetParent(&b);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant"));
}

// Active state in the hierarchy depends on the ancestors. The thing is not switched off itself, so
// detaching it with a null parent is enough to make it active again without a SetActive call.
TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    GameObject& thing = GameObject::Create("thing");
    thing.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(thing.activeInHierarchy());
    thing.transform().SetParent(nullptr);
    EXPECT_TRUE(thing.activeInHierarchy());
}

// World rotations under turned and mirrored parents must describe what the matrices draw:
// a root object given the reported world angles lines up with the child, directions follow
// the drawn axes, and setting world angles places the child as a root with those angles.
namespace {

// Angles in degrees. A y of 180 mirrors the object as seen in the plane, while z turns it within
// the plane.
struct TurnCase {
    float parentY, parentZ, childY, childZ;
};

// The linear part of a matrix, to compare placements that share a position.
void ExpectSameTurn(const Affine2D& actual, const Affine2D& expected) {
    // The translation is left out here, so a test that also cares about the position has to check
    // it separately.
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.c, expected.c, 1e-4f);
    EXPECT_NEAR(actual.d, expected.d, 1e-4f);
}

// The cases mirror the parent, the child, both or neither, combined with turns in the plane. A
// mirror reverses the sense of a turn, so code that merely adds up the angles of the levels can
// pass the unmirrored case and still fail others.
const TurnCase TURN_CASES[] = {
    {180, 0, 0, 30},  {0, 40, 180, 30}, {180, 40, 180, 30},
    {180, 40, 0, 30}, {0, 40, 0, 30},   {180, 25, 0, 0},
};

}  // namespace

// Three checks run on each case: the reported angles rebuild the child's turn, right() follows the
// drawn x axis, and world angles that are set come out as those of a root.
TEST_F(TransformTest, WorldAnglesUnderMirroredParentsMatchWhatIsDrawn) {
    for (const TurnCase& tc : TURN_CASES) {
        SCOPED_TRACE(testing::Message()
                     << "parent (y " << tc.parentY << ", z " << tc.parentZ << "), child (y "
                     << tc.childY << ", z " << tc.childZ << ")");
        Transform& parent = GameObject::Create("parent").transform();
        parent.SetLocalEulerAngles({0, tc.parentY, tc.parentZ});
        Transform& child = GameObject::Create("child", &parent).transform();
        child.SetLocalEulerAngles({0, tc.childY, tc.childZ});

        // The twin is a root, so its local angles are its world angles. If the child's reported
        // angles are right, both matrices must have the same linear part.
        Transform& twin = GameObject::Create("twin").transform();
        twin.SetLocalEulerAngles(child.eulerAngles());
        ExpectSameTurn(twin.localToWorld(), child.localToWorld());

        const Affine2D drawn = child.localToWorld();
        const Vector2 right = child.right();
        // The pair (a, b) is where the matrix sends the local x axis. It can be compared with
        // right() directly because nothing here is scaled, so its length is 1.
        EXPECT_NEAR(right.x, drawn.a, 1e-4f);
        EXPECT_NEAR(right.y, drawn.b, 1e-4f);

        // Setting world angles under a turned or mirrored parent has to cancel the parent's share
        // when the local angles are stored. The root given the same angles shows the turn that
        // must result.
        Transform& placed = GameObject::Create("placed", &parent).transform();
        placed.SetEulerAngles({0, 180, 70});
        Transform& wanted = GameObject::Create("wanted").transform();
        wanted.SetLocalEulerAngles({0, 180, 70});
        ExpectSameTurn(placed.localToWorld(), wanted.localToWorld());
    }
}

// The player stands at the origin turned by 180 degrees, so the sword can only stay at world (2,
// 1) if its local x becomes -2. The matrix is copied before the reparenting, to have the old look
// to compare with.
TEST_F(TransformTest, ReparentingATurnedObjectUnderAMirroredParentKeepsItsLook) {
    Transform& player = GameObject::Create("player").transform();
    player.SetLocalEulerAngles({0, 180, 0});
    Transform& sword = GameObject::Create("sword").transform();
    sword.SetLocalPosition({2, 1, 0});
    sword.SetLocalEulerAngles({0, 0, 30});
    const Affine2D before = sword.localToWorld();
    sword.SetParent(&player, true);
    ExpectSameTurn(sword.localToWorld(), before);
    ExpectNear(sword.position(), {2, 1, 0});
}

namespace {

// The comparison is exact on purpose. Both sides go through the same arithmetic on the same
// values, so any difference at all points to a kept part that was not rebuilt.
void ExpectSameMatrix(const Affine2D& actual, const Affine2D& expected) {
    EXPECT_EQ(actual.a, expected.a);
    EXPECT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.c, expected.c);
    EXPECT_EQ(actual.d, expected.d);
    EXPECT_EQ(actual.tx, expected.tx);
    EXPECT_EQ(actual.ty, expected.ty);
    EXPECT_EQ(actual.tz, expected.tz);
}

// The lambdas in the table capture nothing, which is what lets them convert to this plain function
// pointer. Each receives both objects and changes whichever its case is about.
struct PlacementChange {
    const char* what;
    void (*apply)(Transform& moved, Transform& parent);
};

// The parent cases matter as much as the others: the moved object's own values stay the same
// there, yet its world matrix must change.
const PlacementChange PLACEMENT_CHANGES[] = {
    {"local turn", [](Transform& t, Transform&) { t.SetLocalEulerAngles({0, 0, 75}); }},
    {"local facing", [](Transform& t, Transform&) { t.SetLocalEulerAngles({0, 180, 20}); }},
    {"local scale", [](Transform& t, Transform&) { t.SetLocalScale({3, 0.5f, 1}); }},
    {"world turn", [](Transform& t, Transform&) { t.SetEulerAngles({0, 0, -40}); }},
    {"local position", [](Transform& t, Transform&) { t.SetLocalPosition({-2, 7, 1}); }},
    {"parent turn", [](Transform&, Transform& p) { p.SetLocalEulerAngles({0, 0, 130}); }},
    {"parent scale", [](Transform&, Transform& p) { p.SetLocalScale({0.25f, 2, 1}); }},
    {"new parent keeping the world placement",
     [](Transform& t, Transform&) {
         // The new parent is a root, as the old one was; the twin built afterwards copies just two
         // levels and relies on that.
         Transform& other = GameObject::Create("other").transform();
         other.SetLocalEulerAngles({0, 180, 33});
         other.SetLocalScale({1.5f, 1.5f, 1});
         t.SetParent(&other, true);
     }},
};

}  // namespace

// The world matrix is read up the tree from each level's own part, which is kept between
// reads: after any change the answer must be the one a fresh object with the same values gives.
TEST_F(TransformTest, WorldMatrixAfterEachChangeIsThatOfAFreshTwin) {
    // Every change gets a new pair of objects, so the entries don't build on one another and a
    // failure belongs to the one named in the trace.
    for (const PlacementChange& change : PLACEMENT_CHANGES) {
        SCOPED_TRACE(change.what);
        Transform& parent = GameObject::Create("parent").transform();
        parent.SetLocalPosition({3, 1, 0});
        parent.SetLocalEulerAngles({0, 0, 10});
        Transform& moved = GameObject::Create("moved", &parent).transform();
        moved.SetLocalPosition({1, 2, 0});
        moved.SetLocalEulerAngles({0, 0, 25});
        (void)moved.position();  // read once, so that what is kept is the old placement
        change.apply(moved, parent);

        Transform& twinParent = GameObject::Create("twin parent").transform();
        // The parent is asked for again after the change, because the last entry replaces it;
        // copying from the earlier variable would give the twin the wrong parent.
        Transform* p = moved.parent();
        twinParent.SetLocalPosition(p->localPosition());
        twinParent.SetLocalEulerAngles(p->localEulerAngles());
        twinParent.SetLocalScale(p->localScale());
        Transform& twin = GameObject::Create("twin", &twinParent).transform();
        // The local values are read after the change, so the twin holds the final state and has no
        // earlier placement to remember.
        twin.SetLocalPosition(moved.localPosition());
        twin.SetLocalEulerAngles(moved.localEulerAngles());
        twin.SetLocalScale(moved.localScale());
        ExpectSameMatrix(moved.localToWorld(), twin.localToWorld());
        const Vector3 a = moved.position(), b = twin.position();
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
    }
}
