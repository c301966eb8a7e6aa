// Mirrored copies on the software renderer: a mirrored draw through a kept copy gives exactly
// the pixels of SDL's own mirrored draw, at the picture's size and scaled, in every target
// format, and the copies stay bounded.
#include "platform/render/MirrorCopies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The target size, also used for the read-back buffer. The edge cases below are placed against it,
// so changing it can turn them into ordinary draws.
constexpr int W = 320, H = 200;

class SurfaceTarget : public OffscreenTarget {
public:
    // The format is the target's pixel layout, so the same draws can be repeated for several
    // layouts.
    explicit SurfaceTarget(Uint32 format) : OffscreenTarget(W, H, format) {}

    /// A grey background, so blending shows.
    void Clear(const SDL_Rect* clip) {
        // The clip is lifted and blending turned off for the clear, then both are set for the draw
        // that follows. A null clip leaves that draw unclipped.
        SDL_RenderSetClipRect(target.sdl, nullptr);
        SDL_SetRenderDrawBlendMode(target.sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target.sdl, 90, 100, 110, 255);
        SDL_RenderClear(target.sdl);
        SDL_SetRenderDrawBlendMode(target.sdl, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(target.sdl, clip);
    }
    // Reads the whole target as RGBA bytes whatever its own format, with W * 4 bytes to a row, so
    // two results can be compared byte by byte.
    std::vector<uint8_t> Pixels() const {
        std::vector<uint8_t> out(W * H * 4);
        SDL_RenderReadPixels(target.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), W * 4);
        return out;
    }
};

// Surfaces come from SDL's allocator and have to go back through SDL_FreeSurface, not delete.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// A w x h picture of gradients with partly transparent pixels, in the given format, so any
/// change in how it is sampled, mirrored or blended changes the drawn pixels.
Surface Gradient(int w, int h, Uint32 format) {
    // The pixels are written in one fixed byte order and converted at the end, so each requested
    // format holds the same picture. The intermediate surface is freed on return.
    Surface rgba(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            // At 16 x 12 the red and green ramps do not wrap: they end at 15 * 16 = 240 and 11 *
            // 21 = 231. Alpha reaches 128 + 26 * 4 = 232 at the far corner.
            p[0] = static_cast<uint8_t>(x * 16);
            p[1] = static_cast<uint8_t>(y * 21);
            p[2] = static_cast<uint8_t>((x * y * 7) % 256);
            p[3] = static_cast<uint8_t>(x == 0 ? 0 : 128 + (x + y) * 4);
        }
    }
    return Surface(SDL_ConvertSurfaceFormat(rgba.get(), format, 0));
}

/// A quad of w x h pixels (negative: mirrored) with its corner at (x, y), lower-left first.
Quad Corners(float x, float y, float w, float h) {
    // The sign of w and h does the mirroring. Corners(66, 40, -16, 12) starts at x 66 and runs
    // back to 50, so it covers x 50 to 66 and y 40 to 52 with left and right swapped.
    return {{{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}};
}

struct Case {
    const char* name;
    int pictureW, pictureH;
    Quad quad;
    Color color;
    const SDL_Rect* clip;
};

// Covers x 40 to 240 and y 30 to 150. The quad "inside the clip" spans 60 to 114 by 50 to 104; the
// one across its edge starts at (20, 20) and loses its left and top parts.
const SDL_Rect CLIP{40, 30, 200, 120};

TEST(MirrorCopies, DrawTheSamePixelsAsSdlsOwnMirroredDraw) {
    // Negative width mirrors across, negative height upside down, and both together make a half
    // turn. A quad of 16 x 12 keeps the picture's size, while other sizes also test the scaling.
    // The right and bottom edge case spans 290 to 344 by 180 to 234, past the 320 x 200 target.
    const Case cases[] = {
        {"across, own size", 16, 12, Corners(66, 40, -16, 12), Color::white(), nullptr},
        {"upside down, own size", 16, 12, Corners(50, 52, 16, -12), Color::white(), nullptr},
        {"turned half round, own size", 16, 12, Corners(66, 52, -16, -12), Color::white(), nullptr},
        {"turned half round, grown", 16, 12, Corners(120.4f, 90.6f, -53, -41), Color::white(),
         nullptr},
        {"across, stretched one way", 16, 12, Corners(120, 40, -70, 12), Color::white(), nullptr},
        {"turned half round, shrunk", 16, 12, Corners(20, 20, -9, -7), Color::white(), nullptr},
        {"a tiny label", 2, 3, Corners(30, 30, -2, -4), Color::white(), nullptr},
        {"a one-pixel label", 1, 2, Corners(31, 31, -1, -1), Color::white(), nullptr},
        {"tinted and faded", 16, 12, Corners(120, 90, -70, -33), Color{0.8f, 0.5f, 1, 0.6f},
         nullptr},
        {"over the left and top edges", 16, 12, Corners(40, 29, -60, -44), Color::white(), nullptr},
        {"over the right and bottom edges", 16, 12, Corners(344, 234, -54, -54), Color::white(),
         nullptr},
        {"inside the clip", 16, 12, Corners(114, 104, -54, -54), Color::white(), &CLIP},
        {"across the clip's edge", 16, 12, Corners(74, 74, -54, -54), Color::white(), &CLIP},
    };
    for (Uint32 targetFormat :
         {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888}) {
        SurfaceTarget surface(targetFormat);
        ASSERT_NE(surface.target.sdl, nullptr);
        for (Uint32 pictureFormat : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", " + SDL_GetPixelFormatName(pictureFormat) +
                             " into " + SDL_GetPixelFormatName(targetFormat));
                Surface picture = Gradient(c.pictureW, c.pictureH, pictureFormat);
                auto texture = MakeTexture(surface.target, picture.get());
                ASSERT_TRUE(texture);
                surface.Clear(c.clip);
                // The reference image, drawn straight from the unmirrored texture. It is read back
                // before the next clear, because both ways of drawing share this one target.
                DrawTexturedQuad(surface.target, texture->get(), c.pictureW, c.pictureH,
                                 {0, 0, float(c.pictureW), float(c.pictureH)}, c.quad, c.color);
                const std::vector<uint8_t> sdls = surface.Pixels();

                MirroredBlit blit;
                // Fills `blit`, which then serves as the key for Find and Keep and as the place
                // for Draw.
                ASSERT_TRUE(IsMirroredBlit(surface.target, c.quad, blit));
                MirrorCopies copies;
                // The cache is new for each case, so the first lookup has to miss.
                ASSERT_EQ(copies.Find(surface.target, blit), nullptr);
                // `copies` owns the returned texture; the pointer is kept just to check that later
                // lookups give the same copy.
                OwnedTexture* made =
                    copies.Keep(surface.target, texture->get(), picture.get(), blit);
                ASSERT_NE(made, nullptr);
                // The second round shows that drawing with a tint or fade leaves the kept copy fit
                // for another draw.
                for (const char* draw : {"first draw", "kept copy"}) {
                    SCOPED_TRACE(draw);
                    OwnedTexture* copy = copies.Find(surface.target, blit);
                    ASSERT_EQ(copy, made);
                    surface.Clear(c.clip);
                    MirrorCopies::Draw(surface.target, *copy, blit, c.color);
                    // Compared as a plain bool, so a failure shows the traces naming the case and
                    // not a dump of pixel bytes.
                    EXPECT_TRUE(surface.Pixels() == sdls);
                }
            }
        }
    }
}

