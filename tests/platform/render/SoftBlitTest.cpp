// Our own blitters give SDL's bytes: every source value against every target value at every
// alpha for the blends, a random table for each target format and the copies.
#include "platform/render/SoftBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Make(int w, int h, Uint32 format) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
}

uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

std::vector<uint8_t> Bytes(SDL_Surface* s) {
    std::vector<uint8_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* r = reinterpret_cast<const uint8_t*>(Row(s, y));
        out.insert(out.end(), r, r + s->w * 4);
    }
    return out;
}

void RunKernel(SoftKernel kernel, SDL_Surface* src, SDL_Surface* dst) {
    SoftRows rows;
    rows.src = static_cast<const uint8_t*>(src->pixels);
    rows.srcPitch = src->pitch;
    rows.dst = static_cast<uint8_t*>(dst->pixels);
    rows.dstPitch = dst->pitch;
    rows.width = src->w;
    rows.height = src->h;
    kernel(rows);
}

/// Blits src onto a copy of dst with the kernel, and onto dst itself with SDL; true when the
/// two give the same bytes.
bool SameAsSdl(SoftKernel kernel, SDL_Surface* src, SDL_Surface* dst, SDL_BlendMode blend) {
    Surface ours = Make(dst->w, dst->h, dst->format->format);
    for (int y = 0; y < dst->h; ++y)
        std::memcpy(Row(ours.get(), y), Row(dst, y), static_cast<size_t>(dst->w) * 4);
    RunKernel(kernel, src, ours.get());
    SDL_SetSurfaceBlendMode(src, blend);
    EXPECT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
    return Bytes(ours.get()) == Bytes(dst);
}

/// The candidates of the arithmetic the probe chose for the kind: the same blend in every
/// instruction set this machine has.
std::vector<SoftCandidate> ChosenFamily(const SoftBlitKind& kind) {
    const SoftKernel chosen = SoftKernelFor(kind);
    SoftCandidate all[8];
    const int n = SoftCandidates(kind, all, 8);
    std::string family;
    for (int i = 0; i < n; ++i)
        if (all[i].kernel == chosen) family = all[i].family;
    std::vector<SoftCandidate> out;
    for (int i = 0; i < n; ++i)
        if (!family.empty() && family == all[i].family) out.push_back(all[i]);
    return out;
}

// Every pair of source and target channel values at every alpha, in every instruction set
// of the blend the probe chose: red pairs (x, y), green (y, x), blue and the target's alpha
// varied. Rows of 259 end in a tail of 3 single pixels.
TEST(SoftBlit, BlendsGiveSdlsBytesForEveryValueAndAlpha) {
    for (Uint32 srcFormat : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888}) {
        const SoftBlitKind kind = SoftKindOf(srcFormat, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_BLENDMODE_BLEND, {255, 255, 255, 255});
        const std::vector<SoftCandidate> family = ChosenFamily(kind);
        ASSERT_FALSE(family.empty()) << SDL_GetPixelFormatName(srcFormat);  // proven here
        const int width = 259;
        Surface src = Make(width, 256, srcFormat);
        Surface dst = Make(width, 256, SDL_PIXELFORMAT_ARGB8888);
        Surface sdls = Make(width, 256, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceBlendMode(dst.get(), SDL_BLENDMODE_NONE);  // copied as it is
        for (uint32_t a = 0; a < 256; ++a) {
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < width; ++x) {
                    const uint32_t ux = static_cast<uint32_t>(x & 255);
                    const uint32_t uy = static_cast<uint32_t>(y);
                    const uint32_t red = srcFormat == SDL_PIXELFORMAT_ARGB8888 ? 16 : 0;
                    Row(src.get(), y)[x] =
                        (a << 24) | (ux << red) | (uy << 8) | ((ux ^ uy) << (16 - red));
                    Row(dst.get(), y)[x] =
                        (((ux * 7 + uy + a) & 255) << 24) | (uy << 16) | (ux << 8) | (255 - ux);
                }
            }
            SDL_BlitSurface(dst.get(), nullptr, sdls.get(), nullptr);
            SDL_BlitSurface(src.get(), nullptr, sdls.get(), nullptr);
            const std::vector<uint8_t> expected = Bytes(sdls.get());
            for (const SoftCandidate& c : family) {
                Surface ours = Make(width, 256, SDL_PIXELFORMAT_ARGB8888);
                SDL_BlitSurface(dst.get(), nullptr, ours.get(), nullptr);
                RunKernel(c.kernel, src.get(), ours.get());
                EXPECT_TRUE(Bytes(ours.get()) == expected)
                    << SDL_GetPixelFormatName(srcFormat) << ", " << c.family << ", " << c.isa
                    << ", alpha " << a;
            }
        }
    }
}

