// Textured triangles drawn straight into the software target give exactly the pixels of
// SDL_RenderGeometry: a table of turned quads and lone triangles (angles and windings, sizes
// from a few pixels to larger than the target, fractional corners, parts of the picture,
// mirrored ones) under every tint, blend mode, picture and target format, clip rectangle and
// viewport; and the lists SDL draws its own way stay with SDL.
#include "platform/render/SoftTriangles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawPrimitives.h"

namespace {

// Draws each list of triangles twice, once through SDL_RenderGeometry and once through
// SoftTriangles, each time on a new target with the same noise and the same picture. The first
// test demands that SoftTriangles accepts the list and leaves the same bytes as SDL. The second
// gives it lists it must refuse and checks that the target stays as it was. The flag it returns
// matters as much as the pixels, because a refused list leaves nothing of ours to compare.
constexpr int W = 150, H = 96;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

uint32_t Next(uint32_t& state) {
    state = state * 1103515245u + 12345u;
    return state ^ (state >> 15);
}

// Alphas come in blocks 4 pixels wide and 3 high that step diagonally: (5, 7) gives (1 + 2) % 4 =
// 3, which keeps its random alpha. Kind 2 draws a second number to choose between alpha 1 and 254.
// The sequence depends only on the seed and the size, so repeated calls give equal surfaces.
void Scribble(SDL_Surface* s, uint32_t seed) {
    uint32_t state = seed;
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = Next(state);
            const uint32_t kind = (x / 4 + y / 3) % 4;  // runs of clear, opaque, edge alphas
            if (kind == 0) p &= 0x00FFFFFFu;
            if (kind == 1) p |= 0xFF000000u;
            if (kind == 2) p = (p & 0x00FFFFFFu) | (Next(state) % 2 ? 0x01000000u : 0xFE000000u);
            // Copying the bytes avoids reaching byte storage through a uint32_t pointer.
            std::memcpy(row + 4 * x, &p, 4);
        }
    }
}

Surface Picture(Uint32 format) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, format), SDL_FreeSurface);
    // The seed is fixed, so SDL's run and ours sample the same picture although each makes its
    // own.
    Scribble(s.get(), 11);
    return s;
}

struct Geometry {
    const char* name;
    std::vector<SDL_Vertex> vertices;  // colours filled in per draw
};

/// The two triangles of a quad turned by `degrees` about (cx, cy), corners ordered as the
/// game orders them (lower-left first), showing the part [u0, u1] x [v0, v1] of the picture.
std::vector<SDL_Vertex> Turned(float cx, float cy, float w, float h, float degrees, float u0 = 0,
                               float v0 = 0, float u1 = 1, float v1 = 1) {
    // With y growing downwards, a positive angle turns the quad clockwise on the screen.
    const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    const auto at = [&](float x, float y) {
        return SDL_FPoint{cx + x * c - y * s, cy + x * s + y * c};
    };
    // A negative width swaps left and right: with w = -34, p[0] starts at +17 from the centre.
    // This mirrors the picture and also reverses the winding of both triangles.
    const SDL_FPoint p[4] = {at(-w / 2, h / 2), at(w / 2, h / 2), at(w / 2, -h / 2),
                             at(-w / 2, -h / 2)};
    const SDL_Color white{255, 255, 255, 255};
    // The triangles share the diagonal p[0] to p[2], and both repeat its corners with equal
    // texture coordinates. A pixel on it drawn twice or left out would differ from SDL's result.
    return {{p[0], white, {u0, v1}}, {p[1], white, {u1, v1}}, {p[2], white, {u1, v0}},
            {p[0], white, {u0, v1}}, {p[2], white, {u1, v0}}, {p[3], white, {u0, v0}}};
}

