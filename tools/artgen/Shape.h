// Shape: signed-distance shapes for the generator's canvas.
//
// A shape is a bounding box plus a function that answers, for a point in pixels, its
// signed distance to the outline (negative inside). Anti-aliasing, borders and soft
// shadows all fall out of that one number, so every primitive (rounded rectangles,
// ellipses, polygons, thick lines, arcs) and every combination of them draws the same way.
// Distances of combined shapes are approximate away from the outline; only the band of a
// few pixels around the edge must be right. Depends on <functional> only.
#pragma once

#include <functional>
#include <vector>

/// A point or offset in canvas pixels.
struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

/// An axis-aligned box in canvas pixels.
struct Bounds {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

/// Radii of the four corners of a rounded rectangle, in pixels.
struct Corners {
    float topLeft = 0.0f;
    float topRight = 0.0f;
    float bottomRight = 0.0f;
    float bottomLeft = 0.0f;
};

class Shape {
public:
    using Distance = std::function<float(float x, float y)>;

    Shape(Bounds bounds, Distance distance);

    /// Signed distance in pixels from (x, y) to the outline; negative inside.
    float DistanceAt(float x, float y) const { return _distance(x, y); }
    /// A box that holds every point inside the shape.
    const Bounds& Box() const { return _bounds; }

    /// The same shape moved by (dx, dy) pixels.
    Shape Translated(float dx, float dy) const;
    /// The same shape turned by `radians` (clockwise on screen) about `pivot`.
    Shape Rotated(float radians, Point pivot) const;
    /// The same shape grown outward by `pixels` (shrunk when negative).
    Shape Grown(float pixels) const;
    /// The same shape scaled about `pivot` by (sx, sy); distances stay close to pixels.
    Shape Scaled(float sx, float sy, Point pivot) const;

private:
    Bounds _bounds;
    Distance _distance;
};

/// Rectangle at (x, y) of size w x h with one radius for all corners.
Shape RoundedRect(float x, float y, float w, float h, float radius);
/// Rectangle with a radius per corner.
Shape RoundedRect(float x, float y, float w, float h, Corners corners);
Shape Circle(float cx, float cy, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
/// A ring centred on the circle of `radius`, `width` pixels thick.
Shape Ring(float cx, float cy, float radius, float width);
/// A thick line from a to b with round caps.
Shape Line(Point a, Point b, float width);
/// A closed polygon (even-odd rule).
Shape Polygon(std::vector<Point> points);
/// A ring segment from `startRadians` to `endRadians` (clockwise on screen) with round caps.
Shape Arc(float cx, float cy, float radius, float width, float startRadians, float endRadians);
/// A star with `points` tips.
Shape Star(float cx, float cy, float outerRadius, float innerRadius, int points);
/// A heart whose widest part spans `size` pixels, centred on (cx, cy).
Shape Heart(float cx, float cy, float size);

/// Inside either shape.
Shape Union(const Shape& a, const Shape& b);
/// Inside a but not b.
Shape Subtract(const Shape& a, const Shape& b);
/// Inside both.
Shape Intersect(const Shape& a, const Shape& b);
