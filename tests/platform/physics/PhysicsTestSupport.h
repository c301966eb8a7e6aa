// Shared helpers of the physics tests: a fixture that runs whole fixed steps, builders for
// the usual objects, and a component that records trigger callbacks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Tile.h"
#include "platform/physics/Tilemap.h"
#include "support/EngineFixture.h"

/// What one recorder heard; kept outside the object so a test can read it after a destroy.
struct TriggerEvents {
    std::vector<std::string> lines;  // "enter Other", "stay Other", "exit Other"
    int enters = 0, stays = 0, exits = 0;
    /// The lines heard since the last call.
    std::vector<std::string> Take();
};

class TriggerRecorder : public Component {
public:
    explicit TriggerRecorder(std::shared_ptr<TriggerEvents> events) : events(std::move(events)) {}
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    std::shared_ptr<TriggerEvents> events;
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames of exactly one fixed step (0.02 s) each.
    void FixedSteps(int steps = 1);

    /// A root object at a position.
    static GameObject& Object(const std::string& name, Vector2 position,
                              Transform* parent = nullptr);
    /// Adds a rigid body with the given type and gravity scale.
    static Rigidbody2D& Body(GameObject& object, RigidbodyType2D type, float gravityScale = 1.0f);
    static BoxCollider2D& Box(GameObject& object, Vector2 size, bool trigger = false);
    static CircleCollider2D& Circle(GameObject& object, float radius, bool trigger = false);
    /// Listens to the object's trigger callbacks.
    static std::shared_ptr<TriggerEvents> Record(GameObject& object);

    /// A Grid with one colliding Tilemap child named "Ground" (cell size 1).
    Tilemap& Ground();
    /// A floor of tiles from x = minX to maxX (both included) on row y.
    void Floor(Tilemap& map, int minX, int maxX, int y = 0);

    std::shared_ptr<Tile> stone = std::make_shared<Tile>();
};
