// Copies of pictures on the software renderer: a draw through a copy gives exactly the pixels
// of SDL's own stretched, blended draw, copies are reused per size, and a changed picture is
// redrawn.
#include "platform/render/SpriteTextures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Sprite.h"

namespace {

/// A 320x200 software target that can be cleared and read back.
class SurfaceTarget : public OffscreenTarget {
public:
    explicit SurfaceTarget(Uint32 format = SDL_PIXELFORMAT_ARGB8888)
        : OffscreenTarget(320, 200, format) {}

    /// A grey background, so blending shows.
    void Clear() {
        SDL_RenderSetClipRect(target.sdl, nullptr);
        SDL_SetRenderDrawBlendMode(target.sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target.sdl, 90, 100, 110, 255);
        SDL_RenderClear(target.sdl);
        SDL_SetRenderDrawBlendMode(target.sdl, SDL_BLENDMODE_BLEND);
    }
    std::vector<uint8_t> Pixels() const {
        std::vector<uint8_t> out(320 * 200 * 4);
        SDL_RenderReadPixels(target.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), 320 * 4);
        return out;
    }
};

/// A 16x12 picture of gradients and (unless opaque) partly transparent pixels, so any change
/// in how it is sampled or blended changes the drawn pixels.
std::shared_ptr<Sprite> Gradient(int shift = 0, bool opaque = false) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 16;
    sprite->height = 12;
    auto pixels = std::make_shared<std::vector<uint8_t>>(16 * 12 * 4);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = pixels->data() + (y * 16 + x) * 4;
            p[0] = static_cast<uint8_t>(x * 16 + shift);
            p[1] = static_cast<uint8_t>(y * 21);
            p[2] = static_cast<uint8_t>((x * y * 7 + shift) % 256);
            p[3] = opaque ? 255 : static_cast<uint8_t>(x == 0 || y == 0 ? 0 : 128 + (x + y) * 4);
        }
    }
    sprite->SetPixels(pixels);
    return sprite;
}

/// An upright quad of w x h pixels with its top left at (x, y), corners lower-left first.
Quad Upright(float x, float y, float w, float h) {
    return {{{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}};
}

/// SDL stretching the whole picture itself, as every draw did before scaled copies.
void DrawStretched(const DrawTarget& target, const Sprite& sprite, const Quad& quad, Color color) {
    DrawTexturedQuad(target, SpriteTexture(target, sprite), sprite.width, sprite.height,
                     {0, 0, static_cast<float>(sprite.width), static_cast<float>(sprite.height)},
                     quad, color);
}

struct Case {
    const char* name;
    Quad quad;
    Color color;
    const SDL_Rect* clip;
    bool opaque = false;
};

const SDL_Rect CLIP{40, 30, 200, 120};

TEST(ScaledCopies, DrawTheSamePixelsAsSdlsOwnStretch) {
    const Case cases[] = {
        {"inside", Upright(50.4f, 40.6f, 53, 41), Color::white(), nullptr},
        {"tinted and faded", Upright(50, 40, 70, 33), Color{0.8f, 0.5f, 1.0f, 0.6f}, nullptr},
        {"shrunk", Upright(10, 10, 9, 7), Color::white(), nullptr},
        {"over the left and top edges", Upright(-20, -15, 60, 44), Color::white(), nullptr},
        {"over the right and bottom edges", Upright(290, 180, 54, 54), Color::white(), nullptr},
        {"inside the clip", Upright(60, 50, 54, 54), Color::white(), &CLIP},
        {"across the clip's edge", Upright(20, 20, 54, 54), Color::white(), &CLIP},
        {"across the clip and the target's edge", Upright(-10, 20, 70, 54), Color::white(), &CLIP},
        {"mirrored", Upright(170, 50, -54, 54), Color::white(), nullptr},
        {"mirrored at its own size, tinted", Upright(170, 50, -16, 12), Color{0.8f, 0.5f, 1, 0.6f},
         nullptr},
        {"turned half round, over an edge", Upright(20, 20, -54, -44), Color::white(), nullptr},
        {"upside down across the clip's edge", Upright(20, 74, 54, -54), Color::white(), &CLIP},
        {"opaque, mirrored", Upright(170, 50, -54, 54), Color::white(), nullptr, true},
        {"opaque at its own size", Upright(50, 40, 16, 12), Color::white(), nullptr, true},
        {"opaque, scaled", Upright(50, 40, 54, 54), Color::white(), nullptr, true},
        {"opaque, over an edge", Upright(300, 190, 54, 54), Color::white(), nullptr, true},
        {"opaque, tinted", Upright(50, 40, 54, 54), Color{1, 0.5f, 1, 1}, nullptr, true},
        {"opaque, faded", Upright(50, 40, 54, 54), Color{1, 1, 1, 0.5f}, nullptr, true},
    };
    // The window's surface may be any of these; sprite textures are ABGR8888.
    for (Uint32 format :
         {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888}) {
        SurfaceTarget surface(format);
        ASSERT_NE(surface.target.sdl, nullptr);
        ASSERT_TRUE(IsSoftwareRenderer(surface.target.sdl));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " into " + SDL_GetPixelFormatName(format));
            auto sprite = Gradient(0, c.opaque);
            surface.Clear();
            SDL_RenderSetClipRect(surface.target.sdl, c.clip);
            DrawStretched(surface.target, *sprite, c.quad, c.color);
            const std::vector<uint8_t> stretched = surface.Pixels();
            surface.Clear();
            SDL_RenderSetClipRect(surface.target.sdl, c.clip);
            DrawSpriteQuad(surface.target, *sprite, c.quad, c.color);
            EXPECT_TRUE(surface.Pixels() == stretched);
        }
    }
}

