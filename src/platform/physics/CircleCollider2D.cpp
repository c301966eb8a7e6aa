// CircleCollider2D: one circle round the offset.
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

// Supplies one circle at the offset and detects radius edits by comparing with the value last
// taken.
void CircleCollider2D::CollectShapes(physics_detail::ShapeGroup,
                                     physics_detail::ShapeList& out) const {
    // A radius of -2 gives 2.
    out.circles.push_back({offset, std::fabs(radius)});
}

bool CircleCollider2D::TakeShapeChange() {
    const bool changed = radius != _builtRadius;
    _builtRadius = radius;
    return changed;
}