uint32_t Random(uint32_t& state) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) ^ (state << 13);
}

struct Kind {
    Uint32 src, dst;
    SDL_BlendMode blend;
};

// Every kind we draw, onto each target format SDL's software renderer may have (the window's
// is RGB888 under X11, BGR888 in the browser), random pixels with the alphas that matter.
TEST(SoftBlit, EachKindGivesSdlsBytesOnRandomPixels) {
    const Kind kinds[] = {
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND},
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_BLEND},
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888, SDL_BLENDMODE_BLEND},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888, SDL_BLENDMODE_BLEND},
        {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888, SDL_BLENDMODE_BLEND},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_NONE},
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, SDL_BLENDMODE_NONE},
        {SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_BGR888, SDL_BLENDMODE_NONE},
    };
    const uint32_t alphas[] = {0, 1, 127, 128, 254, 255};
    uint32_t state = 99;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string(SDL_GetPixelFormatName(k.src)) + " onto " +
                     SDL_GetPixelFormatName(k.dst) +
                     (k.blend == SDL_BLENDMODE_NONE ? " copied" : " blended"));
        const std::vector<SoftCandidate> family =
            ChosenFamily(SoftKindOf(k.src, k.dst, k.blend, {255, 255, 255, 255}));
        ASSERT_FALSE(family.empty());
        for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 61}) {
            Surface src = Make(w, 9, k.src);
            Surface dst = Make(w, 9, k.dst);
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < w; ++x) {
                    uint32_t s = Random(state);
                    const uint32_t pick = Random(state) % 8;  // runs of one alpha, and mixes
                    if (pick < 6) s = (s & 0xffffffu) | (alphas[(pick + y) % 6] << 24);
                    Row(src.get(), y)[x] = s;
                    Row(dst.get(), y)[x] = Random(state);
                }
            }
            for (const SoftCandidate& c : family) {
                Surface again = Make(w, 9, k.dst);
                for (int y = 0; y < 9; ++y)
                    std::memcpy(Row(again.get(), y), Row(dst.get(), y), static_cast<size_t>(w) * 4);
                EXPECT_TRUE(SameAsSdl(c.kernel, src.get(), again.get(), k.blend))
                    << c.isa << ", width " << w;
            }
        }
    }
}

// Kinds without a kernel of ours are left to SDL: tinted and faded draws, other blend modes,
// formats it converts.
TEST(SoftBlit, LeavesOtherKindsToSdl) {
    const SDL_Color white{255, 255, 255, 255};
    EXPECT_EQ(SoftKernelFor(SoftKindOf(SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_BLENDMODE_ADD, white)),
              nullptr);
    EXPECT_EQ(SoftKernelFor(SoftKindOf(SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_BLENDMODE_NONE, white)),
              nullptr);  // a conversion, not a copy
    EXPECT_EQ(SoftKernelFor(SoftKindOf(SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_BLENDMODE_BLEND, white)),
              nullptr);
    EXPECT_EQ(SoftKernelFor(SoftKindOf(SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB565,
                                       SDL_BLENDMODE_BLEND, white)),
              nullptr);
}

}  // namespace