// The pieces of a sliced panel: each drawn through a copy of its own gives SDL's pixels for
// that source rectangle.
TEST(ScaledCopies, PiecesOfAPictureDrawTheSamePixelsAsSdlsOwnStretch) {
    struct PieceCase {
        const char* name;
        SourceRect source;
        Quad quad;
        Color color;
        const SDL_Rect* clip;
        bool opaque = false;
    };
    const PieceCase cases[] = {
        {"a corner at its own size", {0, 0, 4, 3}, Upright(50, 40, 4, 3), Color::white(), nullptr},
        {"an edge stretched across", {4, 0, 8, 3}, Upright(54, 40, 61, 3), Color::white(), nullptr},
        {"the centre stretched both ways",
         {4, 3, 8, 6},
         Upright(54.5f, 43.2f, 61, 40),
         Color::white(),
         nullptr},
        {"a piece shrunk", {4, 3, 8, 6}, Upright(10, 10, 5, 3), Color::white(), nullptr},
        {"tinted and faded",
         {4, 3, 8, 6},
         Upright(54, 43, 61, 40),
         Color{0.8f, 0.5f, 1, 0.6f},
         nullptr},
        {"over the target's edge",
         {12, 3, 4, 6},
         Upright(300, 20, 40, 30),
         Color::white(),
         nullptr},
        {"inside the clip", {4, 3, 8, 6}, Upright(60, 50, 54, 54), Color::white(), &CLIP},
        {"across the clip's edge", {4, 3, 8, 6}, Upright(20, 20, 54, 54), Color::white(), &CLIP},
        {"opaque, stretched", {4, 3, 8, 6}, Upright(54, 43, 61, 40), Color::white(), nullptr, true},
        {"opaque, tinted",
         {4, 3, 8, 6},
         Upright(54, 43, 61, 40),
         Color{1, 0.5f, 1, 1},
         nullptr,
         true},
        {"from fractions of pixels",
         {4.5f, 3, 7.25f, 6},
         Upright(54, 43, 61, 40),
         Color::white(),
         nullptr},
    };
    for (Uint32 format :
         {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888}) {
        SurfaceTarget surface(format);
        ASSERT_NE(surface.target.sdl, nullptr);
        for (const PieceCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " into " + SDL_GetPixelFormatName(format));
            auto sprite = Gradient(0, c.opaque);
            surface.Clear();
            SDL_RenderSetClipRect(surface.target.sdl, c.clip);
            DrawTexturedQuad(surface.target, SpriteTexture(surface.target, *sprite), sprite->width,
                             sprite->height, c.source, c.quad, c.color);
            const std::vector<uint8_t> stretched = surface.Pixels();
            for (int draw = 0; draw < 2; ++draw) {  // the second draw reuses the copy
                surface.Clear();
                SDL_RenderSetClipRect(surface.target.sdl, c.clip);
                DrawSpritePiece(surface.target, *sprite, c.source, c.quad, c.color);
                EXPECT_TRUE(surface.Pixels() == stretched) << "draw " << draw;
            }
        }
    }
}

TEST(ScaledCopies, APictureKeepsABoundedNumberOfPieceCopies) {
    SurfaceTarget surface;
    auto sprite = Gradient();
    for (int width = 20; width < 220; ++width)
        DrawSpritePiece(surface.target, *sprite, {4, 3, 8, 6}, Upright(10, 10, width, 30),
                        Color::white());
    const int kept = SpriteCopyCount(*sprite);
    EXPECT_GT(kept, 0);
    EXPECT_LE(kept, 96) << "piece copies are recycled, not piled up";
    DrawSpritePiece(surface.target, *sprite, {4, 3, 8, 6}, Upright(10, 10, 219, 30),
                    Color::white());
    EXPECT_EQ(SpriteCopyCount(*sprite), kept) << "the last size drawn is kept";

    // Big pieces are bounded by their pixels (4 MB of them), not only by their number.
    auto panel = Gradient();
    for (int width = 400; width < 440; ++width)
        DrawSpritePiece(surface.target, *panel, {4, 3, 8, 6}, Upright(0, 0, width, 300),
                        Color::white());
    EXPECT_GE(SpriteCopyCount(*panel), 7);
    EXPECT_LE(SpriteCopyCount(*panel), 8);
}

