// Draws made straight into the software renderer's target give exactly the frame SDL's own
// draws give: a table of upright copies (formats, alphas, sizes, edges, clip, viewport,
// scale, tints), sequences mixing SDL's draws with ours, and the frame's clear.
#include "platform/render/SoftTarget.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawPrimitives.h"

namespace {

// Each test runs the same calls on two software targets of equal size and demands equal bytes at
// the end. One target keeps its surface pointer, which lets our blits write the pixels; the other
// has the pointer taken away, so SDL does its draws and serves as the reference. Filling both with
// the same noise beforehand makes a pixel wrongly written, or wrongly left alone, show in the
// comparison. The last test compares no pixels: it checks that our copy and clear refuse while the
// renderer's target is a texture.
constexpr int W = 160, H = 100;

/// A target drawn by our blits and one where SDL draws everything, both starting from the
/// same pixels.
struct TwoTargets {
    explicit TwoTargets(Uint32 format) : ours(W, H, format), sdls(W, H, format) {
        // The pointer is saved before it is cleared, because afterwards sdls.target no longer
        // leads to the pixels that Fill writes and Bytes reads.
        sdlSurface = sdls.target.surface;
        sdls.target.surface = nullptr;  // SDL alone draws into this one
    }
    // The generator restarts from the seed for each surface, so both get identical words; its
    // unsigned arithmetic wraps by definition. The words go straight to the surfaces without
    // passing through a renderer, and all four bytes are set, also in formats without alpha.
    void Fill(uint32_t seed) {
        for (SDL_Surface* s : {ours.target.surface, sdlSurface}) {
            uint32_t state = seed;
            for (int y = 0; y < H; ++y) {
                auto* row =
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < W; ++x) {
                    state = state * 1664525u + 1013904223u;
                    row[x] = state;
                }
            }
        }
    }
    // Copies W * 4 = 640 bytes of each row, 64000 in all, and leaves out padding that the pitch
    // may add. It reads memory and flushes no renderer, so queued draws must have been carried out
    // before the call.
    static std::vector<uint8_t> Bytes(SDL_Surface* s) {
        std::vector<uint8_t> out;
        for (int y = 0; y < H; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + W * 4);
        }
        return out;
    }
    // The comparison includes the fourth byte of formats without alpha, so our blits must leave
    // the same value there as SDL does.
    bool Same() const { return Bytes(ours.target.surface) == Bytes(sdlSurface); }
    /// Both renderers' state set alike.
    template <typename F>
    void Both(F f) {
        // The callback runs to its end on our target before it starts on SDL's. It must create its
        // textures itself, from the target it is given, because an SDL texture belongs to one
        // renderer.
        f(ours.target);
        f(sdls.target);
    }

    OffscreenTarget ours, sdls;
    SDL_Surface* sdlSurface = nullptr;
};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// A picture of random colours whose alphas run through 0, 1, 127, 128, 254, 255 and random.
Surface Picture(int w, int h, Uint32 format, uint32_t seed, bool opaque = false) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
    const uint32_t alphas[] = {0, 1, 127, 128, 254, 255};
    uint32_t state = seed;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            state = state * 1103515245u + 12345u;
            // The low bits of such a generator repeat after short periods; folding the high bits
            // into them gives less regular colours.
            uint32_t v = state ^ (state >> 15);
            const uint32_t pick = (state >> 24) % 9;  // runs of one alpha next to mixes
            // Picks 0 to 5 take an alpha from the table and 6 to 8 keep the random one. The table
            // shifts by one entry every five columns: pick 2 at x = 12 gives index (2 + 2) % 6 =
            // 4, alpha 254.
            if (pick < 6) v = (v & 0xffffffu) | (alphas[(pick + x / 5) % 6] << 24);
            // Comes last so that it overrides the alpha chosen above. An opaque picture hides what
            // is below it even when it is blended.
            if (opaque) v |= 0xff000000u;
            row[x] = v;
        }
    }
    return s;
}

