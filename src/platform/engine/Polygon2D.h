// Polygon2D: overlap of a closed outline with an axis-aligned rectangle, for game code that
// tests a shape at poses the physics never steps through (a fast swing between two steps).
// Depends on: Math.
#pragma once

#include <span>

#include "platform/engine/Math.h"

/// Whether the closed outline `points` (convex or not, either winding, world units) and the
/// rectangle share any point, edges included. Fewer than three points never overlap.
bool PolygonOverlapsRect(std::span<const Vector2> points, const Rect& rect);

/// Whether the segment from a to b touches the rectangle (edges included).
bool SegmentTouchesRect(Vector2 a, Vector2 b, const Rect& rect);

/// Whether a point lies inside the closed outline (even-odd rule; a point on an edge may
/// answer either way).
bool PolygonContains(std::span<const Vector2> points, Vector2 point);
