// Trigger callbacks: when they come, to whom, and what ends an overlap.
#include <algorithm>

#include "PhysicsTestSupport.h"

using Lines = std::vector<std::string>;

namespace {

// A static trigger zone at the origin and a floating dynamic player far to the left.
struct ZoneScene {
    GameObject* zone;
    GameObject* player;
    std::shared_ptr<TriggerEvents> zoneHeard, playerHeard;
};

}  // namespace

class Triggers : public PhysicsTest {
protected:
    ZoneScene MakeZone() {
        ZoneScene s;
        s.zone = &Object("Zone", {0, 0});
        Box(*s.zone, {2, 2}, true);
        s.zoneHeard = Record(*s.zone);
        s.player = &Object("Player", {-10, 0});
        Body(*s.player, RigidbodyType2D::Dynamic, 0);
        Box(*s.player, {0.5f, 0.5f});
        s.playerHeard = Record(*s.player);
        return s;
    }
};

TEST_F(Triggers, EnterOnceThenStayEveryStepThenExitOnce) {
    ZoneScene s = MakeZone();
    FixedSteps(1);
    EXPECT_EQ(s.zoneHeard->Take(), Lines{});

    s.player->transform().SetPosition({0, 0});
    const std::vector<Lines> zoneExpected = {{"enter Player"}, {"stay Player"}, {"stay Player"}};
    for (const Lines& expected : zoneExpected) {
        FixedSteps(1);
        EXPECT_EQ(s.zoneHeard->Take(), expected);
    }
    EXPECT_EQ(s.playerHeard->Take(), (Lines{"enter Zone", "stay Zone", "stay Zone"}));

    s.player->transform().SetPosition({10, 0});
    FixedSteps(1);
    EXPECT_EQ(s.zoneHeard->Take(), Lines{"exit Player"});
    EXPECT_EQ(s.playerHeard->Take(), Lines{"exit Zone"});
    FixedSteps(3);
    EXPECT_EQ(s.zoneHeard->Take(), Lines{});
}

TEST_F(Triggers, BodyMovingThroughAZoneEntersAndLeaves) {
    ZoneScene s = MakeZone();
    s.player->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    FixedSteps(150);  // 30 units: through the zone and beyond
    EXPECT_EQ(s.zoneHeard->enters, 1);
    EXPECT_EQ(s.zoneHeard->exits, 1);
    // 2.5 units of overlap at 0.2 units per step.
    EXPECT_NEAR(s.zoneHeard->stays, 12, 1);
}

TEST_F(Triggers, PairsThatEndAndBeginAgainAreReportedAfreshEveryTime) {
    // Two players take turns in the zone, so ended pairs make room for new ones all along.
    ZoneScene s = MakeZone();
    GameObject& other = Object("Other", {-10, 3});
    Body(other, RigidbodyType2D::Dynamic, 0);
    Box(other, {0.5f, 0.5f});
    auto otherHeard = Record(other);
    FixedSteps(1);
    for (int round = 0; round < 6; ++round) {
        GameObject& in = round % 2 ? other : *s.player;
        in.transform().SetPosition({0, 0});
        FixedSteps(2);
        in.transform().SetPosition({-10, round % 2 ? 3.0f : 0.0f});
        FixedSteps(1);
        const Lines expected = {"enter " + in.name, "stay " + in.name, "exit " + in.name};
        EXPECT_EQ(s.zoneHeard->Take(), expected) << "round " << round;
    }
    EXPECT_EQ(s.playerHeard->enters, 3);
    EXPECT_EQ(s.playerHeard->exits, 3);
    EXPECT_EQ(otherHeard->enters, 3);
    EXPECT_EQ(otherHeard->exits, 3);
}

TEST_F(Triggers, DisablingTheTriggerWhileInsideEndsTheOverlapAtOnce) {
    ZoneScene s = MakeZone();
    s.player->transform().SetPosition({0, 0});
    FixedSteps(2);
    s.playerHeard->Take();

    s.zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(s.playerHeard->Take(), Lines{"exit Zone"});
    // The zone's own components are still enabled on an active object: they hear it too.
    EXPECT_EQ(s.zoneHeard->exits, 1);
    FixedSteps(2);
    EXPECT_EQ(s.playerHeard->Take(), Lines{});

    s.zone->GetComponent<BoxCollider2D>()->SetEnabled(true);
    FixedSteps(1);
    EXPECT_EQ(s.playerHeard->Take(), Lines{"enter Zone"});
}

TEST_F(Triggers, DeactivatedObjectLeavesWithoutHearingItself) {
    ZoneScene s = MakeZone();
    s.player->transform().SetPosition({0, 0});
    FixedSteps(2);
    s.zoneHeard->Take();
    s.playerHeard->Take();

    s.player->SetActive(false);
    EXPECT_EQ(s.zoneHeard->Take(), Lines{"exit Player"});
    EXPECT_EQ(s.playerHeard->Take(), Lines{});

    s.player->SetActive(true);
    FixedSteps(1);
    EXPECT_EQ(s.zoneHeard->Take(), Lines{"enter Player"});
}

TEST_F(Triggers, DestroyedObjectGivesTheSurvivorItsExitAndHearsNothing) {
    ZoneScene s = MakeZone();
    s.player->transform().SetPosition({0, 0});
    FixedSteps(2);
    s.zoneHeard->Take();
    const int playerExitsBefore = s.playerHeard->exits;

    Destroy(*s.player);
    FixedSteps(1);  // the destroy happens at the end of this frame
    EXPECT_EQ(s.zoneHeard->Take(), (Lines{"stay Player", "exit Player"}));
    EXPECT_EQ(s.playerHeard->exits, playerExitsBefore);
    FixedSteps(2);
    EXPECT_EQ(s.zoneHeard->Take(), Lines{});
    EXPECT_EQ(Physics2D::triggerPairCount(), 0);
}

