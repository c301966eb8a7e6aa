// CircleCollider2D: a circle round the collider's offset. A non-uniform scale uses the larger
// of the two scales for the radius.
// Depends on: Collider2D.
#pragma once

#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
public:
    /// Radius in local units (scaled by the transform).
    float radius = 0.5f;

protected:
    void CollectShapes(physics_detail::ShapeGroup group,
                       physics_detail::ShapeList& out) const override;
    bool TakeShapeChange() override;

private:
    float _builtRadius = 0.5f;
};
