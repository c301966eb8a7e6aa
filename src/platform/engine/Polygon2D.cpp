// Polygon2D: outline against rectangle (see Polygon2D.h).
#include "platform/engine/Polygon2D.h"

#include <cstddef>

bool SegmentTouchesRect(Vector2 a, Vector2 b, const Rect& rect) {
    // Clip the segment's parameter range to the slab of each axis in turn.
    float from = 0, to = 1;
    const float start[2] = {a.x, a.y};
    const float delta[2] = {b.x - a.x, b.y - a.y};
    const float low[2] = {rect.xMin(), rect.yMin()};
    const float high[2] = {rect.xMax(), rect.yMax()};
    for (int axis = 0; axis < 2; ++axis) {
        if (delta[axis] == 0) {
            if (start[axis] < low[axis] || start[axis] > high[axis]) return false;
            continue;
        }
        float enter = (low[axis] - start[axis]) / delta[axis];
        float leave = (high[axis] - start[axis]) / delta[axis];
        if (enter > leave) std::swap(enter, leave);
        from = std::max(from, enter);
        to = std::min(to, leave);
        if (from > to) return false;
    }
    return true;
}

bool PolygonContains(std::span<const Vector2> points, Vector2 point) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i];
        const Vector2 b = points[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool PolygonOverlapsRect(std::span<const Vector2> points, const Rect& rect) {
    if (points.size() < 3) return false;
    // Either an edge reaches the rectangle, or the rectangle lies wholly inside the outline.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        if (SegmentTouchesRect(points[j], points[i], rect)) return true;
    }
    return PolygonContains(points, rect.center());
}
