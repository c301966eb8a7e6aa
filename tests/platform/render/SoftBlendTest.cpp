// Tinted and faded blits: every handled combination of picture format, target format, blend
// mode, colour mod and alpha mod gives exactly the bytes of SDL's own blit of the same
// surfaces, over random pixels (alphas 0, 1, 254, 255 among them, and runs of transparent
// ones), rows of every width up to 17 and wider, and rectangles inside larger surfaces.
#include "platform/render/SoftBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// All formats take four bytes a pixel, which the offsets in Fill and ExpectSameAsSdl rely on. The
// first four pictures carry alpha, while the last two have an unused byte in its place.
constexpr Uint32 PICTURES[] = {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888,
                               SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888,
                               SDL_PIXELFORMAT_RGB888,   SDL_PIXELFORMAT_BGR888};
constexpr Uint32 TARGETS[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                              SDL_PIXELFORMAT_BGR888};
constexpr SDL_BlendMode MODES[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE, SDL_BLENDMODE_ADD,
                                   SDL_BLENDMODE_MOD, SDL_BLENDMODE_MUL};
// The first six leave the colour alone and vary alpha, the next two change colour alone, and the
// rest mostly mix both. Values such as 0, 1, 127, 128, 254 and 255 sit where a rounding slip is
// likeliest to show.
constexpr SDL_Color MODS[] = {
    {255, 255, 255, 255}, {255, 255, 255, 0},   {255, 255, 255, 1}, {255, 255, 255, 127},
    {255, 255, 255, 128}, {255, 255, 255, 254}, {0, 0, 0, 255},     {17, 200, 255, 255},
    {1, 254, 127, 128},   {254, 1, 0, 200},     {255, 0, 255, 254}, {128, 128, 128, 1},
    {0, 0, 0, 0},         {93, 171, 29, 77},
};

/// Random bytes, with alphas (a pixel's top or bottom byte, whatever the format calls them)
/// drawn often from 0, 1, 254 and 255, and runs of clear pixels, of opaque ones and of one
/// pixel repeated.
void Fill(SDL_Surface* s, std::mt19937& rng) {
    constexpr uint8_t EDGES[] = {0, 1, 254, 255};
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = rng();
            const Uint32 pick = rng() % 8;
            // Half of the pixels get an edge value in the top byte, where ARGB and ABGR keep
            // alpha. Half of those get it in the bottom byte too, where RGBA and BGRA keep it.
            if (pick < 4) p = (p & 0x00FFFFFFu) | Uint32{EDGES[pick]} << 24;
            if (pick < 4 && rng() % 2) p = (p & 0xFFFFFF00u) | EDGES[pick];
            // Runs are 16 pixels long and shift with the row: in row 0, pixels 0 to 15 are cleared
            // and 16 to 31 made opaque, while row 2 starts with a random run.
            if ((x / 16 + y) % 3 == 0) p = 0;  // runs of transparent pixels in every format
            if ((x / 16 + y) % 3 == 1) p |= 0xFF000000u;         // and of opaque ones, alpha on top
            constexpr Uint32 FLAT[] = {0x80, 0xFF, 0x01, 0xFE};  // and of one pixel repeated
            // Comes last and so overrides the runs above. In row 2, pixels 0 to 11 give (0 + 2) %
            // 5 == 2 and become C08040 with alpha FLAT[2], which is 0x01.
            if ((x / 12 + y) % 5 == 2) p = 0x00C08040u | FLAT[y % 4] << 24;
            std::memcpy(row + 4 * x, &p, 4);
        }
    }
}

Surface Random(int w, int h, Uint32 format, std::mt19937& rng) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    Fill(s.get(), rng);
    return s;
}

Surface Copy(SDL_Surface* s) {
    Surface c(SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, s->format->format));
    // One copy of the whole block works because both surfaces have the same width and format, and
    // so the same pitch.
    std::memcpy(c->pixels, s->pixels, static_cast<size_t>(s->pitch) * s->h);
    return c;
}

std::string Describe(Uint32 src, Uint32 dst, SDL_BlendMode mode, SDL_Color m, int w) {
    return std::string(SDL_GetPixelFormatName(src)) + " onto " + SDL_GetPixelFormatName(dst) +
           " mode " + std::to_string(mode) + " mod " + std::to_string(m.r) + "," +
           std::to_string(m.g) + "," + std::to_string(m.b) + "," + std::to_string(m.a) + " width " +
           std::to_string(w);
}