// Corners run lower left, lower right, upper right, upper left, with y growing downwards:
// Upright(20, 15, 40, 30) gives (20, 45), (60, 45), (60, 15), (20, 15). The order carries the
// orientation, since starting at the lower right mirrors the picture.
Quad Upright(float x, float y, float w, float h) {
    return {{{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}};
}

// The table fills these fields by position, so a new field belongs at the end with a default. A
// null clip or viewport means none is set.
struct Case {
    const char* name;
    int w, h;         // picture
    float x, y;       // where its top left goes
    float drawW = 0;  // 0: its own size
    Color color = Color::white();
    const SDL_Rect* clip = nullptr;
    const SDL_Rect* viewport = nullptr;
    float scale = 1;
};

// Covers columns 30 to 99 and rows 20 to 69. SDL measures the clip from the viewport's corner, so
// together with VIEWPORT it starts at (42, 29) on the target.
const SDL_Rect CLIP{30, 20, 70, 50};
const SDL_Rect VIEWPORT{12, 9, 120, 80};

// Each of the 17 cases runs for every pairing of target format, picture format and blend mode. The
// positions are chosen to be cut: in the viewport case a 64x33 picture at (100, 60) meets a 120x80
// area, which leaves 20x20 pixels.
TEST(SoftTarget, UprightCopiesGiveSdlsFrame) {
    const Case cases[] = {
        {"one pixel", 1, 1, 40, 30},
        {"odd sizes", 7, 5, 41, 33},
        {"wide", 61, 9, 10, 70},
        {"large", 64, 33, 50, 20},
        {"over the left and top edges", 17, 9, -6, -4},
        {"over the right and bottom edges", 17, 9, 150, 95},
        {"off the target", 17, 9, 170, 40},
        {"at fractional corners", 17, 9, 20.7f, 11.4f},
        {"inside the clip", 17, 9, 40, 30, 0, Color::white(), &CLIP},
        {"across the clip's edge", 64, 33, 10, 5, 0, Color::white(), &CLIP},
        {"outside the clip", 17, 9, 0, 0, 0, Color::white(), &CLIP},
        {"in a viewport", 64, 33, 100, 60, 0, Color::white(), nullptr, &VIEWPORT},
        {"in a viewport and clip", 64, 33, 10, 5, 0, Color::white(), &CLIP, &VIEWPORT},
        {"scaled renderer", 17, 9, 20, 10, 0, Color::white(), nullptr, nullptr, 2},
        {"stretched", 17, 9, 20, 10, 30},
        {"tinted", 17, 9, 20, 10, 0, Color{0.5f, 0.8f, 1, 1}},
        {"faded", 17, 9, 20, 10, 0, Color{1, 1, 1, 0.5f}},
    };
    for (Uint32 targetFormat : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                                SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888}) {
        TwoTargets two(targetFormat);
        ASSERT_NE(two.ours.target.sdl, nullptr);
        // The casts give the list a single element type. Adding the target's own format brings in
        // pictures without alpha for RGB888 and BGR888; for the other two targets it repeats a
        // format already listed.
        for (Uint32 pictureFormat :
             {Uint32{SDL_PIXELFORMAT_ABGR8888}, Uint32{SDL_PIXELFORMAT_ARGB8888}, targetFormat}) {
            for (SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
                for (const Case& c : cases) {
                    SCOPED_TRACE(std::string(c.name) + ", " +
                                 SDL_GetPixelFormatName(pictureFormat) + " onto " +
                                 SDL_GetPixelFormatName(targetFormat) +
                                 (blend == SDL_BLENDMODE_NONE ? ", copied" : ", blended"));
                    Surface picture = Picture(c.w, c.h, pictureFormat, 5 + c.w);
                    // The noise is renewed for each case, so neither an earlier case's pixels nor
                    // an earlier mismatch carries over.
                    two.Fill(77 + c.h);
                    two.Both([&](const DrawTarget& t) {
                        SDL_RenderSetViewport(t.sdl, c.viewport);
                        SDL_RenderSetClipRect(t.sdl, c.clip);
                        // At scale 2 the 17x9 picture at (20, 10) covers 34x18 pixels from (40,
                        // 20), so it is no longer a one-to-one copy although its quad has the
                        // picture's size.
                        SDL_RenderSetScale(t.sdl, c.scale, c.scale);
                        auto texture = MakeTexture(t, picture.get());
                        // A failure here returns from the callback only. It is recorded, and the
                        // loops go on.
                        ASSERT_TRUE(texture);
                        SDL_SetTextureBlendMode(texture->get(), blend);
                        const float dw = c.drawW ? c.drawW : static_cast<float>(c.w);
                        DrawTexturedQuad(t, texture->get(), c.w, c.h,
                                         {0, 0, float(c.w), float(c.h)},
                                         Upright(c.x, c.y, dw, static_cast<float>(c.h)), c.color);
                        // Both renderers serve all cases of a target format and keep their state,
                        // so it is put back after each draw.
                        SDL_RenderSetScale(t.sdl, 1, 1);
                        SDL_RenderSetClipRect(t.sdl, nullptr);
                        SDL_RenderSetViewport(t.sdl, nullptr);
                    });
                    EXPECT_TRUE(two.Same());
                }
            }
        }
    }
}

