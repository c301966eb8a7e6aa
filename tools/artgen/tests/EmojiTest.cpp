// Tests of the emoji pictures: colour glyphs at the size asked for, and clear answers for
// what cannot be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Emoji.h"
#include "Text.h"

namespace {

// Share of pixels that are opaque and clearly coloured (not grey), and of opaque ones.
struct Census {
    int opaque = 0;
    int coloured = 0;
};

Census Count(const Canvas& canvas) {
    Census census;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgba p = canvas.Pixel(x, y);
            if (p.a < 0.5f) continue;
            ++census.opaque;
            const float spread =
                std::fmax(p.r, std::fmax(p.g, p.b)) - std::fmin(p.r, std::fmin(p.g, p.b));
            if (spread > 0.25f) ++census.coloured;
        }
    }
    return census;
}

}  // namespace

TEST(Emoji, TheColourFontIsFoundByItsFamily) {
    ASSERT_TRUE(EmojiFontAvailable()) << "fonts-noto-color-emoji is installed by scripts/setup";
    EXPECT_NE(EmojiFontPath().find("NotoColorEmoji"), std::string::npos);
}

TEST(Emoji, AGlyphComesOutInColourScaledIntoTheSizeAskedFor) {
    struct Case {
        const char* emoji;
        int width;
        int height;
    };
    for (const Case& c :
         {Case{"🎸", 96, 96}, Case{"🧹", 40, 40}, Case{"⛏️", 64, 32}, Case{"📐", 128, 128}}) {
        std::optional<Canvas> picture = RenderEmoji(c.emoji, c.width, c.height);
        ASSERT_TRUE(picture) << c.emoji;
        EXPECT_EQ(picture->Width(), c.width);
        EXPECT_EQ(picture->Height(), c.height);
        const Census census = Count(*picture);
        const int side = std::min(c.width, c.height);
        EXPECT_GT(census.opaque, side * side / 8) << c.emoji;
        EXPECT_GT(census.coloured, census.opaque / 4) << c.emoji;  // colour, not a grey mask
    }
}

TEST(Emoji, TheAspectIsKeptAndThePictureCentred) {
    std::optional<Canvas> wide = RenderEmoji("🎸", 200, 50);
    ASSERT_TRUE(wide);
    // A glyph about as wide as tall fills the middle and leaves the sides clear.
    EXPECT_LT(wide->Pixel(10, 25).a, 0.01f);
    EXPECT_LT(wide->Pixel(189, 25).a, 0.01f);
    EXPECT_GT(Count(*wide).opaque, 200);
}

TEST(Emoji, WhatCannotBeDrawnAnswersNone) {
    EXPECT_FALSE(RenderEmoji("", 64, 64));
    EXPECT_FALSE(RenderEmoji("🎸🎸", 64, 64));                // two pictures
    EXPECT_FALSE(RenderEmoji("👩‍🔬", 64, 64));       // a joined sequence
    EXPECT_FALSE(RenderEmoji("\xF0\x9F", 64, 64));          // cut-off UTF-8
    EXPECT_FALSE(RenderEmoji("\xF3\xA0\x80\x81", 64, 64));  // a tag, no glyph
    EXPECT_FALSE(RenderEmoji("🎸", 0, 64));
    ShutdownEmoji();
    ShutdownText();
}
