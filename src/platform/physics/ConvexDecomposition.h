// ConvexDecomposition: splits a simple polygon outline into convex pieces of at most a
// given number of vertices (Box2D takes at most 8 per polygon).
//
// Ear clipping gives triangles; neighbouring pieces are then merged across their shared
// diagonal while the union stays convex and small enough (Hertel-Mehlhorn). Pure geometry,
// no engine state, so it has its own tests. Notes for maintainers:
// - Outlines may be given clockwise or counter-clockwise; pieces come out counter-clockwise.
// - Repeated points and collinear points are dropped first. A self-intersecting outline has
//   no proper decomposition: the pieces found before the clipping got stuck are returned and
//   `complete` is false, so the caller can log it.
#pragma once

#include <vector>

#include "platform/engine/Math.h"

struct ConvexDecomposition {
    std::vector<std::vector<Vector2>> pieces;  // each convex, counter-clockwise
    bool complete = true;                      // false: the outline could not be fully split
};

/// Twice the signed area of an outline (positive when counter-clockwise), in square units.
float SignedArea2(const std::vector<Vector2>& outline);

/// Splits a simple polygon outline into convex pieces of at most `maxVertices` corners.
ConvexDecomposition DecomposeConvex(const std::vector<Vector2>& outline, int maxVertices = 8);