/// Draws a sequence in which SDL's draws (a blended fill, a turned quad, a mirrored copy)
/// alternate with ours, overlapping, so each must land in order.
void MixedSequence(const DrawTarget& t, SDL_Surface* sprite, SDL_Surface* label) {
    auto a = MakeTexture(t, sprite);
    auto b = MakeTexture(t, label);
    ASSERT_TRUE(a && b);
    DrawColoredQuad(t, Upright(10, 10, 90, 50), Color{0.2f, 0.6f, 0.9f, 0.5f});
    DrawTexturedQuad(t, a->get(), 40, 30, {0, 0, 40, 30}, Upright(20, 15, 40, 30), Color::white());
    // No side lies along an axis, so this label cannot be drawn as a rectangle copy. The upright
    // label that follows overlaps it and must land on top.
    const Quad turned{{{30, 70}, {80, 50}, {100, 90}, {50, 99}}};
    DrawTexturedQuad(t, b->get(), 33, 11, {0, 0, 33, 11}, turned, Color::white());
    DrawTexturedQuad(t, b->get(), 33, 11, {0, 0, 33, 11}, Upright(45, 60, 33, 11), Color::white());
    // The right-hand corners come first, so the picture's left edge lands at x = 120. The size
    // stays 40x30, which leaves the mirroring as the only difference from a plain copy.
    const Quad mirrored{{{120, 60}, {80, 60}, {80, 30}, {120, 30}}};
    DrawTexturedQuad(t, a->get(), 40, 30, {0, 0, 40, 30}, mirrored, Color::white());
    DrawTexturedQuad(t, a->get(), 40, 30, {0, 0, 40, 30}, Upright(95, 40, 40, 30), Color::white());
    // Blended over the whole target at a quarter strength, this fill lets everything below show
    // through, so an earlier draw landing out of order still changes the result.
    DrawColoredQuad(t, Upright(0, 0, 160, 100), Color{1, 0.5f, 0, 0.25f});
}

TEST(SoftTarget, SdlsDrawsAndOursLandInOrder) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        TwoTargets two(format);
        Surface sprite = Picture(40, 30, SDL_PIXELFORMAT_ABGR8888, 3);
        Surface label = Picture(33, 11, SDL_PIXELFORMAT_ARGB8888, 4);
        two.Fill(11);
        two.Both([&](const DrawTarget& t) { MixedSequence(t, sprite.get(), label.get()); });
        EXPECT_TRUE(two.Same());
    }
}

/// What follows the frame's clear.
enum class After { Nothing, SpriteOnly, CoveringCopy, PartialCopy, SdlFill, CoveringBlend };

