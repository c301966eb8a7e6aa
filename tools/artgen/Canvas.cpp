// Canvas: premultiplied float RGBA drawing (see Canvas.h).
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Random.h"

namespace {

// Turns shapes and paints into blended pixels. The fills, the stroke and both shadows hand Cover a
// box and a coverage function; Cover samples each pixel centre in the box and passes the paint's
// colour there to Blend, which lays it over the stored pixel. Blend takes straight colours and
// stores them premultiplied, while Pixel divides the alpha back out for Draw and ToRgba8. Noise
// instead rescales stored channels in place, so it affects only what was painted before it. Call
// order is layer order.
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

/// Coverage of a pixel centre at signed distance d: one pixel of anti-aliasing.
float Coverage(float d) {
    return Clamp01(0.5f - d);
}

float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

Rgba Mix(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Rgba Shade(Rgba colour, float amount) {
    const Rgba target = amount < 0.0f ? Rgba{0, 0, 0, colour.a} : Rgba{1, 1, 1, colour.a};
    return Mix(colour, target, std::abs(amount));
}

Rgba WithAlpha(Rgba colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

Paint::Paint(Rgba colour) : _stops{{0.0f, colour}} {}

Paint Paint::Linear(Point from, Point to, std::vector<ColourStop> stops) {
    Paint paint;
    paint._from = from;
    paint._to = to;
    // The list needs at least one stop, in rising order: At reads the front unchecked and settles
    // on the first stop not below t.
    paint._stops = std::move(stops);
    return paint;
}

Paint Paint::Vertical(float top, float bottom, Rgba a, Rgba b) {
    return Linear({0.0f, top}, {0.0f, bottom}, {{0.0f, a}, {1.0f, b}});
}

Rgba Paint::At(float x, float y) const {
    if (_stops.size() == 1) return _stops.front().colour;
    const float dx = _to.x - _from.x;
    const float dy = _to.y - _from.y;
    const float lengthSq = std::max(dx * dx + dy * dy, 1e-6f);
    // Projects the point onto the gradient line. Going from y 10 to y 50, a point at y 20 gives 10
    // * 40 / 1600 = 0.25, whatever its x.
    const float t = Clamp01(((x - _from.x) * dx + (y - _from.y) * dy) / lengthSq);
    if (t <= _stops.front().at) return _stops.front().colour;
    for (size_t i = 1; i < _stops.size(); ++i) {
        // Two stops at one position make a hard edge: t equal to it takes the first one's colour,
        // a larger t blends from the second.
        if (t <= _stops[i].at) {
            const ColourStop& a = _stops[i - 1];
            const ColourStop& b = _stops[i];
            const float span = std::max(b.at - a.at, 1e-6f);
            return Mix(a.colour, b.colour, (t - a.at) / span);
        }
    }
    return _stops.back().colour;
}

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height) {}

Rgba Canvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    const Rgba& p = _pixels[static_cast<size_t>(y) * _width + x];
    if (p.a <= 0.0f) return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::Blend(int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const float a = Clamp01(colour.a * coverage);
    if (a <= 0.0f) return;
    Rgba& p = _pixels[static_cast<size_t>(y) * _width + x];
    const float keep = 1.0f - a;
    // Source-over on premultiplied values: white at 0.5 over opaque black gives 0.5 in each colour
    // channel and an alpha of 0.5 + 1 * 0.5 = 1.
    p = {colour.r * a + p.r * keep, colour.g * a + p.g * keep, colour.b * a + p.b * keep,
         a + p.a * keep};
}

template <typename CoverageFn>
void Canvas::Cover(const Bounds& box, const Paint& paint, CoverageFn coverage) {
    // One extra pixel on each side catches the soft edge outside the outline. Clamping to the
    // picture leaves the loops empty when the box lies wholly outside.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.top)) - 1);
    const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(box.right)) + 1);
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(box.bottom)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float c = coverage(px, py);
            if (c > 0.0f) Blend(x, y, paint.At(px, py), c);
        }
    }
}

