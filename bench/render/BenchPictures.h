// BenchPictures: the pictures and target the blit benchmarks draw, as the game keeps them.
//
// A 1920x1080 target (the software renderer's offscreen surface), a 160x160 figure in
// ABGR8888 (a soft-edged disc, a third of it clear) and a 480x48 label raster (thin strokes on
// a clear ground) in the format asked for, drawn DRAWS times a frame at spread positions.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace bench_pictures {

inline constexpr int TARGET_W = 1920, TARGET_H = 1080, DRAWS = 40;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

inline void Put(SDL_Surface* s, int x, int y, Uint32 v) {
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
}

inline Surface Figure() {
    constexpr int SIZE = 160;
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ABGR8888));
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float d = std::hypot(x - SIZE / 2.0f, y - SIZE / 2.0f);
            const float a = std::fmin(std::fmax((SIZE / 2.0f - d) / 3.0f, 0.0f), 1.0f);
            const auto alpha = static_cast<Uint32>(a * 255);
            Put(s.get(), x, y, alpha << 24 | Uint32(x) << 16 | Uint32(y) << 8 | 0x60);
        }
    }
    return s;
}

inline Surface Label(Uint32 format) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 480, 48, 32, format));
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const bool stroke = (x % 24 < 3 || y % 16 < 2) && y > 6 && y < 42;
            const Uint32 alpha = stroke ? ((x + y) % 5 == 0 ? 128 : 255) : 0;
            Put(s.get(), x, y, alpha << 24 | 0xFFFFFF);
        }
    }
    return s;
}

}  // namespace bench_pictures