TEST(SoftTarget, TheClearWaitsForTheFirstDrawAndIsSkippedUnderABackground) {
    const After afters[] = {After::Nothing,     After::SpriteOnly, After::CoveringCopy,
                            After::PartialCopy, After::SdlFill,    After::CoveringBlend};
    for (After after : afters) {
        // The trace prints the enum's position counted from 0, so 3 stands for PartialCopy.
        SCOPED_TRACE(static_cast<int>(after));
        TwoTargets two(SDL_PIXELFORMAT_ARGB8888);
        two.Fill(5);
        Surface background = Picture(W, H, SDL_PIXELFORMAT_ARGB8888, 8, true);
        Surface sprite = Picture(40, 30, SDL_PIXELFORMAT_ABGR8888, 9);
        const SDL_Color grey{90, 100, 110, 255};
        two.Both([&](const DrawTarget& t) {
            // False means the clear was not taken, and SDL then clears with the same colour. The
            // noise from Fill would show wherever a clear got lost.
            if (!SoftClear(t, grey)) {
                SDL_SetRenderDrawColor(t.sdl, grey.r, grey.g, grey.b, grey.a);
                SDL_RenderClear(t.sdl);
            }
            auto bg = MakeTexture(t, background.get());
            auto sp = MakeTexture(t, sprite.get());
            const Quad full = Upright(0, 0, W, H);
            if (after == After::CoveringCopy || after == After::CoveringBlend) {
                SDL_SetTextureBlendMode(bg->get(), after == After::CoveringCopy
                                                       ? SDL_BLENDMODE_NONE
                                                       : SDL_BLENDMODE_BLEND);
                DrawTexturedQuad(t, bg->get(), W, H, {0, 0, W, H}, full, Color::white());
            }
            if (after == After::PartialCopy) {
                SDL_SetTextureBlendMode(bg->get(), SDL_BLENDMODE_NONE);
                // Shifted right by one, the background leaves column 0 bare. That column must come
                // out grey, so the clear may not be dropped for a copy that almost covers the
                // target.
                DrawTexturedQuad(t, bg->get(), W, H, {0, 0, W, H}, Upright(1, 0, W, H),
                                 Color::white());
            }
            if (after == After::SdlFill)
                DrawColoredQuad(t, Upright(5, 5, 30, 30), Color{0, 1, 0, 0.5f});
            // After a background or a fill this is the second draw, so a clear carried out this
            // late would wipe the first.
            if (after != After::Nothing)
                DrawTexturedQuad(t, sp->get(), 40, 30, {0, 0, 40, 30}, Upright(60, 50, 40, 30),
                                 Color::white());
            // With After::Nothing no draw follows the clear, so one still held back has to reach
            // the surface by this call for the bytes to match.
            SoftBeforeSdl(t);  // the end of the frame
        });
        EXPECT_TRUE(two.Same());
    }
}

// While the renderer draws into a texture of its own, that texture is its target: our blits
// and clear leave those draws to SDL.
TEST(SoftTarget, DrawsIntoARenderTextureAreLeftToSdl) {
    OffscreenTarget target(W, H);
    SDL_Texture* canvas = SDL_CreateTexture(target.target.sdl, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, 40, 30);
    ASSERT_NE(canvas, nullptr);
    Surface sprite = Picture(17, 9, SDL_PIXELFORMAT_ABGR8888, 2);
    auto texture = MakeTexture(target.target, sprite.get());
    ASSERT_TRUE(texture);
    const SDL_Rect src{0, 0, 17, 9};
    const SDL_FRect dst{3, 4, 17, 9};
    // The same copy succeeds while the surface is the target, so the refusal below comes from the
    // change of target and not from the picture or its position.
    EXPECT_TRUE(SoftCopy(target.target, texture->get(), src, dst, {255, 255, 255, 255}));
    ASSERT_EQ(SDL_SetRenderTarget(target.target.sdl, canvas), 0);
    EXPECT_FALSE(SoftCopy(target.target, texture->get(), src, dst, {255, 255, 255, 255}));
    EXPECT_FALSE(SoftClear(target.target, {1, 2, 3, 255}));
    // The renderer goes back to its own surface before the canvas, a raw pointer freed by hand, is
    // destroyed.
    SDL_SetRenderTarget(target.target.sdl, nullptr);
    SDL_DestroyTexture(canvas);
}

}  // namespace