// Skipping a mirrored draw onto no pixels is sound: SDL's own draws nothing there.
TEST(MirrorCopies, SdlsMirroredDrawOntoNoPixelsDrawsNothing) {
    SurfaceTarget surface(SDL_PIXELFORMAT_ARGB8888);
    Surface picture = Gradient(1, 4, SDL_PIXELFORMAT_ABGR8888);
    auto texture = MakeTexture(surface.target, picture.get());
    surface.Clear(nullptr);
    const std::vector<uint8_t> before = surface.Pixels();
    for (Quad q : {Corners(30.2f, 30, -0.4f, -1), Corners(30, 30, -1, -0.3f)}) {
        MirroredBlit blit;
        ASSERT_TRUE(IsMirroredBlit(surface.target, q, blit));
        // Such a quad still counts as a mirrored blit, so an empty destination has to be looked
        // for in `dst` and not in the return value.
        EXPECT_TRUE(blit.dst.w == 0 || blit.dst.h == 0);
        DrawTexturedQuad(surface.target, texture->get(), 1, 4, {0, 0, 1, 4}, q, Color::white());
    }
    EXPECT_TRUE(surface.Pixels() == before);
}

TEST(MirrorCopies, UnmirroredOrTurnedQuadsAreNotMirroredBlits) {
    SurfaceTarget surface(SDL_PIXELFORMAT_ARGB8888);
    MirroredBlit blit;
    EXPECT_FALSE(IsMirroredBlit(surface.target, Corners(10, 10, 16, 12), blit));
    // Its edges are slanted, for example from (10, 20) to (20, 25), so no flip of an upright
    // rectangle can give it.
    const Quad turned{{{10, 20}, {20, 25}, {15, 35}, {5, 30}}};
    EXPECT_FALSE(IsMirroredBlit(surface.target, turned, blit));
    // The copied target uses the same SDL renderer and differs in the flag alone. The quad is a
    // proper mirrored one, so the refusal comes from the target not being a software one.
    DrawTarget accelerated = surface.target;
    accelerated.software = false;
    EXPECT_FALSE(IsMirroredBlit(accelerated, Corners(26, 10, -16, 12), blit));
}

TEST(MirrorCopies, KeepsAFewCopiesAndRecyclesTheLeastRecentlyUsed) {
    SurfaceTarget surface(SDL_PIXELFORMAT_ARGB8888);
    Surface picture = Gradient(16, 12, SDL_PIXELFORMAT_ABGR8888);
    auto texture = MakeTexture(surface.target, picture.get());
    MirrorCopies copies;
    MirroredBlit often;
    ASSERT_TRUE(IsMirroredBlit(surface.target, Corners(50, 50, -16, -12), often));
    copies.Keep(surface.target, texture->get(), picture.get(), often);
    // Three times as many sizes as the cache may hold, so copies must be replaced. Looking up
    // `often` in each round keeps it recently used, which is why it has to survive throughout.
    for (int size = 1; size <= 3 * MirrorCopies::MAX_COPIES; ++size) {
        ASSERT_NE(copies.Find(surface.target, often), nullptr) << "after " << size << " sizes";
        MirroredBlit blit;
        // The height of 2 differs from the 12 of `often`, so even size 16 is a different blit.
        ASSERT_TRUE(IsMirroredBlit(surface.target, Corners(50, 50, -size, -2), blit));
        if (!copies.Find(surface.target, blit))
            copies.Keep(surface.target, texture->get(), picture.get(), blit);
        EXPECT_LE(copies.count(), MirrorCopies::MAX_COPIES);
    }
}

}  // namespace
