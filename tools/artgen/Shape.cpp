// Shape: signed-distance primitives and their combinations (see Shape.h).
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// A negative amount would pull the edges inward, so Grown clamps to zero before calling this.
Bounds Expand(Bounds b, float pixels) {
    return {b.left - pixels, b.top - pixels, b.right + pixels, b.bottom + pixels};
}

// Unsigned distance from p to the segment a-b. The projection t is clamped to the ends, so points
// past an end measure to that end: with a = (0,0), b = (10,0) and p = (13,4), t is 1.3, clamped to
// 1, and the result is Length(3,4) = 5. A zero-length segment takes t = 0 and measures to a.
float SegmentDistance(Point p, Point a, Point b) {
    const float bax = b.x - a.x;
    const float bay = b.y - a.y;
    const float lengthSq = bax * bax + bay * bay;
    float t = lengthSq > 0.0f ? ((p.x - a.x) * bax + (p.y - a.y) * bay) / lengthSq : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Length(p.x - (a.x + bax * t), p.y - (a.y + bay * t));
}

}  // namespace

// The box is stored as given and never checked against the function, so whoever builds a shape
// must pass a box that holds every inside point.
Shape::Shape(Bounds bounds, Distance distance) : _bounds(bounds), _distance(std::move(distance)) {}

// The box moves forward while the sample point moves back, which asks the original function about
// the unmoved shape. The lambda holds its own copy of that function, so the result may outlive
// this shape.
Shape Shape::Translated(float dx, float dy) const {
    Distance inner = _distance;
    return Shape({_bounds.left + dx, _bounds.top + dy, _bounds.right + dx, _bounds.bottom + dy},
                 [inner, dx, dy](float x, float y) { return inner(x - dx, y - dy); });
}

Shape Shape::Rotated(float radians, Point pivot) const {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The new box holds the turned corners of the old one.
    const Point corners[4] = {{_bounds.left, _bounds.top},
                              {_bounds.right, _bounds.top},
                              {_bounds.right, _bounds.bottom},
                              {_bounds.left, _bounds.bottom}};
    // Starts inside out, so the first corner replaces all four edges.
    Bounds box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Point& p : corners) {
        const float x = pivot.x + (p.x - pivot.x) * c - (p.y - pivot.y) * s;
        const float y = pivot.y + (p.x - pivot.x) * s + (p.y - pivot.y) * c;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
    }
    Distance inner = _distance;
    // Turns the sample point by the opposite angle before asking the original function. The box is
    // built from the old box's corners, not from the outline, so it loosens with repeated turns: a
    // 10 x 10 box turned by 45 degrees becomes about 14.1 wide, and turning it back gives 20.
    return Shape(box, [inner, c, s, pivot](float x, float y) {
        const float dx = x - pivot.x;
        const float dy = y - pivot.y;
        return inner(pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c);
    });
}

// Subtracting from the distance moves the zero line outward: a point 3 pixels outside reads -1
// after growing by 4. When shrinking, the old box is kept, since it still holds the smaller shape.
Shape Shape::Grown(float pixels) const {
    Distance inner = _distance;
    return Shape(Expand(_bounds, std::max(pixels, 0.0f)),
                 [inner, pixels](float x, float y) { return inner(x, y) - pixels; });
}

// The sample point is divided by sx and sy, so neither may be zero.
Shape Shape::Scaled(float sx, float sy, Point pivot) const {
    Distance inner = _distance;
    const Bounds b{pivot.x + (_bounds.left - pivot.x) * sx, pivot.y + (_bounds.top - pivot.y) * sy,
                   pivot.x + (_bounds.right - pivot.x) * sx,
                   pivot.y + (_bounds.bottom - pivot.y) * sy};
    // Unequal scaling has no single pixel factor; the smaller one keeps positive scales from
    // overstating a distance. With sx = 2 and sy = 1, a point 4 pixels right of the outline
    // samples 2 pixels out and reads 2.
    const float factor = std::min(sx, sy);
    return Shape({std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
                  std::max(b.top, b.bottom)},
                 [inner, sx, sy, pivot, factor](float x, float y) {
                     return inner(pivot.x + (x - pivot.x) / sx, pivot.y + (y - pivot.y) / sy) *
                            factor;
                 });
}

