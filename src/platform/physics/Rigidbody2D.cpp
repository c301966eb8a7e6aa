// Rigidbody2D: the component side of a body; Box2D work happens in PhysicsWorld.
// Depends on: detail/PhysicsWorld.
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/detail/PhysicsWorld.h"

using physics_detail::PhysicsWorld;

// Passes velocity, force and wake calls on to a Box2D body while _state->body is set, and reads
// the component's own fields or the transform while it is null. OnEnable and OnDisable hand the
// component to PhysicsWorld to be added or removed. Angles are degrees here and radians in Box2D,
// so the angular calls convert.
Rigidbody2D::Rigidbody2D() : _state(std::make_unique<physics_detail::BodyState>()) {}

// Defined here because the header only forward-declares BodyState, and unique_ptr needs the full
// type to delete it.
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    PhysicsWorld::Get().RemoveBody(*this);
}

Vector2 Rigidbody2D::velocity() const {
    if (!_state->body) return _velocity;
    const b2Vec2 v = _state->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // Stored even without a body, so that velocity() can return it meanwhile.
    _velocity = velocity;
    if (_state->body) _state->body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    return _state->body ? _state->body->GetAngularVelocity() * RAD2DEG : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_state->body) _state->body->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

Vector2 Rigidbody2D::position() const {
    if (!_state->body) return transform().position().xy();
    const b2Vec2 p = _state->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return _state->body ? _state->body->GetAngle() * RAD2DEG : transform().eulerAngles().z;
}

void Rigidbody2D::MovePosition(Vector2 position) {
    // Only records the target; a second call before the step replaces the first.
    _state->hasMove = true;
    _state->moveTarget = position;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = _state->body;
    // Without a dynamic body the push is dropped, not kept for later.
    if (!body || body->GetType() != b2_dynamicBody) return;
    // The mass must be the one set on the component before an impulse turns into speed.
    PhysicsWorld::Get().ApplyMass(*this);
    // With mass 2, an impulse of (10, 0) adds 5 to the x velocity at once.
    if (mode == ForceMode2D::Impulse) {
        body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        body->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::SetMass(float kilograms) {
    // Written as a negated test so that NaN is refused too.
    if (!(kilograms > 0.0f)) {
        Log::Warning("Rigidbody2D: mass must be above 0; kept " + std::to_string(_mass));
        return;
    }
    _mass = kilograms;
    _state->massDirty = true;
}

bool Rigidbody2D::IsSleeping() const {
    return _state->body && !_state->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (_state->body) _state->body->SetAwake(true);
}
