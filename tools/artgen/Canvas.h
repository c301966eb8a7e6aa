// Canvas: an RGBA picture the generator draws on, and the paints it fills shapes with.
//
// Pixels are kept as premultiplied floats so that layered translucent shapes (panel fill
// over its shadow, gloss over a button) blend without dark fringes; they become straight
// 8-bit RGBA only when saved. Coverage comes from a shape's signed distance (Shape.h), so
// every edge is anti-aliased over about one pixel. Depends on Shape.h and Random.h.
#pragma once

#include <cstdint>
#include <vector>

#include "Shape.h"

/// A straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

/// The colour 0xRRGGBB at the given opacity.
constexpr Rgba Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}
/// Linear blend of two colours, t in 0..1.
Rgba Mix(Rgba from, Rgba to, float t);
/// Darker (amount < 0, towards black) or lighter (amount > 0, towards white), amount in -1..1.
Rgba Shade(Rgba colour, float amount);
/// The same colour at another opacity.
Rgba WithAlpha(Rgba colour, float alpha);

/// One colour of a gradient at `at` (0..1 along it).
struct ColourStop {
    float at = 0.0f;
    Rgba colour;
};

/// What a shape is filled with: one colour, or a linear gradient between two points.
class Paint {
public:
    /// Implicit so a colour can be passed where a paint is expected.
    Paint(Rgba colour);  // NOLINT(google-explicit-constructor)
    /// A gradient from `from` to `to` through the stops (sorted by `at`).
    static Paint Linear(Point from, Point to, std::vector<ColourStop> stops);
    /// A vertical gradient from `top` (colour a) to `bottom` (colour b), y in pixels.
    static Paint Vertical(float top, float bottom, Rgba a, Rgba b);

    /// The colour at a pixel.
    Rgba At(float x, float y) const;

private:
    Paint() = default;
    Point _from;
    Point _to;
    std::vector<ColourStop> _stops;
};

class Canvas {
public:
    /// A transparent picture of width x height pixels.
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// The straight colour of a pixel; transparent outside the picture.
    Rgba Pixel(int x, int y) const;

    /// Blends a colour over one pixel with the given coverage (0..1).
    void Blend(int x, int y, Rgba colour, float coverage);
    /// Paints the whole picture (over what is there).
    void FillAll(const Paint& paint);
    /// Fills the inside of a shape.
    void Fill(const Shape& shape, const Paint& paint);
    /// Paints a band `width` pixels wide just inside the shape's outline (a border).
    void Stroke(const Shape& shape, float width, const Paint& paint);
    /// A soft shadow of the shape moved by `offset`, fading over `softness` pixels outside.
    void Shadow(const Shape& shape, Point offset, float softness, Rgba colour);
    /// Darkens the inside of a shape near its outline, as if the shape were sunk in.
    void InnerShadow(const Shape& shape, Point offset, float softness, Rgba colour);
    /// Varies the brightness of pixels inside the shape by value noise, +-amount (0..1).
    void Noise(const Shape& area, float amount, float cellPixels, uint32_t seed);
    /// Scatters `count` round specks inside the shape, radii in [minRadius, maxRadius].
    void Specks(const Shape& area, int count, float minRadius, float maxRadius, const Paint& paint,
                uint32_t seed);
    /// Draws another picture over this one with its top-left corner at (x, y).
    void Draw(const Canvas& picture, int x, int y, float opacity = 1.0f);

    /// The picture as straight 8-bit RGBA, row by row from the top.
    std::vector<uint8_t> ToRgba8() const;

private:
    template <typename CoverageFn>
    void Cover(const Bounds& box, const Paint& paint, CoverageFn coverage);

    int _width;
    int _height;
    std::vector<Rgba> _pixels;  // premultiplied
};
