// BoxCollider2D: a rectangle centred on the collider's offset.
// Depends on: Collider2D.
#pragma once

#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
public:
    /// Width and height in local units (scaled by the transform).
    Vector2 size{1, 1};

protected:
    void CollectShapes(physics_detail::ShapeGroup group,
                       physics_detail::ShapeList& out) const override;
    bool TakeShapeChange() override;

private:
    Vector2 _builtSize{1, 1};
};
