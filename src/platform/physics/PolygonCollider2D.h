// PolygonCollider2D: one or more closed outlines (paths), each filled.
//
// Each path is a simple polygon in local units, convex or not, clockwise or not; it is split
// into convex pieces of at most 8 corners for Box2D. A path that crosses itself is used as
// far as it could be split, with a warning in the log. The default is one path: the unit square.
// Depends on: Collider2D, ConvexDecomposition.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

struct Sprite;

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    /// Number of paths; extra paths start empty, fewer drops the last ones.
    int pathCount() const { return static_cast<int>(_paths.size()); }
    void SetPathCount(int count);
    /// The points of one path, in local units.
    const std::vector<Vector2>& GetPath(int index) const;
    /// Replaces one path (growing the path count when index is past the end).
    void SetPath(int index, std::vector<Vector2> points);
    /// Takes over the sprite's physics outlines, one path each; false (nothing changes) when
    /// the sprite has none.
    bool SetPathsFromSprite(const Sprite& sprite);

protected:
    void CollectShapes(physics_detail::ShapeGroup group,
                       physics_detail::ShapeList& out) const override;
    bool TakeShapeChange() override;

private:
    void Decompose() const;

    std::vector<std::vector<Vector2>> _paths;
    mutable std::vector<std::vector<Vector2>> _pieces;  // convex pieces of every path
    mutable bool _piecesValid = false;
    bool _changed = true;
};
