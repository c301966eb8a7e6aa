// Collider2D: the component side of a collider; fixtures are made by PhysicsWorld.
// Depends on: detail/PhysicsWorld.
#include "platform/physics/Collider2D.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/PhysicsWorld.h"

using physics_detail::PhysicsWorld;

Collider2D::Collider2D() : _state(std::make_unique<physics_detail::ColliderState>()) {}

// Defaulted here rather than in the header, because deleting _state needs the full ColliderState
// type, which the header only forward-declares.
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider2D::QueueShapeChange() {
    PhysicsWorld::Get().Queue(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Once built, the recorded owner answers without a search; until then the hierarchy is
    // searched on each call.
    if (_state->built) return _state->owner.get();
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

Rect Collider2D::bounds() const {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Syncing first makes the box reflect moves made since the last sync; SyncOne takes a mutable
    // collider, hence the cast.
    world.SyncOne(const_cast<Collider2D&>(*this));
    return world.ColliderBounds(*this);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncOne(const_cast<Collider2D&>(*this));
    return world.ColliderContains(*this, point);
}