/// SDL's blit and ours of the w x 3 rectangle at (3, 1) of `picture` onto (5, 2) of copies
/// of `target`; the first differing byte is reported.
void ExpectSameAsSdl(SDL_Surface* picture, SDL_Surface* target, SDL_BlendMode mode, SDL_Color m,
                     int w) {
    // Both draws start from identical bytes, and `target` itself stays unchanged for the next
    // combination.
    Surface expected = Copy(target), got = Copy(target);
    // These settings stay on the surface between calls, so all of them are set anew each time.
    // They steer SDL's blit; ours is given the same values as arguments.
    SDL_SetSurfaceColorMod(picture, m.r, m.g, m.b);
    SDL_SetSurfaceAlphaMod(picture, m.a);
    SDL_SetSurfaceBlendMode(picture, mode);
    SDL_Rect from{3, 1, w, 3}, to{5, 2, w, 3};
    ASSERT_EQ(SDL_BlitSurface(picture, &from, expected.get(), &to), 0);
    // The raw pointers have to match the rectangles given to SDL: row 1, pixel 3 in the picture
    // and row 2, pixel 5 in the target, at 4 bytes a pixel.
    const auto* src = static_cast<const uint8_t*>(picture->pixels) + 1 * picture->pitch + 3 * 4;
    auto* dst = static_cast<uint8_t*>(got->pixels) + 2 * got->pitch + 5 * 4;
    const Uint32 srcFormat = picture->format->format, dstFormat = target->format->format;
    // Blit returns false for a combination it does not handle, so callers check Handles first.
    ASSERT_TRUE(
        SoftBlend::Blit(src, picture->pitch, srcFormat, dst, got->pitch, dstFormat, w, 3, m, mode));
    // Compares the entire surface, not just the rectangle, so a write into the margin around it is
    // caught as well.
    const size_t bytes = static_cast<size_t>(got->pitch) * got->h;
    const auto* e = static_cast<const uint8_t*>(expected->pixels);
    const auto* g = static_cast<const uint8_t*>(got->pixels);
    for (size_t i = 0; i < bytes; ++i) {
        if (e[i] != g[i]) {
            // Turns the byte offset back into a place: with a pitch of 40, byte 105 is in row 2 at
            // pixel 25 / 4 = 6. FAIL leaves this function only, so the caller has to check for
            // failure itself.
            FAIL() << Describe(srcFormat, dstFormat, mode, m, w) << ": byte " << i << " (pixel "
                   << (i % got->pitch) / 4 << ", row " << i / got->pitch << ") is " << int(g[i])
                   << ", SDL draws " << int(e[i]);
        }
    }
}

// The range takes in the largest product of two channel values, 255 * 255 = 65025.
TEST(SoftBlend, DivisionBy255IsExactOverEverySixteenBitValue) {
    for (Uint32 x = 0; x <= 65535; ++x)
        ASSERT_EQ(SoftBlend::Div255(x), x / 255) << x;
}

// Eight pixels a step (where the machine has AVX2), then four, then the last few.
class EveryWidth : public testing::TestWithParam<bool> {
protected:
    // The setting is global, and SetWideKernels returns the former value. TearDown puts that back,
    // so later tests run with the kernels they would have had.
    void SetUp() override { _was = SoftBlend::SetWideKernels(GetParam()); }
    void TearDown() override { SoftBlend::SetWideKernels(_was); }

private:
    bool _was = false;
};

TEST_P(EveryWidth, EveryHandledDrawGivesSdlsBytes) {
    // The widths reach different mixes of steps: 13 can split into 8 + 4 + 1, 31 into three
    // eights, a four and three single pixels, and 64 into eights alone.
    constexpr int WIDTHS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 31, 64};
    // The fixed seed gives the same pixels on each run, so a failure can be repeated, and the wide
    // and narrow runs are tested on the same data.
    std::mt19937 rng(29);
    for (Uint32 pictureFormat : PICTURES) {
        for (Uint32 targetFormat : TARGETS) {
            for (int w : WIDTHS) {
                // The extra columns and rows leave a margin around the rectangle: in the picture
                // it starts at (3, 1) and ends 4 pixels before the right edge and one row before
                // the bottom.
                Surface picture = Random(w + 7, 5, pictureFormat, rng);
                Surface target = Random(w + 9, 6, targetFormat, rng);
                for (SDL_BlendMode mode : MODES) {
                    for (SDL_Color m : MODS) {
                        if (!SoftBlend::Handles(pictureFormat, targetFormat, mode, m)) continue;
                        ExpectSameAsSdl(picture.get(), target.get(), mode, m, w);
                        // Stops at the first difference; otherwise one faulty kernel could report
                        // a failure for each remaining combination.
                        if (HasFatalFailure() || HasFailure()) return;
                    }
                }
            }
        }
    }
}