Shape RoundedRect(float x, float y, float w, float h, float radius) {
    return RoundedRect(x, y, w, h, Corners{radius, radius, radius, radius});
}

Shape RoundedRect(float x, float y, float w, float h, Corners corners) {
    const float cx = x + w * 0.5f;
    const float cy = y + h * 0.5f;
    const float hw = w * 0.5f;
    const float hh = h * 0.5f;
    return Shape({x, y, x + w, y + h}, [=](float px, float py) {
        const float dx = px - cx;
        const float dy = py - cy;
        // The quadrant around the centre picks the radius; points exactly on a centre line count
        // as right or bottom.
        float r = dx < 0.0f ? (dy < 0.0f ? corners.topLeft : corners.bottomLeft)
                            : (dy < 0.0f ? corners.topRight : corners.bottomRight);
        // A radius larger than half a side is cut down to it, so an oversized radius gives a pill:
        // 40 x 20 with radius 100 uses 10.
        r = std::min({r, hw, hh});
        // qx and qy are measured from the centre of the corner's arc. For a 100 x 60 rectangle
        // with radius 10, a point 55 right of the centre has qx = 15 and qy = -20, giving 15 - 10
        // = 5 pixels outside. Inside the arc centres both are negative, and the second term takes
        // the nearer side.
        const float qx = std::abs(dx) - hw + r;
        const float qy = std::abs(dy) - hh + r;
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
               r;
    });
}

Shape Circle(float cx, float cy, float radius) {
    return Shape({cx - radius, cy - radius, cx + radius, cy + radius},
                 [=](float x, float y) { return Length(x - cx, y - cy) - radius; });
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    return Shape({cx - rx, cy - ry, cx + rx, cy + ry}, [=](float x, float y) {
        // The implicit value divided by its gradient is close to the true distance near
        // the outline, which is all the anti-aliasing needs.
        const float nx = (x - cx) / rx;
        const float ny = (y - cy) / ry;
        const float k = Length(nx, ny);
        // At the centre k is zero and the gradient below would be 0 / 0, so the shorter radius
        // stands in as the depth.
        if (k < 1e-6f) return -std::min(rx, ry);
        const float gradient = Length(nx / rx, ny / ry) / k;
        // With rx = 20 and ry = 10, a point 22 right of the centre has k = 1.1 and gradient 0.05,
        // so the result is 0.1 / 0.05 = 2 pixels.
        return (k - 1.0f) / std::max(gradient, 1e-6f);
    });
}

Shape Ring(float cx, float cy, float radius, float width) {
    const float outer = radius + width * 0.5f;
    return Shape({cx - outer, cy - outer, cx + outer, cy + outer}, [=](float x, float y) {
        return std::abs(Length(x - cx, y - cy) - radius) - width * 0.5f;
    });
}

// Every point within half the width of the segment is inside, which rounds the ends; equal end
// points give a circle.
Shape Line(Point a, Point b, float width) {
    const float half = width * 0.5f;
    return Shape({std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
                  std::max(a.y, b.y) + half},
                 [=](float x, float y) {
                     return SegmentDistance({x, y}, a, b) - half;
                 });
}

Shape Polygon(std::vector<Point> points) {
    Bounds box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Point& p : points) {
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
               std::max(box.bottom, p.y)};
    }
    return Shape(box, [points = std::move(points)](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        const size_t count = points.size();
        // j trails i by one and starts at the last point, so the closing edge is included without
        // repeating the first point.
        for (size_t i = 0, j = count - 1; i < count; j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            best = std::min(best, SegmentDistance({x, y}, a, b));
            // Flips `inside` for each edge crossed by a ray going right. An end exactly at y
            // counts on one side only, so a shared corner isn't counted twice. The same test rules
            // out level edges, which would divide by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside ? -best : best;
    });
}

