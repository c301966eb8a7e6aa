// SoftTriangles: textured triangles as SDL's software renderer draws them (see
// SoftTriangles.h).
//
// SDL_RenderGeometry on the software renderer first looks for pairs of triangles that make an
// upright rectangle of one colour (it copies those instead), then queues each remaining
// triangle with its corners truncated to whole pixels and doubled (one bit of fixed point)
// and its texture coordinates truncated to whole texels, and draws it with the target's clip
// rectangle. Everything below follows SDL's integer steps exactly; where SDL's own ints could
// overflow (triangles far larger than any screen) the draw is left to SDL.
#include "platform/render/SoftTriangles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/render/SoftBlend.h"
#include "platform/render/SoftTarget.h"

namespace {

/// SDL's fixed point: one fractional bit.
constexpr int FIXED = 2;
/// Texels gathered before they are blended together.
constexpr int RUN = 256;
/// Corners within this many pixels of the origin keep SDL's edge sums within an int.
constexpr float MAX_COORD = 4096.0f;

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y &&
           SameColor(a.color, b.color);
}

/// SDL's index of vertex k: the first of the previous triangle's equal to it, else k.
int Remap(const int prev[3], int k, const SDL_Vertex* v) {
    if (prev[0] == -1) return k;
    for (int i = 0; i < 3; ++i) {
        if (SameVertex(v[prev[i]], v[k])) return prev[i];
    }
    return k;
}

/// Whether SDL draws the previous triangle and this one as one rectangle copy: they share
/// two corners, both make a right angle upright between the top-left and the bottom-right
/// corner, and all four corners have one colour.
bool DrawnAsRectangle(const int prev[3], const int k[3], const SDL_Vertex* v) {
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        shared += (prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2]) ? 1 : 0;
    if (shared != 2) return false;
    const auto x = [v](int i) { return v[i].position.x; };
    const auto y = [v](int i) { return v[i].position.y; };
    int a, b;  // SDL's top-left and bottom-right guesses, compared as it compares them
    if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1])) {
        a = (x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2])) ? k[0] : k[2];
    } else {
        a = (x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2])) ? k[1] : k[2];
    }
    if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1])) {
        b = (x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2])) ? k[0] : k[2];
    } else {
        b = (x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2])) ? k[1] : k[2];
    }
    const auto third = [a, b](const int* t) {
        if (t[0] != a && t[0] != b) return t[0];
        if (t[1] != a && t[1] != b) return t[1];
        return t[2];
    };
    const int c = third(k), c2 = third(prev);
    const auto right = [&](int corner) {
        return (x(a) == x(corner) && y(b) == y(corner)) || (y(a) == y(corner) && x(b) == x(corner));
    };
    if (!right(c) || !right(c2)) return false;
    return SameColor(v[a].color, v[b].color) && SameColor(v[a].color, v[c].color) &&
           SameColor(v[a].color, v[c2].color);
}

/// Whether SDL draws the list as triangles of one colour each, every texture coordinate
/// within the picture (SDL refuses the list otherwise) and every corner in range.
bool DrawnAsTriangles(const SDL_Vertex* v, int count) {
    if (count % 3 != 0) return false;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint uv = v[i].tex_coord, p = v[i].position;
        if (!(uv.x >= 0 && uv.y >= 0 && uv.x <= 1 && uv.y <= 1)) return false;
        if (!(std::fabs(p.x) < MAX_COORD && std::fabs(p.y) < MAX_COORD)) return false;
    }
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i < count; i += 3) {
        if (!SameColor(v[i].color, v[i + 1].color) || !SameColor(v[i].color, v[i + 2].color))
            return false;
        const int k[3] = {Remap(prev, i, v), Remap(prev, i + 1, v), Remap(prev, i + 2, v)};
        if (prev[0] != -1 && DrawnAsRectangle(prev, k, v)) return false;
        std::copy(k, k + 3, prev);
    }
    return true;
}

struct Point {
    int x = 0, y = 0;
};

