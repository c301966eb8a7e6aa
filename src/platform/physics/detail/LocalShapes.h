// LocalShapes: the shapes a collider asks for, in its object's local space.
//
// Colliders describe themselves with these plain records; the physics world places them on
// their body (applying the object's position, rotation, mirror and scale) and makes the
// Box2D fixtures. Internal to the physics module: game code never sees it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace physics_detail {

struct LocalPolygon {
    std::vector<Vector2> points;  // convex, at most 8 corners, local units
};

struct LocalCircle {
    Vector2 center;  // local units
    float radius = 0;
};

struct LocalChain {
    std::vector<Vector2> points;  // local units, one-sided: solid on the left
    bool loop = false;
    Vector2 prevGhost, nextGhost;  // open chains: neighbours for smooth joins
};

struct ShapeList {
    std::vector<LocalPolygon> polygons;
    std::vector<LocalCircle> circles;
    std::vector<LocalChain> chains;
};

/// Fixtures of a collider are kept in groups (a tile map has one per chunk) so that a change
/// rebuilds only the groups it touches. Plain colliders use group 0.
using ShapeGroup = int64_t;

}  // namespace physics_detail
