// Rigidbody2D: puts its object under the control of the 2D physics.
//
// A dynamic body falls with gravity and is pushed by contacts; a kinematic one moves only by
// its velocity or MovePosition and pushes dynamic bodies; a static one does not move. The
// object follows the body after every physics step; when game code moves the object, the
// body jumps there before the next step. Disabling the component or deactivating the object
// takes the body out of the world: its colliders' contacts end (triggers get their exits).
// Depends on: engine core; the Box2D side lives in detail/PhysicsWorld.
// Notes for maintainers:
// - Public fields are applied before each physics step.
// - The mass is set, not derived from the shapes (default 1); triggers add no mass.
// - Rotation follows the object's z angle; a mirrored object (y = 180) keeps its mirror.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace physics_detail {
class PhysicsWorld;
struct BodyState;
}  // namespace physics_detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
    Force,    // newtons, applied over the next physics step
    Impulse,  // newton-seconds, changes the velocity at once by impulse / mass
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Multiplier of the world's gravity for this body (0: floats).
    float gravityScale = 1.0f;
    /// Keeps the body from turning.
    bool freezeRotation = false;
    /// Linear damping per second.
    float linearDrag = 0.0f;
    /// Angular damping per second.
    float angularDrag = 0.05f;

    /// World units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// World position of the body, in world units.
    Vector2 position() const;
    /// Angle of the body in degrees, counter-clockwise.
    float rotation() const;
    /// Moves the body to a world position during the next physics step (kinematic bodies
    /// sweep there, so they meet what lies on the way).
    void MovePosition(Vector2 position);
    /// Pushes the body through its centre of mass (dynamic bodies only).
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Mass in kilograms (default 1).
    float mass() const { return _mass; }
    void SetMass(float kilograms);
    /// Whether Box2D has put the body to rest.
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics_detail::PhysicsWorld;
    std::unique_ptr<physics_detail::BodyState> _state;
    Vector2 _velocity;           // kept while out of the world, world units per second
    float _angularVelocity = 0;  // degrees per second, kept while out of the world
    float _mass = 1;
};
