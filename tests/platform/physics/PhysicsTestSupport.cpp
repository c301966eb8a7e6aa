// Shared helpers of the physics tests (see PhysicsTestSupport.h).
#include "PhysicsTestSupport.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Grid.h"
#include "platform/physics/TilemapCollider2D.h"

// Builds the scenes of the physics tests, steps the engine through them and records what triggers
// report. SetUp installs physics on top of the engine fixture; the static builders then add
// objects, bodies and colliders through the engine's own calls. A test attaches a recorder with
// Record, advances with FixedSteps and reads the shared TriggerEvents, whose lines Take empties
// while its counters keep adding up.
std::vector<std::string> TriggerEvents::Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
}

void TriggerRecorder::OnTriggerEnter2D(Collider2D& other) {
    ++events->enters;
    events->lines.push_back("enter " + other.gameObject().name);
}

void TriggerRecorder::OnTriggerStay2D(Collider2D& other) {
    ++events->stays;
    events->lines.push_back("stay " + other.gameObject().name);
}

void TriggerRecorder::OnTriggerExit2D(Collider2D& other) {
    ++events->exits;
    events->lines.push_back("exit " + other.gameObject().name);
}

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    Physics2D::Install();
    stone->name = "Stone";
}

void PhysicsTest::TearDown() {
    // Undoes SetUp in reverse order, so physics is reset only after the base fixture has finished
    // its own teardown.
    EngineTest::TearDown();
    Physics2D::Reset();
}

void PhysicsTest::FixedSteps(int steps) {
    for (int i = 0; i < steps; ++i) {
        Engine::RunFrame(Time::fixedDeltaTime());
        // Exact step counts in the tests rest on this check. When it fails it leaves only this
        // helper, so the calling test still runs on.
        ASSERT_EQ(Engine::lastFixedSteps(), 1);
    }
}

GameObject& PhysicsTest::Object(const std::string& name, Vector2 position, Transform* parent) {
    GameObject& o = GameObject::Create(name, parent);
    o.transform().SetPosition(position);
    return o;
}

Rigidbody2D& PhysicsTest::Body(GameObject& object, RigidbodyType2D type, float gravityScale) {
    auto& rb = object.AddComponent<Rigidbody2D>();
    rb.bodyType = type;
    rb.gravityScale = gravityScale;
    return rb;
}

BoxCollider2D& PhysicsTest::Box(GameObject& object, Vector2 size, bool trigger) {
    auto& box = object.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

CircleCollider2D& PhysicsTest::Circle(GameObject& object, float radius, bool trigger) {
    auto& circle = object.AddComponent<CircleCollider2D>();
    circle.radius = radius;
    circle.isTrigger = trigger;
    return circle;
}

std::shared_ptr<TriggerEvents> PhysicsTest::Record(GameObject& object) {
    auto events = std::make_shared<TriggerEvents>();
    // The recorder and the caller share ownership of the record, so it outlives whichever goes
    // first.
    object.AddComponent<TriggerRecorder>(events);
    return events;
}

Tilemap& PhysicsTest::Ground() {
    GameObject& grid = GameObject::Create("Grid");
    grid.AddComponent<Grid>();
    GameObject& layer = GameObject::Create("Ground", &grid.transform());
    auto& map = layer.AddComponent<Tilemap>();
    layer.AddComponent<TilemapCollider2D>();
    return map;
}

void PhysicsTest::Floor(Tilemap& map, int minX, int maxX, int y) {
    // Both ends count: 0 to 29 lays 30 tiles, and minX above maxX lays none.
    for (int x = minX; x <= maxX; ++x)
        map.SetTile({x, y, 0}, stone);
}