// endRadians must not be below startRadians, or the span turns negative and only the two caps
// remain. The box covers the full ring whatever the span.
Shape Arc(float cx, float cy, float radius, float width, float startRadians, float endRadians) {
    const float half = width * 0.5f;
    const float outer = radius + half;
    const float span = endRadians - startRadians;
    const Point first{cx + radius * std::cos(startRadians), cy + radius * std::sin(startRadians)};
    const Point last{cx + radius * std::cos(endRadians), cy + radius * std::sin(endRadians)};
    return Shape({cx - outer, cy - outer, cx + outer, cy + outer}, [=](float x, float y) {
        float angle = std::atan2(y - cy, x - cx) - startRadians;
        const float turn = 2.0f * std::numbers::pi_v<float>;
        // Wraps the angle into one turn counted from the start, because atan2 jumps at pi. With a
        // start of 0.47, a point at -3.0 gives -3.47 and wraps to about 2.81.
        angle -= std::floor(angle / turn) * turn;
        if (angle <= span) return std::abs(Length(x - cx, y - cy) - radius) - half;
        // Beyond the span the nearer end point decides, which forms the round caps.
        return std::min(Length(x - first.x, y - first.y), Length(x - last.x, y - last.y)) - half;
    });
}

Shape Star(float cx, float cy, float outerRadius, float innerRadius, int points) {
    std::vector<Point> corners;
    // Half the angle between tips, as outer and inner corners alternate: 5 tips make 10 corners,
    // 36 degrees apart. The first points straight up, which DrawTool relies on when it turns the
    // wand's star.
    const float step = std::numbers::pi_v<float> / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        const float angle = -std::numbers::pi_v<float> / 2.0f + step * static_cast<float>(i);
        corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return Polygon(std::move(corners));
}

Shape Heart(float cx, float cy, float size) {
    // The lobes sit 0.85 r to each side, so the width is 2 * 1.85 * 0.27, or 0.999 of size.
    const float r = size * 0.27f;
    const Point left{cx - r * 0.85f, cy - r * 0.55f};
    const Point right{cx + r * 0.85f, cy - r * 0.55f};
    const Point tip{cx, cy + size * 0.52f};
    // The lower sides run from the tip tangent to each lobe, so the outline has no notch.
    const auto tangent = [&](Point centre, float side) {
        const float vx = tip.x - centre.x;
        const float vy = tip.y - centre.y;
        const float d = Length(vx, vy);
        // The angle at the lobe's centre between the tip and the tangent point. The cap at 1 keeps
        // acos defined. A side of +1 turns clockwise on screen, which is the outer side for the
        // left lobe; the right lobe needs -1.
        const float turn = side * std::acos(std::min(r / d, 1.0f));
        const float ux = vx / d;
        const float uy = vy / d;
        return Point{centre.x + r * (ux * std::cos(turn) - uy * std::sin(turn)),
                     centre.y + r * (ux * std::sin(turn) + uy * std::cos(turn))};
    };
    const Shape lobes = Union(Circle(left.x, left.y, r), Circle(right.x, right.y, r));
    // The polygon's upper edge runs through the lobe centres, so it fills the gap below them and
    // leaves the dip between their tops.
    return Union(lobes, Polygon({tangent(left, 1.0f), left, right, tangent(right, -1.0f), tip}));
}

// The lambda copies both shapes, so the arguments may be temporaries.
Shape Union(const Shape& a, const Shape& b) {
    const Bounds& p = a.Box();
    const Bounds& q = b.Box();
    return Shape(
        {std::min(p.left, q.left), std::min(p.top, q.top), std::max(p.right, q.right),
         std::max(p.bottom, q.bottom)},
        [a, b](float x, float y) { return std::min(a.DistanceAt(x, y), b.DistanceAt(x, y)); });
}

// Negating b's distance swaps its inside and outside. Cutting can't enlarge a, so a's box still
// fits.
Shape Subtract(const Shape& a, const Shape& b) {
    return Shape(a.Box(), [a, b](float x, float y) {
        return std::max(a.DistanceAt(x, y), -b.DistanceAt(x, y));
    });
}

// Boxes that don't overlap give a result whose left exceeds its right or whose top exceeds its
// bottom.
Shape Intersect(const Shape& a, const Shape& b) {
    const Bounds& p = a.Box();
    const Bounds& q = b.Box();
    return Shape(
        {std::max(p.left, q.left), std::max(p.top, q.top), std::min(p.right, q.right),
         std::min(p.bottom, q.bottom)},
        [a, b](float x, float y) { return std::max(a.DistanceAt(x, y), b.DistanceAt(x, y)); });
}