std::vector<Geometry> Geometries() {
    // The first entry has the picture's own 37x23 size, and its long sides rise by only about 0.19
    // pixel, which is close to an upright copy without being one. The 240x160 quad and the two at
    // the corners reach past the 150x96 target, so they need cutting at its edges.
    std::vector<Geometry> out = {
        {"slightly turned", Turned(60, 40, 37, 23, 0.3f)},
        {"turned 17 degrees", Turned(75, 48, 40, 25, 17)},
        {"turned 45 degrees", Turned(30.5f, 20.25f, 20, 30, 45)},
        {"turned 135 degrees, stretched", Turned(80, 50, 90, 40, 135)},
        {"turned 200 degrees, shrunk", Turned(40, 60, 18, 9, 200)},
        {"turned 271 degrees, part of the picture",
         Turned(100, 30, 30, 30, 271, 0.25f, 0.1f, 0.75f, 0.9f)},
        {"turned 333 degrees, mirrored", Turned(70, 45, -34, 21, 333)},
        {"a few pixels", Turned(10.7f, 12.2f, 3, 2, 30)},
        {"larger than the target", Turned(75, 48, 240, 160, 12)},
        {"off the top left", Turned(-4, -6, 30, 20, 60)},
        {"off the bottom right", Turned(148, 95, 30, 20, 100)},
    };
    const SDL_Color white{255, 255, 255, 255};
    out.push_back(
        {"one triangle",
         {{{12, 80}, white, {0, 1}}, {{70, 70}, white, {1, 0.8f}}, {{30, 5}, white, {0.2f, 0}}}});
    // Three triangles around one hub share two inner edges, which run at other angles than a
    // quad's diagonal.
    const SDL_FPoint hub{50, 50}, rim[4] = {{90, 55}, {75, 80}, {45, 88}, {12, 61}};
    Geometry fan{"a fan", {}};
    for (int i = 0; i < 3; ++i) {
        // One mapping serves every corner, so the picture continues across the shared edges. The
        // largest coordinate is 90, which keeps the results within 0 to 1; beyond that range
        // SoftTriangles is expected to refuse.
        const auto uv = [](SDL_FPoint p) { return SDL_FPoint{p.x / 100, p.y / 100}; };
        fan.vertices.push_back({hub, white, uv(hub)});
        fan.vertices.push_back({rim[i], white, uv(rim[i])});
        fan.vertices.push_back({rim[i + 1], white, uv(rim[i + 1])});
    }
    out.push_back(fan);
    return out;
}

struct Scene {
    const SDL_Rect* clip = nullptr;
    const SDL_Rect* viewport = nullptr;
};

/// The target after drawing the vertices, by SDL (ours == false) or by SoftTriangles;
/// `handled` tells whether SoftTriangles took them.
std::vector<uint8_t> Draw(bool ours, Uint32 targetFormat, Uint32 pictureFormat, SDL_BlendMode blend,
                          std::vector<SDL_Vertex> v, const Scene& scene, bool* handled = nullptr) {
    // A new target for each call means no renderer state or pixels pass from one draw to the next.
    OffscreenTarget offscreen(W, H, targetFormat);
    DrawTarget& target = offscreen.target;
    SDL_Surface* surface = target.surface;
    Scribble(surface, 5);
    Surface picture = Picture(pictureFormat);
    auto texture = MakeTexture(target, picture.get());
    SDL_SetTextureBlendMode(texture->get(), blend);
    SDL_RenderSetViewport(target.sdl, scene.viewport);
    SDL_RenderSetClipRect(target.sdl, scene.clip);
    const int n = static_cast<int>(v.size());
    // `handled` is written without a null check, so a caller passing ours = true must supply it.
    if (ours) {
        *handled = SoftTriangles(target, texture->get(), v.data(), n);
    } else {
        // With no index list SDL takes the vertices in order, three to a triangle, which is how
        // Turned and Geometries lay them out.
        SDL_RenderGeometry(target.sdl, texture->get(), v.data(), n, nullptr, 0);
    }
    // SDL may queue its draws. Without the flush, the loop below could read the surface before
    // they have been carried out.
    SDL_RenderFlush(target.sdl);
    std::vector<uint8_t> out;
    for (int y = 0; y < H; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        out.insert(out.end(), row, row + W * 4);
    }
    return out;
}

// Expects SDL's bytes first, ours second, both of the same length, and reports the first
// difference. Byte 1234 belongs to pixel 308, which is (8, 2) at 150 pixels a row, and is byte 2
// of it. Equal inputs give an empty string.
std::string Where(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return "pixel (" + std::to_string(i / 4 % W) + ", " + std::to_string(i / 4 / W) +
                   ") byte " + std::to_string(i % 4) + ": " + std::to_string(b[i]) +
                   ", SDL draws " + std::to_string(a[i]);
        }
    }
    return "";
}