TEST_F(Triggers, DestroyingTheOtherSideFromInsideACallbackIsSafe) {
    // The zone destroys whatever enters; the exit arrives when the destroy takes effect.
    struct Killer : public Component {
        void OnTriggerEnter2D(Collider2D& other) override { Destroy(other.gameObject()); }
    };
    ZoneScene s = MakeZone();
    s.zone->AddComponent<Killer>();
    s.player->transform().SetPosition({0, 0});
    FixedSteps(3);
    EXPECT_EQ(s.zoneHeard->Take(), (Lines{"enter Player", "exit Player"}));
}

TEST_F(Triggers, TriggersMeetOnlyWhenOneOfThemHasADynamicBody) {
    struct Case {
        const char* name;
        bool hasBody;
        RigidbodyType2D type;
        bool meets;
    };
    const Case cases[] = {
        {"dynamic trigger", true, RigidbodyType2D::Dynamic, true},
        {"kinematic trigger", true, RigidbodyType2D::Kinematic, false},
        {"static trigger", false, RigidbodyType2D::Static, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& zone = Object("Zone", {0, 0});
        Box(zone, {2, 2}, true);
        auto heard = Record(zone);
        GameObject& probe = Object("Probe", {0.5f, 0});
        if (c.hasBody) Body(probe, c.type, 0);
        Circle(probe, 0.5f, true);
        FixedSteps(1);
        EXPECT_EQ(heard->enters, c.meets ? 1 : 0);
        Destroy(zone);
        Destroy(probe);
        FixedSteps(1);
    }
}

TEST_F(Triggers, ChildTriggerReportsToItselfAndToItsBodysObject) {
    GameObject& player = Object("Player", {-10, 0});
    Rigidbody2D& rb = Body(player, RigidbodyType2D::Dynamic, 0);
    auto playerHeard = Record(player);
    GameObject& sensor = Object("Sensor", {0, 0}, &player.transform());
    sensor.transform().SetLocalPosition({1, 0, 0});
    auto& area = Circle(sensor, 0.5f, true);
    auto sensorHeard = Record(sensor);
    GameObject& crate = Object("Crate", {1, 0});
    Box(crate, {1, 1});
    auto crateHeard = Record(crate);

    FixedSteps(1);
    EXPECT_EQ(area.attachedRigidbody(), &rb);
    EXPECT_EQ(playerHeard->enters, 0);

    player.transform().SetPosition({0, 0});  // the sensor moves with its body onto the crate
    FixedSteps(1);
    EXPECT_EQ(playerHeard->Take(), Lines{"enter Crate"});
    EXPECT_EQ(sensorHeard->Take(), Lines{"enter Crate"});
    EXPECT_EQ(crateHeard->Take(), Lines{"enter Sensor"});
}

TEST_F(Triggers, IgnoredLayersDoNotTrigger) {
    ZoneScene s = MakeZone();
    s.zone->layer = 8;
    s.player->layer = 9;
    Physics2D::IgnoreLayerCollision(8, 9);
    s.player->transform().SetPosition({0, 0});
    FixedSteps(2);
    EXPECT_EQ(s.zoneHeard->enters, 0);

    Physics2D::IgnoreLayerCollision(9, 8, false);
    FixedSteps(1);
    EXPECT_EQ(s.zoneHeard->enters, 1);

    s.player->layer = 8;  // same layer pair again after a layer change
    Physics2D::IgnoreLayerCollision(8, 8);
    FixedSteps(1);
    EXPECT_EQ(s.zoneHeard->exits, 1);
}

TEST_F(Triggers, PickupThatHidesItselfOnEnterNeverSendsAnExitWithoutAnEnter) {
    // The zone is the lower id, so it hears of the pair first; hiding itself ends the pair
    // before the player would have heard its enter.
    struct HideOnEnter : public Component {
        void OnTriggerEnter2D(Collider2D&) override { gameObject().SetActive(false); }
    };
    ZoneScene s = MakeZone();
    s.zone->AddComponent<HideOnEnter>();
    s.player->transform().SetPosition({0, 0});
    FixedSteps(3);
    EXPECT_EQ(s.zoneHeard->Take(), Lines{"enter Player"});
    EXPECT_EQ(s.playerHeard->Take(), Lines{});
}

TEST_F(Triggers, ZoneReshapedInsideItsEnterStillGivesThePlayerAnEnterBeforeStays) {
    // Growing the zone and querying at once rebuilds its fixtures inside the callback: the
    // pair's contacts end for a moment, before the player heard its enter.
    struct GrowOnEnter : public Component {
        void OnTriggerEnter2D(Collider2D&) override {
            GetComponent<BoxCollider2D>()->size = {3, 3};
            Physics2D::OverlapPoint({0, 0});
        }
    };
    ZoneScene s = MakeZone();
    s.zone->AddComponent<GrowOnEnter>();
    s.player->transform().SetPosition({0, 0});
    FixedSteps(3);
    EXPECT_EQ(s.zoneHeard->Take(), (Lines{"enter Player", "stay Player", "stay Player"}));
    const Lines heard = s.playerHeard->Take();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "enter Zone");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "enter Zone"), 1);
}