TEST(ScaledCopies, OneCopyServesAnOpaquePicturesUntintedAndFadedDraws) {
    // In the texture's own format the copy an untinted draw copies pixels from is the one a
    // faded draw must blend.
    SurfaceTarget surface(SDL_PIXELFORMAT_ABGR8888);
    auto sprite = Gradient(0, true);
    const Quad quad = Upright(50, 40, 54, 54);
    for (Color color : {Color::white(), Color{1, 1, 1, 0.5f}, Color::white()}) {
        surface.Clear();
        DrawStretched(surface.target, *sprite, quad, color);
        const std::vector<uint8_t> stretched = surface.Pixels();
        surface.Clear();
        DrawSpriteQuad(surface.target, *sprite, quad, color);
        EXPECT_TRUE(surface.Pixels() == stretched) << "alpha " << color.a;
    }
    EXPECT_EQ(SpriteCopyCount(*sprite), 1);
}

TEST(ScaledCopies, AreMadeOncePerSizeAndOnlyForStretchedDraws) {
    SurfaceTarget surface;
    auto sprite = Gradient();
    DrawSpriteQuad(surface.target, *sprite, Upright(10, 10, 16, 12), Color::white());
    EXPECT_EQ(SpriteCopyCount(*sprite), 0) << "drawn at its own size";
    for (int i = 0; i < 3; ++i) {
        DrawSpriteQuad(surface.target, *sprite, Upright(10.0f + i * 54, 10, 54, 54),
                       Color::white());
    }
    EXPECT_EQ(SpriteCopyCount(*sprite), 1) << "one size drawn three times";

    // A figure breathing through a score of sizes keeps them all, drawn again and again.
    for (int round = 0; round < 3; ++round) {
        for (int size = 20; size < 44; ++size) {
            DrawSpriteQuad(surface.target, *sprite, Upright(10, 10, size, size), Color::white());
        }
    }
    EXPECT_EQ(SpriteCopyCount(*sprite), 25);
    // A zooming camera: once the 32 kept are taken, each new size replaces the least
    // recently used one.
    for (int size = 44; size < 100; ++size) {
        DrawSpriteQuad(surface.target, *sprite, Upright(10, 10, size, size), Color::white());
    }
    EXPECT_EQ(SpriteCopyCount(*sprite), 32);
    // Bigger ones are bounded by their pixels too (4 MB of them: about 19 of these).
    auto figure = Gradient();
    for (int size = 300; size < 340; ++size) {
        DrawSpriteQuad(surface.target, *figure, Upright(0, 0, size, size / 2), Color::white());
    }
    EXPECT_GE(SpriteCopyCount(*figure), 16);
    EXPECT_LE(SpriteCopyCount(*figure), 23);

    // A background resized with the window keeps two large copies, beside the small ones.
    auto background = Gradient();
    for (int size = 600; size < 605; ++size) {
        DrawSpriteQuad(surface.target, *background, Upright(0, 0, size, size), Color::white());
    }
    EXPECT_EQ(SpriteCopyCount(*background), 2);
    for (int size = 20; size < 23; ++size) {
        DrawSpriteQuad(surface.target, *background, Upright(10, 10, size, size), Color::white());
    }
    EXPECT_EQ(SpriteCopyCount(*background), 5);

    auto other = Gradient();
    surface.target.software = false;
    DrawSpriteQuad(surface.target, *other, Upright(10, 10, 54, 54), Color::white());
    EXPECT_EQ(SpriteCopyCount(*other), 0) << "other renderers stretch on their own";
}

TEST(ScaledCopies, FollowAPictureThatChangesAndSurviveAZoom) {
    SurfaceTarget surface;
    auto sprite = Gradient();
    const Quad quad = Upright(30, 30, 54, 54);
    DrawSpriteQuad(surface.target, *sprite, quad, Color::white());
    for (int size = 20; size < 40; ++size) {
        DrawSpriteQuad(surface.target, *sprite, Upright(10, 10, size, size), Color::white());
    }
    sprite->SetPixels(Gradient(100)->Pixels());

    // The copy is drawn first: drawing the original would remake the cache on its own.
    surface.Clear();
    DrawSpriteQuad(surface.target, *sprite, quad, Color::white());
    const std::vector<uint8_t> copied = surface.Pixels();
    surface.Clear();
    DrawStretched(surface.target, *sprite, quad, Color::white());
    EXPECT_TRUE(surface.Pixels() == copied);
}

}  // namespace