int Cross(Point a, Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool TopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

/// floor(n / d) for d > 0 and the remainder, 0 <= r < d.
void FloorDivide(int64_t n, int64_t d, int64_t& q, int64_t& r) {
    q = n / d;
    r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
}

/// A texture coordinate along a row: SDL's (w0 * a + w1 * b + c) / area at each pixel, as a
/// quotient and remainder that step by a constant. Inside the triangle the sum is never
/// negative, so its floor is SDL's truncated quotient.
class RowCoordinate {
public:
    RowCoordinate(int64_t start, int64_t step, int64_t area) : _area(area) {
        FloorDivide(start, area, _q, _r);
        FloorDivide(step, area, _stepQ, _stepR);
    }
    int value() const { return static_cast<int>(_q); }
    void Next() {
        _q += _stepQ;
        _r += _stepR;
        if (_r >= _area) {
            _r -= _area;
            ++_q;
        }
    }

private:
    int64_t _area, _q = 0, _r = 0, _stepQ = 0, _stepR = 0;
};

/// Cuts [from, to) to the pixels x of a row where an edge function, `start` at the row's
/// first pixel (bias added) and growing by `step` a pixel, is not negative: SDL's inside test,
/// solved for the row instead of made at every pixel.
void Inside(int start, int step, int& from, int& to) {
    int64_t q, r;
    if (step > 0) {  // start + x * step >= 0 from x = ceil(-start / step)
        FloorDivide(-int64_t{start} + step - 1, step, q, r);
        if (q > from) from = static_cast<int>(std::min<int64_t>(q, to));
    } else if (step < 0) {  // up to x = floor(start / -step)
        FloorDivide(start, -int64_t{step}, q, r);
        if (q + 1 < to) to = static_cast<int>(std::max<int64_t>(q + 1, from));
    } else if (start < 0) {
        to = from;
    }
}

/// One triangle as SDL_SW_BlitTriangle draws it: corners in fixed point (viewport applied),
/// texture corners in texels, one colour.
struct Triangle {
    Point d[3], s[3];
    SDL_Color color{255, 255, 255, 255};
};

struct Canvas {
    const SoftPicture* picture = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SoftBlend::Layout pictureLayout, targetLayout;
};

/// SDL keeps texture coordinates below the largest one of the triangle (it interpolates up
/// to and including its corners).
void PullInMaxima(Point s[3]) {
    const int minX = std::min({s[0].x, s[1].x, s[2].x}), maxX = std::max({s[0].x, s[1].x, s[2].x});
    const int minY = std::min({s[0].y, s[1].y, s[2].y}), maxY = std::max({s[0].y, s[1].y, s[2].y});
    for (int i = 0; i < 3; ++i) {
        if (maxX > minX && s[i].x == maxX) --s[i].x;
        if (maxY > minY && s[i].y == maxY) --s[i].y;
    }
}

/// The pixels SDL visits: the corners' bounding box cut to the surface and the clip.
SDL_Rect Box(const Triangle& t, const Canvas& c) {
    const int minX = std::min({t.d[0].x, t.d[1].x, t.d[2].x});
    const int maxX = std::max({t.d[0].x, t.d[1].x, t.d[2].x});
    const int minY = std::min({t.d[0].y, t.d[1].y, t.d[2].y});
    const int maxY = std::max({t.d[0].y, t.d[1].y, t.d[2].y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    const SDL_Rect whole{0, 0, c.surface->w, c.surface->h};
    SDL_IntersectRect(&box, &whole, &box);
    SDL_IntersectRect(&box, &c.clip, &box);
    return box;
}

void DrawTriangle(Triangle t, const Canvas& c) {
    Point* d = t.d;
    int area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    PullInMaxima(t.s);
    const SDL_Rect box = Box(t, c);
    if (box.w <= 0 || box.h <= 0) return;
    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Edge functions at the first pixel's centre and their steps along x and y.
    const int px = box.x * FIXED + 1, py = box.y * FIXED + 1;
    int row[3] = {sign * Cross(d[1], d[2], px, py), sign * Cross(d[2], d[0], px, py),
                  sign * Cross(d[0], d[1], px, py)};
    const int stepX[3] = {sign * (d[1].y - d[2].y) * FIXED, sign * (d[2].y - d[0].y) * FIXED,
                          sign * (d[0].y - d[1].y) * FIXED};
    const int stepY[3] = {sign * (d[2].x - d[1].x) * FIXED, sign * (d[0].x - d[2].x) * FIXED,
                          sign * (d[1].x - d[0].x) * FIXED};
    const int bias[3] = {TopLeft(d[1], d[2], clockwise) ? 0 : -1,
                         TopLeft(d[2], d[0], clockwise) ? 0 : -1,
                         TopLeft(d[0], d[1], clockwise) ? 0 : -1};
    const Point* s = t.s;
    const int64_t s20x = s[0].x - s[2].x, s21x = s[1].x - s[2].x;
    const int64_t s20y = s[0].y - s[2].y, s21y = s[1].y - s[2].y;
    const int64_t stepU = stepX[0] * s20x + stepX[1] * s21x;
    const int64_t stepV = stepX[0] * s20y + stepX[1] * s21y;
    const SDL_Color m = t.color;
    const bool white = SameColor(m, SDL_Color{255, 255, 255, 255});
    const bool copy =
        c.blend == SDL_BLENDMODE_NONE && white && c.picture->format == c.surface->format->format;
    SoftBlend::Kernel k;
    k.s = c.pictureLayout;
    k.d = c.targetLayout;
    k.mr = m.r, k.mg = m.g, k.mb = m.b, k.ma = m.a;
    k.mode = c.blend;
    uint32_t run[RUN];
    auto* target = static_cast<uint8_t*>(c.surface->pixels) +
                   static_cast<ptrdiff_t>(box.y) * c.surface->pitch + box.x * 4;
    for (int y = 0; y < box.h; ++y, target += c.surface->pitch) {
        int from = 0, to = box.w;
        for (int i = 0; i < 3; ++i)
            Inside(row[i] + bias[i], stepX[i], from, to);
        const int64_t w0 = row[0] + int64_t{from} * stepX[0];
        const int64_t w1 = row[1] + int64_t{from} * stepX[1];
        RowCoordinate u(w0 * s20x + w1 * s21x + int64_t{s[2].x} * area, stepU, area);
        RowCoordinate v(w0 * s20y + w1 * s21y + int64_t{s[2].y} * area, stepV, area);
        // The row's texels, gathered in runs, blended by SoftBlend's row loop.
        for (int x = from; x < to;) {
            const int n = std::min(to - x, RUN);
            uint32_t* texels = copy ? reinterpret_cast<uint32_t*>(target + x * 4) : run;
            for (int i = 0; i < n; ++i, u.Next(), v.Next()) {
                std::memcpy(texels + i,
                            c.picture->pixels +
                                static_cast<ptrdiff_t>(v.value()) * c.picture->pitch +
                                u.value() * 4,
                            4);
            }
            if (!copy) SoftBlend::BlendRow(run, target + x * 4, n, k);
            x += n;
        }
        for (int i = 0; i < 3; ++i)
            row[i] += stepY[i];
    }
}

/// A vertex as SDL queues it: whole pixels doubled, whole texels.
void Queue(const SDL_Vertex& v, const SoftPicture& picture, const SDL_Rect& viewport, Point& d,
           Point& s) {
    d = {static_cast<int>(v.position.x) * FIXED + viewport.x * FIXED,
         static_cast<int>(v.position.y) * FIXED + viewport.y * FIXED};
    s = {static_cast<int>(v.tex_coord.x * picture.width),
         static_cast<int>(v.tex_coord.y * picture.height)};
}

/// Whether SDL's int sums for the triangle stay in range: its edge functions (corners, the
/// viewport's offset included, within MAX_COORD) and a texture corner times the area.
bool FitsInts(const Triangle& t) {
    constexpr int LIMIT = static_cast<int>(MAX_COORD) * FIXED;
    for (const Point& p : t.d) {
        if (std::abs(p.x) >= LIMIT || std::abs(p.y) >= LIMIT) return false;
    }
    const int64_t area = std::abs(int64_t{t.d[1].x - t.d[0].x} * (t.d[2].y - t.d[0].y) -
                                  int64_t{t.d[1].y - t.d[0].y} * (t.d[2].x - t.d[0].x));
    int64_t largest = 0;
    for (const Point& p : t.s)
        largest = std::max({largest, int64_t{p.x}, int64_t{p.y}});
    return area * (largest + 1) <= INT_MAX;
}

/// The picture, target and clip of a draw, or false when SDL must draw it.
bool CanvasOf(const DrawTarget& target, SDL_Texture* texture, SDL_Rect& viewport, Canvas& out) {
    if (!SoftWritable(target)) return false;
    out.picture = static_cast<const SoftPicture*>(SDL_GetTextureUserData(texture));
    if (!out.picture || !out.picture->pixels) return false;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(target.sdl, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return false;
    out.surface = target.surface;
    if (!SoftBlend::SourceLayout(out.picture->format, out.pictureLayout) ||
        !SoftBlend::SourceLayout(out.surface->format->format, out.targetLayout))
        return false;
    SDL_GetTextureBlendMode(texture, &out.blend);
    if (!SoftBlend::KnowsMode(out.blend)) return false;
    SDL_RenderGetViewport(target.sdl, &viewport);
    return true;
}

}  // namespace

bool SoftTriangles(const DrawTarget& target, SDL_Texture* texture, const SDL_Vertex* vertices,
                   int count) {
    if (!target.sdl || !texture || !vertices) return false;
    if (count < 3) return true;  // SDL draws nothing
    Canvas canvas;
    SDL_Rect viewport;
    if (!CanvasOf(target, texture, viewport, canvas) || !DrawnAsTriangles(vertices, count))
        return false;
    const auto triangle = [&](int i) {
        Triangle t;
        for (int j = 0; j < 3; ++j)
            Queue(vertices[i + j], *canvas.picture, viewport, t.d[j], t.s[j]);
        t.color = vertices[i].color;
        return t;
    };
    for (int i = 0; i < count; i += 3) {
        if (!FitsInts(triangle(i))) return false;
    }
    if (!SoftDrawClip(target, viewport, canvas.clip)) return true;
    SoftBeforeSdl(target);
    SDL_RenderFlush(target.sdl);
    for (int i = 0; i < count; i += 3)
        DrawTriangle(triangle(i), canvas);
    return true;
}
