// Collider2D: the base of every 2D collision shape (box, circle, polygon, tile map).
//
// A collider belongs to the nearest Rigidbody2D on its own object or an ancestor, so a child
// trigger under the player moves with the player; a collider with no body above it sits on
// the world's shared static body. The object's position, rotation, mirror (y = 180) and scale
// apply to the shape. Its layer is its object's layer; Physics2D's layer matrix decides which
// layers meet. A trigger (isTrigger) only reports overlaps, through the OnTrigger*2D hooks of
// the components on its object and on its body's object.
// Depends on: engine core; the Box2D side lives in detail/PhysicsWorld.
// Notes for maintainers: public fields are read before each physics step, so a change shows
// in the next step (and in a query once the object has moved); shapes are rebuilt only when
// something changed. A query syncs only what moved, was enabled or was reshaped through a
// call since the last sync, so it costs what its area holds, not what the world holds.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/detail/LocalShapes.h"

class Rigidbody2D;
namespace physics_detail {
class PhysicsWorld;
struct ColliderState;
}  // namespace physics_detail

class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Shift of the shape from the object's origin, in local units.
    Vector2 offset;
    /// A trigger reports overlaps and does not block.
    bool isTrigger = false;
    /// Sliding friction against other colliders (0: ice).
    float friction = 0.4f;
    /// Bounciness, 0..1.
    float bounciness = 0.0f;

    /// The body the collider moves with, or null when it sits on the static body.
    Rigidbody2D* attachedRigidbody() const;
    /// World-space box round the shape (empty at the object's position while out of the world).
    Rect bounds() const;
    /// Whether a world point lies inside the shape.
    bool OverlapPoint(Vector2 point) const;

protected:
    Collider2D();
    void OnEnable() override;
    void OnDisable() override;

    /// Appends the shapes of one group in local space (plain colliders: group 0 only).
    virtual void CollectShapes(physics_detail::ShapeGroup group,
                               physics_detail::ShapeList& out) const = 0;
    /// Every group that has shapes, into `out` (replaced; its capacity is reused).
    virtual void AllGroups(std::vector<physics_detail::ShapeGroup>& out) const { out.assign(1, 0); }
    /// Groups changed since the last call, to rebuild alone (incremental colliders), into
    /// `out` (replaced).
    virtual void TakeDirtyGroups(std::vector<physics_detail::ShapeGroup>& out) { out.clear(); }
    /// True once after the shape's own settings changed (size, radius, paths, ...).
    virtual bool TakeShapeChange() = 0;
    /// Colliders whose fixtures do not fill their area (tile maps: outlines only) answer
    /// overlap queries themselves, with the two tests below (world units).
    virtual bool AnswersOverlapItself() const { return false; }
    virtual bool OverlapCircleItself(Vector2 /*center*/, float /*radius*/) const { return false; }
    virtual bool OverlapPointItself(Vector2 /*point*/) const { return false; }
    /// Shapes set through a call (not a field) are seen by the next query too: a collider
    /// changed so calls this.
    void QueueShapeChange();

private:
    friend class physics_detail::PhysicsWorld;
    std::unique_ptr<physics_detail::ColliderState> _state;
};
