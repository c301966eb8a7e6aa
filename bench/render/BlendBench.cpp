// Tinted and faded blits: SDL's own blit beside SoftBlend's for the draws a frame is full of.
//
// A 1920x1080 ARGB8888 target (the software renderer's offscreen surface) and pictures as the
// game keeps them (ABGR8888): a 160x160 figure (a soft-edged disc, a third of it clear), and
// a 480x48 label raster (thin strokes on a clear ground), a 920x560 panel of one colour.
// Each is drawn 40 times a frame at
// spread positions, faded (alpha mod 160), tinted (colour mod), or both; and the figure
// turned, as two triangles through SDL_RenderGeometry or SoftTriangles.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchPictures.h"
#include "platform/render/DrawPrimitives.h"
#include "platform/render/SoftBlend.h"
#include "platform/render/SoftTriangles.h"

namespace {

using namespace bench_pictures;

Surface Label() {
    return bench_pictures::Label(SDL_PIXELFORMAT_ABGR8888);
}

/// A 920x560 panel of one opaque colour (the middle of a framed window).
Surface Panel() {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 920, 560, 32, SDL_PIXELFORMAT_ABGR8888));
    SDL_FillRect(s.get(), nullptr, 0xFFE0E8F0);
    return s;
}

Surface PictureOf(int64_t kind) {
    return kind == 0 ? Figure() : kind == 1 ? Label() : Panel();
}

struct Scene {
    Surface target{
        SDL_CreateRGBSurfaceWithFormat(0, TARGET_W, TARGET_H, 32, SDL_PIXELFORMAT_ARGB8888)};
    Surface picture;

    explicit Scene(int64_t kind) : picture(PictureOf(kind)) {
        SDL_FillRect(target.get(), nullptr, 0xFF5A646E);
    }
    SDL_Rect Spot(int i) const {
        return {(i * 397) % (TARGET_W - picture->w), (i * 211) % (TARGET_H - picture->h),
                picture->w, picture->h};
    }
};

constexpr SDL_Color TINTS[] = {{255, 255, 255, 160}, {255, 120, 90, 255}, {200, 230, 255, 200}};

void SdlBlits(benchmark::State& state) {
    Scene scene(state.range(0));
    const SDL_Color m = TINTS[state.range(1)];
    SDL_SetSurfaceBlendMode(scene.picture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(scene.picture.get(), m.r, m.g, m.b);
    SDL_SetSurfaceAlphaMod(scene.picture.get(), m.a);
    for (auto _ : state) {
        for (int i = 0; i < DRAWS; ++i) {
            SDL_Rect to = scene.Spot(i);
            SDL_BlitSurface(scene.picture.get(), nullptr, scene.target.get(), &to);
        }
        benchmark::ClobberMemory();
    }
}

void SoftBlendBlits(benchmark::State& state) {
    Scene scene(state.range(0));
    const SDL_Color m = TINTS[state.range(1)];
    SDL_Surface* p = scene.picture.get();
    SDL_Surface* t = scene.target.get();
    for (auto _ : state) {
        for (int i = 0; i < DRAWS; ++i) {
            const SDL_Rect to = scene.Spot(i);
            auto* dst = static_cast<uint8_t*>(t->pixels) + to.y * t->pitch + to.x * 4;
            SoftBlend::Blit(p->pixels, p->pitch, p->format->format, dst, t->pitch,
                            t->format->format, p->w, p->h, m, SDL_BLENDMODE_BLEND);
        }
        benchmark::ClobberMemory();
    }
}

/// The figure turned by a different angle at each of the draw spots, as two triangles.
struct TurnedScene {
    OffscreenTarget offscreen{TARGET_W, TARGET_H, SDL_PIXELFORMAT_ARGB8888};
    Surface picture = Figure();
    std::shared_ptr<OwnedTexture> texture = MakeTexture(offscreen.target, picture.get());
    std::vector<SDL_Vertex> vertices;

    explicit TurnedScene(SDL_Color color) {
        for (int i = 0; i < DRAWS; ++i) {
            const float cx = 100 + (i * 397) % (TARGET_W - 200),
                        cy = 100 + (i * 211) % (TARGET_H - 200);
            const float a = 0.3f + i * 0.7f, c = std::cos(a) * 80, s = std::sin(a) * 80;
            const SDL_FPoint p[4] = {{cx - c - s, cy - s + c},
                                     {cx + c - s, cy + s + c},
                                     {cx + c + s, cy + s - c},
                                     {cx - c + s, cy - s - c}};
            const SDL_Vertex quad[6] = {{p[0], color, {0, 1}}, {p[1], color, {1, 1}},
                                        {p[2], color, {1, 0}}, {p[0], color, {0, 1}},
                                        {p[2], color, {1, 0}}, {p[3], color, {0, 0}}};
            vertices.insert(vertices.end(), quad, quad + 6);
        }
    }
};

void SdlTurned(benchmark::State& state) {
    TurnedScene scene(TINTS[state.range(0)]);
    const DrawTarget& t = scene.offscreen.target;
    for (auto _ : state) {
        for (int i = 0; i < DRAWS; ++i)
            SDL_RenderGeometry(t.sdl, scene.texture->get(), &scene.vertices[i * 6], 6, nullptr, 0);
        SDL_RenderFlush(t.sdl);
    }
}

void SoftTurned(benchmark::State& state) {
    TurnedScene scene(TINTS[state.range(0)]);
    const DrawTarget& t = scene.offscreen.target;
    for (auto _ : state) {
        for (int i = 0; i < DRAWS; ++i)
            SoftTriangles(t, scene.texture->get(), &scene.vertices[i * 6], 6);
    }
}

BENCHMARK(SdlTurned)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoftTurned)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Arguments: picture (0 figure, 1 label, 2 panel), tint (0 faded, 1 tinted, 2 both).
BENCHMARK(SdlBlits)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(SoftBlendBlits)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
