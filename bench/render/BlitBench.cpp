// Untinted blits: SDL's own blit beside SoftBlit's kernels for the draws a frame is full of.
//
// A 1920x1080 ARGB8888 target (the software renderer's offscreen surface) and pictures as the
// game keeps them: a 160x160 figure (ABGR8888, a soft-edged disc, a third of it clear), a
// 480x48 label raster (ARGB8888, as text is rasterised: thin strokes on a clear ground) and a
// 400x300 panel (ABGR8888, opaque but for its rounded corners). Each is drawn 40 times a
// frame at spread positions, blended; the panel also copied as an opaque picture is.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "BenchPictures.h"
#include "platform/render/SoftBlit.h"

namespace {

using namespace bench_pictures;

Surface Label() {
    return bench_pictures::Label(SDL_PIXELFORMAT_ARGB8888);
}

Surface Panel(Uint32 format) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, format));
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const int cx = x < 12 ? 12 - x : x >= 388 ? x - 387 : 0;
            const int cy = y < 12 ? 12 - y : y >= 288 ? y - 287 : 0;
            const float d = std::hypot(float(cx), float(cy));
            const auto alpha =
                static_cast<Uint32>(std::fmin(std::fmax(12.5f - d, 0.0f), 1.0f) * 255);
            Put(s.get(), x, y, alpha << 24 | Uint32(x & 255) << 16 | Uint32(y & 255) << 8 | 0x30);
        }
    }
    return s;
}

enum Picture { FIGURE, LABEL, PANEL, PANEL_COPY };

struct Scene {
    Surface target{
        SDL_CreateRGBSurfaceWithFormat(0, TARGET_W, TARGET_H, 32, SDL_PIXELFORMAT_ARGB8888)};
    Surface picture;
    SDL_BlendMode blend;

    explicit Scene(int which)
        : picture(which == FIGURE  ? Figure()
                  : which == LABEL ? Label()
                                   : Panel(which == PANEL_COPY ? SDL_PIXELFORMAT_ARGB8888
                                                               : SDL_PIXELFORMAT_ABGR8888)),
          blend(which == PANEL_COPY ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND) {
        SDL_FillRect(target.get(), nullptr, 0xFF5A646E);
    }
    SDL_Rect Spot(int i) const {
        return {(i * 397) % (TARGET_W - picture->w), (i * 211) % (TARGET_H - picture->h),
                picture->w, picture->h};
    }
};

void SdlBlits(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    SDL_SetSurfaceBlendMode(scene.picture.get(), scene.blend);
    for (auto _ : state) {
        for (int i = 0; i < DRAWS; ++i) {
            SDL_Rect to = scene.Spot(i);
            SDL_BlitSurface(scene.picture.get(), nullptr, scene.target.get(), &to);
        }
        benchmark::ClobberMemory();
    }
}

void SoftBlits(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    SDL_Surface* p = scene.picture.get();
    SDL_Surface* t = scene.target.get();
    const SoftKernel kernel = SoftKernelFor(
        SoftKindOf(p->format->format, t->format->format, scene.blend, {255, 255, 255, 255}));
    if (!kernel) {
        state.SkipWithError("no kernel is proven for this kind here");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < DRAWS; ++i) {
            const SDL_Rect to = scene.Spot(i);
            SoftRows rows;
            rows.src = static_cast<const uint8_t*>(p->pixels);
            rows.srcPitch = p->pitch;
            rows.dst = static_cast<uint8_t*>(t->pixels) + to.y * t->pitch + to.x * 4;
            rows.dstPitch = t->pitch;
            rows.width = p->w;
            rows.height = p->h;
            kernel(rows);
        }
        benchmark::ClobberMemory();
    }
}

// Argument: picture (0 figure, 1 label, 2 panel blended, 3 panel copied).
BENCHMARK(SdlBlits)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoftBlits)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