void Canvas::FillAll(const Paint& paint) {
    Cover({0, 0, static_cast<float>(_width), static_cast<float>(_height)}, paint,
          [](float, float) { return 1.0f; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    Cover(shape.Box(), paint, [&](float x, float y) { return Coverage(shape.DistanceAt(x, y)); });
}

void Canvas::Stroke(const Shape& shape, float width, const Paint& paint) {
    Cover(shape.Box(), paint, [&](float x, float y) {
        const float d = shape.DistanceAt(x, y);
        // The second term cuts out the interior: at width 4, a depth of 2 gives 1 - 0 = 1, while a
        // depth of 6 gives 1 - 1 = 0.
        return Coverage(d) - Coverage(d + width);
    });
}

void Canvas::Shadow(const Shape& shape, Point offset, float softness, Rgba colour) {
    const Bounds& b = shape.Box();
    const Bounds box{b.left + offset.x - softness, b.top + offset.y - softness,
                     b.right + offset.x + softness, b.bottom + offset.y + softness};
    Cover(box, colour, [&](float x, float y) {
        const float d = shape.DistanceAt(x - offset.x, y - offset.y);
        // Full strength ends half the softness inside the moved outline, and the fade reaches zero
        // a full softness outside it, which is why the box grows by that much; on the outline
        // about 0.74 remains.
        return 1.0f - SmoothStep(-softness * 0.5f, softness, d);
    });
}

void Canvas::InnerShadow(const Shape& shape, Point offset, float softness, Rgba colour) {
    Cover(shape.Box(), colour, [&](float x, float y) {
        const float inside = Coverage(shape.DistanceAt(x, y));
        if (inside <= 0.0f) return 0.0f;
        // Distance into the shape moved by the offset: shallow near the lit-away edge.
        const float depth = -shape.DistanceAt(x - offset.x, y - offset.y);
        // An offset of (0, 4) puts pixels just under the top edge outside the moved shape, so they
        // get full strength; the shadow fades to nothing at a depth of softness.
        return inside * (1.0f - SmoothStep(0.0f, softness, depth));
    });
}

void Canvas::Noise(const Shape& area, float amount, float cellPixels, uint32_t seed) {
    const Bounds& box = area.Box();
    const int x0 = std::max(0, static_cast<int>(box.left));
    const int y0 = std::max(0, static_cast<int>(box.top));
    const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(box.right)));
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(box.bottom)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            const float c = Coverage(area.DistanceAt(px, py));
            if (c <= 0.0f) continue;
            const float n = FractalNoise(px / cellPixels, py / cellPixels, seed, 3) * 2.0f - 1.0f;
            const float factor = 1.0f + n * amount * c;
            Rgba& p = _pixels[static_cast<size_t>(y) * _width + x];
            // A premultiplied channel may not exceed alpha, or Pixel would return more than 1:
            // with alpha 0.5, red 0.45 * 1.2 = 0.54 is held at 0.5.
            p.r = std::min(p.r * factor, p.a);
            p.g = std::min(p.g * factor, p.a);
            p.b = std::min(p.b * factor, p.a);
        }
    }
}

void Canvas::Specks(const Shape& area, int count, float minRadius, float maxRadius,
                    const Paint& paint, uint32_t seed) {
    Rng rng(seed);
    const Bounds& box = area.Box();
    int placed = 0;
    // Tries are bounded so that a shape with little area cannot loop forever.
    for (int attempt = 0; placed < count && attempt < count * 50; ++attempt) {
        const float x = rng.Range(box.left, box.right);
        const float y = rng.Range(box.top, box.bottom);
        const float r = rng.Range(minRadius, maxRadius);
        // The centre must lie at least r deep, so that the whole speck fits within the outline.
        if (area.DistanceAt(x, y) > -r) continue;
        Fill(Circle(x, y, r), paint);
        ++placed;
    }
}

void Canvas::Draw(const Canvas& picture, int x, int y, float opacity) {
    for (int sy = 0; sy < picture._height; ++sy) {
        for (int sx = 0; sx < picture._width; ++sx) {
            const Rgba c = picture.Pixel(sx, sy);
            // Opacity goes in as coverage and scales the alpha; Blend drops pixels beyond the
            // edges, so x and y may be negative.
            if (c.a > 0.0f) Blend(x + sx, y + sy, c, opacity);
        }
    }
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(_pixels.size() * 4);
    const auto toByte = [](float v) {
        // Clamping first keeps the cast within 0..255; 0.5 becomes 127.5 and rounds up to 128.
        return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
    };
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Rgba c = Pixel(x, y);
            bytes.push_back(toByte(c.r));
            bytes.push_back(toByte(c.g));
            bytes.push_back(toByte(c.b));
            bytes.push_back(toByte(c.a));
        }
    }
    return bytes;
}
