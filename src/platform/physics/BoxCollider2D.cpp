// BoxCollider2D: four corners round the offset.
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

// Builds a rectangle centred on the offset and reports a size change once, by comparing with the
// size last taken.
void BoxCollider2D::CollectShapes(physics_detail::ShapeGroup,
                                  physics_detail::ShapeList& out) const {
    // Half extents stay non-negative, so a size of (-2, 1) still lists its corners
    // counter-clockwise.
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    out.polygons.push_back({{{offset.x - hx, offset.y - hy},
                             {offset.x + hx, offset.y - hy},
                             {offset.x + hx, offset.y + hy},
                             {offset.x - hx, offset.y + hy}}});
}

bool BoxCollider2D::TakeShapeChange() {
    const bool changed = size != _builtSize;
    _builtSize = size;
    return changed;
}
