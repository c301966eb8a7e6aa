// PhysicsWorld: the Box2D world behind Rigidbody2D, the colliders and Physics2D.
//
// Owns the b2World and its shared static body, keeps the lists of enabled bodies and
// colliders, mirrors their settings into Box2D before each step, writes body poses back to
// the objects after it, and routes contacts to the TriggerTracker.
// Internal to the physics module: only its .cpp files include this header (and Box2D).
// Notes for maintainers:
// - Sections of PhysicsWorld.cpp: 1. life and settings  2. bodies  3. colliders and
//   fixtures  4. the fixed step  5. contacts and filtering  6. queries.
// - Fixtures are destroyed only outside b2World::Step (the world is locked inside it);
//   callbacks run after the step, never inside it.
// - A collider's fixtures hold a raw Collider2D* as user data; a collider always leaves the
//   world (OnDisable) before it is freed, so the pointer is valid whenever Box2D reports it.
#pragma once

#include <box2d/box2d.h>

#include <map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/LocalShapes.h"
#include "platform/physics/detail/TriggerTracker.h"

class Collider2D;

namespace physics_detail {

struct BodyState {
    b2Body* body = nullptr;      // null while the component is out of the world
    Vector2 lastPosition;        // object's world position as the physics last saw it
    float lastAngle = 0;         // object's world angle (radians) as the physics last saw it
    float lastBodyAngle = 0;     // Box2D angle after the last write-back, radians
    bool queued = false;         // in the world's list of bodies to sync before a query
    bool hasMove = false;        // MovePosition pending for the next step
    Vector2 moveTarget;          // world units
    b2Vec2 savedVelocity{0, 0};  // velocity to restore after a MovePosition step
    bool massDirty = true;
};

struct ColliderState {
    Ref<Rigidbody2D> owner;  // the body it was built on (null: the static body)
    b2Body* body = nullptr;  // its frame: the owner's body, or _ground for the static
                             // frame (each static group then has a body of its own); null: out
    std::map<ShapeGroup, std::vector<b2Fixture*>> groups;
    Affine2D placement;  // object-local space to the body's frame, at the last build
    bool built = false;
    bool listed = false;  // in the world's list of enabled colliders
    bool queued = false;  // in the world's list of colliders to sync before a query
    int layer = 0;
    // Base settings at the last build.
    Vector2 offset;
    bool isTrigger = false;
    float friction = 0, bounciness = 0;
};

class PhysicsWorld : public b2ContactListener, public b2ContactFilter {
public:
    static PhysicsWorld& Get();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Settings.
    void ResetSettings();
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool IgnoresLayers(int a, int b) const;
    bool queriesHitTriggers = true;
    void SetContinuousCollision(bool on);
    bool continuousCollision() const;

    // Components joining and leaving the world.
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

    /// Brings Box2D up to date with the objects (bodies, then shapes, then masses): every
    /// setting, and the placement of what moved since the last sync, or with `everything`
    /// of every body and collider read again.
    void SyncAll(bool everything);
    /// Brings Box2D up to date with what a query can see: the bodies and colliders moved,
    /// enabled or reshaped since the last sync, and nothing else.
    void SyncForQuery();
    /// Syncs the collider before the next query (its shape changed).
    void Queue(Collider2D& collider);
    /// Brings one collider (and its body) up to date.
    void SyncOne(Collider2D& collider);
    /// One fixed step: sync, Box2D step, write-back, trigger callbacks.
    void FixedStep();
    /// Gives a body the mass set on its component, when that is pending.
    void ApplyMass(Rigidbody2D& rb);

    // Queries, ordered by instance id.
    std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius, int layerMask);
    /// The same into `found` (cleared first; its capacity is reused).
    void OverlapCircle(Vector2 center, float radius, int layerMask,
                       std::vector<Collider2D*>& found);
    /// The colliders of `among` the circle query would answer, into `found`.
    void OverlapCircleAmong(Vector2 center, float radius, int layerMask,
                            const std::vector<Collider2D*>& among, std::vector<Collider2D*>& found);
    std::vector<Collider2D*> OverlapPoint(Vector2 point, int layerMask);
    bool ColliderContains(const Collider2D& collider, Vector2 point) const;
    Rect ColliderBounds(const Collider2D& collider) const;

    int triggerPairCount() const { return _triggers.pairCount(); }
    static BodyState& StateOf(Rigidbody2D& rb) { return *rb._state; }
    static const BodyState& StateOf(const Rigidbody2D& rb) { return *rb._state; }

private:
    PhysicsWorld();

    // b2ContactListener / b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    /// `moved`: its pose is read again too.
    void SyncBody(Rigidbody2D& rb, bool moved);
    void Queue(Rigidbody2D& rb);
    void QueueSubtree(Transform& top);
    void QueueNestedBodies(Transform& top);
    void DropQueues();
    void UpdateMoveLog();
    /// `moved`: its body and placement are found again too.
    void SyncCollider(Collider2D& collider, bool moved);
    void BuildGroup(Collider2D& collider, ShapeGroup group);
    void DestroyGroup(Collider2D& collider, ShapeGroup group);
    void DestroyFixtures(Collider2D& collider);
    void WakeAround(const b2AABB& box);
    void RequestNewPairs();
    void PrepareMoves();
    void FinishMoves();
    void WriteBack();
    bool Accepts(const Collider2D& collider, int layerMask) const;
    static std::vector<Collider2D*> Sorted(std::vector<Collider2D*> found);
    static void SortInPlace(std::vector<Collider2D*>& found);

    b2World _world;
    b2Body* _ground = nullptr;     // the shared static frame of colliders without a Rigidbody2D
    b2Body* _pairProbe = nullptr;  // an empty static body, see RequestNewPairs
    std::vector<Rigidbody2D*> _bodies;        // enabled bodies, in the order they were enabled
    std::vector<Collider2D*> _colliders;      // enabled colliders, in the order they were enabled
    std::vector<Collider2D*> _syncing;        // SyncAll's copy of them, kept between steps
    std::vector<Collider2D*> _selfAnswering;  // enabled colliders answering queries themselves
    // Bodies and colliders a query must sync first: moved, enabled or reshaped since the last
    // sync. Every step syncs the whole world and empties them.
    std::vector<Rigidbody2D*> _queuedBodies;
    std::vector<Collider2D*> _queuedColliders;
    std::vector<Transform*> _moved;       // the move log's last take, kept between queries
    std::vector<b2Fixture*> _candidates;  // the last overlap query's fixtures, kept between queries
    // Scratch lists of a collider's rebuild and of a body leaving, kept so that objects going
    // in and out of the world (pooled bullets) allocate nothing once they have grown.
    std::vector<ShapeGroup> _dirtyGroups, _allGroups;
    ShapeList _shapes;
    std::vector<b2Fixture*> _made;
    std::vector<b2Vec2> _chainPoints;
    std::vector<Ref<Collider2D>> _stripped;
    TriggerTracker _triggers;
    uint32_t _ignore[32] = {};  // bit b of _ignore[a]: layers a and b pass through each other
};

}  // namespace physics_detail