// Bool() runs the test with false and true, and the function names the two runs, so a report tells
// which kernels failed.
INSTANTIATE_TEST_SUITE_P(SoftBlend, EveryWidth, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "Wide" : "Narrow";
                         });

// SDL draws these through other blitters, with their own rounding: they stay with SDL.
TEST(SoftBlend, LeavesToSdlTheDrawsItsOtherBlittersTake) {
    // The pairs of rows show what tips the choice. A plain blend from ABGR is left to SDL, but
    // alpha 128 or red 200 makes it handled. From RGB888, alpha alone is not enough and a colour
    // mod is needed. An ABGR target, a 16-bit picture or an invalid mode is refused even with mods
    // that pass elsewhere.
    struct Case {
        Uint32 src, dst;
        SDL_BlendMode mode;
        SDL_Color mod;
        bool handled;
    } const cases[] = {
        {SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ARGB8888,
         SDL_BLENDMODE_BLEND,
         {255, 255, 255, 255},
         false},
        {SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ARGB8888,
         SDL_BLENDMODE_NONE,
         {255, 255, 255, 255},
         false},
        {SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ARGB8888,
         SDL_BLENDMODE_BLEND,
         {255, 255, 255, 128},
         true},
        {SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ARGB8888,
         SDL_BLENDMODE_BLEND,
         {200, 255, 255, 255},
         true},
        {SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ARGB8888,
         SDL_BLENDMODE_ADD,
         {255, 255, 255, 255},
         true},
        {SDL_PIXELFORMAT_RGB888,
         SDL_PIXELFORMAT_ARGB8888,
         SDL_BLENDMODE_BLEND,
         {255, 255, 255, 128},
         false},
        {SDL_PIXELFORMAT_RGB888,
         SDL_PIXELFORMAT_ARGB8888,
         SDL_BLENDMODE_BLEND,
         {255, 0, 255, 128},
         true},
        {SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ABGR8888,
         SDL_BLENDMODE_BLEND,
         {255, 0, 255, 128},
         false},
        {SDL_PIXELFORMAT_RGB565,
         SDL_PIXELFORMAT_ARGB8888,
         SDL_BLENDMODE_BLEND,
         {255, 0, 255, 128},
         false},
        {SDL_PIXELFORMAT_ABGR8888,
         SDL_PIXELFORMAT_ARGB8888,
         SDL_BLENDMODE_INVALID,
         {255, 0, 255, 128},
         false},
    };
    for (const Case& c : cases) {
        // The width of 0 just fills Describe's last argument; Handles does not take a width.
        EXPECT_EQ(SoftBlend::Handles(c.src, c.dst, c.mode, c.mod), c.handled)
            << Describe(c.src, c.dst, c.mode, c.mod, 0);
        // The source pixel is half transparent and unlike the target, so a blend that went ahead
        // by mistake would change `dst`.
        uint32_t src = 0x80FF00FFu, dst = 0xFF102030u;
        if (!c.handled) {
            EXPECT_FALSE(SoftBlend::Blit(&src, 4, c.src, &dst, 4, c.dst, 1, 1, c.mod, c.mode));
            EXPECT_EQ(dst, 0xFF102030u) << "a draw left to SDL is not touched";
        }
    }
}

TEST(SoftBlend, AnEmptyRectangleDrawsNothing) {
    uint32_t src = 0xFFFFFFFFu, dst = 0xFF102030u;
    const SDL_Color half{255, 255, 255, 128};
    // An empty or negative size returns true, which means there is nothing left for SDL to do,
    // whereas false would hand the draw over. Formats, mode and mod form a handled combination, so
    // the size alone is being tested.
    for (auto [w, h] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-3, 2}}) {
        EXPECT_TRUE(SoftBlend::Blit(&src, 4, SDL_PIXELFORMAT_ABGR8888, &dst, 4,
                                    SDL_PIXELFORMAT_ARGB8888, w, h, half, SDL_BLENDMODE_BLEND));
        EXPECT_EQ(dst, 0xFF102030u);
    }
}

}  // namespace