TEST(SoftTriangles, EveryTurnedQuadAndTriangleGivesSdlsPixels) {
    const Uint32 targets[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                              SDL_PIXELFORMAT_ABGR8888};
    const Uint32 pictures[] = {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888};
    const SDL_BlendMode blends[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE, SDL_BLENDMODE_ADD,
                                    SDL_BLENDMODE_MOD};
    const SDL_Color colors[] = {{255, 255, 255, 255}, {200, 120, 90, 255}, {255, 255, 255, 128},
                                {30, 200, 255, 1},    {255, 255, 255, 0},  {0, 0, 0, 254}};
    // The clip counts from the viewport's corner, so with both set it starts at (33, 22) on the
    // target.
    const SDL_Rect clip{20, 15, 90, 50}, viewport{13, 7, 120, 80};
    const Scene scenes[] = {{}, {&clip, nullptr}, {nullptr, &viewport}, {&clip, &viewport}};
    const std::vector<Geometry> geometries = Geometries();
    for (Uint32 tf : targets) {
        for (Uint32 pf : pictures) {
            for (SDL_BlendMode blend : blends) {
                for (const SDL_Color& c : colors) {
                    for (const Geometry& g : geometries) {
                        // The loops run over references, so comparing addresses with the arrays
                        // tells whether this is the first scene or the first colour; copies would
                        // break that test. Of 6 x 4 = 24 combinations 9 remain: each colour
                        // without clip or viewport, and white with the three other scenes. The
                        // empty scene and white therefore have to stay first.
                        for (const Scene& scene : scenes) {
                            // The table is thinned: every scene for the first colour only.
                            if (&scene != scenes && &c != colors) continue;
                            std::vector<SDL_Vertex> v = g.vertices;
                            for (SDL_Vertex& vertex : v)
                                vertex.color = c;
                            bool handled = false;
                            const auto sdl = Draw(false, tf, pf, blend, v, scene);
                            const auto ours = Draw(true, tf, pf, blend, v, scene, &handled);
                            const std::string what =
                                std::string(g.name) + " of " + SDL_GetPixelFormatName(pf) +
                                " onto " + SDL_GetPixelFormatName(tf) + ", blend " +
                                std::to_string(blend) + ", colour " + std::to_string(c.r) + "," +
                                std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                                std::to_string(c.a) + (scene.clip ? ", clipped" : "") +
                                (scene.viewport ? ", in a viewport" : "");
                            // Checked before the pixels, since after a refusal the target holds
                            // only its noise. A fatal assertion ends the test at the first
                            // mismatch instead of repeating it for the rest of the table.
                            ASSERT_TRUE(handled) << what;
                            ASSERT_TRUE(sdl == ours) << what << ": " << Where(sdl, ours);
                        }
                    }
                }
            }
        }
    }
}

TEST(SoftTriangles, LeavesToSdlWhatItDrawsItsOwnWay) {
    const SDL_Color white{255, 255, 255, 255}, red{255, 0, 0, 255};
    // SDL's test for a rectangle: the second triangle shares the diagonal from the top-left
    // to the bottom-right corner, both have a right angle on the axes, one colour.
    const std::vector<SDL_Vertex> upright = {{{10, 10}, white, {0, 0}}, {{50, 40}, white, {1, 1}},
                                             {{50, 10}, white, {1, 0}}, {{10, 10}, white, {0, 0}},
                                             {{50, 40}, white, {1, 1}}, {{10, 40}, white, {0, 1}}};
    std::vector<SDL_Vertex> shaded = Turned(60, 40, 30, 20, 30);
    // Vertex 1 belongs to the first triangle only, so one triangle varies in colour while the
    // other stays white. The list must be refused as a whole.
    shaded[1].color = red;
    std::vector<SDL_Vertex> outside = Turned(60, 40, 30, 20, 30, 0, 0, 1.5f, 1);
    std::vector<SDL_Vertex> ragged = Turned(60, 40, 30, 20, 30);
    // Five vertices remain, one whole triangle and two corners of another.
    ragged.pop_back();
    const struct {
        const char* name;
        std::vector<SDL_Vertex> v;
    } cases[] = {{"an upright rectangle (SDL copies it)", upright},
                 {"colours varying across a triangle", shaded},
                 {"texture coordinates beyond the picture", outside},
                 {"a list that is not whole triangles", ragged}};
    // Without vertices nothing is drawn, which gives the target's starting noise to compare with.
    const auto untouched = Draw(false, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                                SDL_BLENDMODE_BLEND, {}, {});
    for (const auto& c : cases) {
        // Starts as true, the opposite of the first test, so the expectation holds only if the
        // call really reported a refusal.
        bool handled = true;
        const auto after = Draw(true, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                                SDL_BLENDMODE_BLEND, c.v, {}, &handled);
        EXPECT_FALSE(handled) << c.name;
        // A refused list goes to SDL in full, so pixels drawn before refusing would be blended a
        // second time.
        EXPECT_TRUE(after == untouched) << c.name << ": drawn although left to SDL";
    }
}

}  // namespace
