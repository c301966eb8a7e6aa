// Real text metrics from the Chinese UI font, headless.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/render/Fonts.h"
#include "platform/render/TextCache.h"
#include "platform/render/TtfTextMeasurer.h"

namespace {

// Fonts stay open for the whole run, as in the program; closing them at the end keeps the
// leak checker's report to real leaks.
class FontsEnvironment : public ::testing::Environment {
public:
    // googletest calls this after the last test of the program, so the raw TTF_Font pointers that
    // tests take from Fonts::Get are out of use by the time the fonts close.
    void TearDown() override { Fonts::Shutdown(); }
};
// The initialiser is what matters here: it registers the environment before main runs the tests.
// googletest takes ownership of the object, so nothing deletes it, and the pointer itself is not
// read.
[[maybe_unused]] ::testing::Environment* const s_fonts =
    ::testing::AddGlobalTestEnvironment(new FontsEnvironment);

TEST(TextMeasure, FontconfigFindsAChineseCapableFont) {
    ASSERT_TRUE(Fonts::Init());
    EXPECT_FALSE(Fonts::fontFile().empty());
    EXPECT_NE(Fonts::Get(32), nullptr);
}

TEST(TextMeasure, ChineseTextHasRealWidthThatGrowsWithItsCharacters) {
    TtfTextMeasurer m;
    const TextMetrics two = m.Measure("你好", {32, false}, 0);
    const TextMetrics four = m.Measure("你好世界", {32, false}, 0);
    EXPECT_GT(two.width, 40);  // two full-width glyphs at 32 px
    // The leeway is far smaller than a glyph: with two.width over 40, a glyph takes more than 20
    // px, so a lost or doubled character would miss by much more than 4.
    EXPECT_NEAR(four.width, 2 * two.width, 4);
    EXPECT_EQ(two.lineCount, 1);
    EXPECT_GT(two.lineHeight, 30);
    EXPECT_FLOAT_EQ(two.height, two.lineHeight);
}

TEST(TextMeasure, SizeScalesTheMetricsLinearly) {
    TtfTextMeasurer m;
    const TextMetrics small = m.Measure("金币不足", {24, false}, 0);
    const TextMetrics large = m.Measure("金币不足", {48, false}, 0);
    // Glyph sizes round to the pixel grid, so doubling the size does not double the width exactly.
    // The leeway is a share of the width: at 192 px it would be about 15 px.
    EXPECT_NEAR(large.width, 2 * small.width, 0.08f * large.width);
}

TEST(TextMeasure, WrappingChineseWithoutSpacesBreaksBetweenCharacters) {
    TtfTextMeasurer m;
    const TextMetrics line = m.Measure("一二三四五六七八九十", {32, false}, 0);
    // Ten equal characters at 55% of their full width leave room for five and a half, so five go
    // on each of two lines. A limit of exactly half could lose the fifth character to rounding and
    // give three lines.
    const TextMetrics wrapped = m.Measure("一二三四五六七八九十", {32, false}, line.width * 0.55f);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.width, line.width * 0.55f);
    EXPECT_FLOAT_EQ(wrapped.height, 2 * wrapped.lineHeight);
}

TEST(TextMeasure, LatinTextWrapsAtSpacesAndNewlinesAlwaysBreak) {
    TTF_Font* font = Fonts::Get(32);
    ASSERT_NE(font, nullptr);
    const std::vector<std::string> lines = Fonts::WrapLines(font, "alpha beta gamma", 150);
    ASSERT_GE(lines.size(), 2u);
    // Searching backwards from position 0 can match only at the start of the string, so this
    // checks that the first line begins with the word.
    EXPECT_EQ(lines[0].rfind("alpha", 0), 0u);
    EXPECT_EQ(lines[0].find("gam"), std::string::npos);  // no word is cut while a space is near
    EXPECT_EQ(Fonts::WrapLines(font, "上\n下", 0), (std::vector<std::string>{"上", "下"}));
    // Measuring empty text reports no line at all, whereas WrapLines returns one empty line for
    // it, as the kept-storage cases below expect.
    EXPECT_EQ(TtfTextMeasurer().Measure("", {32, false}, 0).lineCount, 0);
}

}  // namespace

// ------------------------------------------------------------ Characters the font lacks

struct DrawableCase {
    const char* text;
    const char* drawn;
    const char* why;
};

class TextTheFontLacks : public ::testing::TestWithParam<DrawableCase> {};

TEST_P(TextTheFontLacks, ShowsAsAQuestionMarkNotAsAnEmptyBox) {
    TTF_Font* font = Fonts::Get(32);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Fonts::Drawable(font, GetParam().text), GetParam().drawn) << GetParam().why;
}

// A four-byte emoji gives one question mark, but two stray bytes give two. When adding a case,
// mind that a hex escape swallows hex digits that follow it: the "z" after "\x80" ends the escape,
// while a "b" there would join it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextTheFontLacks,
    ::testing::Values(DrawableCase{"著作权人：小岛 Games", "著作权人：小岛 Games", "all drawable"},
                      DrawableCase{"a\xF0\x9F\x98\x80z", "a?z", "an emoji"},
                      DrawableCase{"\xF4\x8F\xBF\xBD!", "?!", "an unassigned character"},
                      DrawableCase{"a\xFF\xFEz", "a??z", "bytes that are not UTF-8"},
                      DrawableCase{"\xE5\x85", "?", "a character cut short"},
                      DrawableCase{"上\n下\tx", "上\n下\tx", "line breaks and tabs stay"},
                      // Characters that draw nothing even in a font that has them: without a
                      // glyph they go, rather than show as "?" beside what they modify.
                      DrawableCase{"a\xEF\xB8\x8F!", "a!", "an emoji presentation selector"},
                      DrawableCase{"葛\xF3\xA0\x84\x80氏", "葛氏",
                                   "an ideographic variation selector"},
                      DrawableCase{"\xE2\x81\xA0x\xE2\x81\xA4", "x", "word joiner, invisible plus"},
                      DrawableCase{"", "", "empty"}));

TEST(TextMeasure, AMissingCharacterTakesTheRoomOfWhatIsDrawnInstead) {
    TtfTextMeasurer m;
    // The measurer has to make the same replacement as drawing does: the four bytes of the emoji
    // count as one "?", or layout would reserve a different width from the one drawn.
    const TextMetrics lacking = m.Measure("金币\xF0\x9F\x98\x80", {32, false}, 0);
    const TextMetrics drawn = m.Measure("金币?", {32, false}, 0);
    EXPECT_FLOAT_EQ(lacking.width, drawn.width);
}

// ------------------------------------------------------------ Kept storage

TEST(TextMeasure, KeptLinesAndDrawableTextHoldOnlyTheLatestText) {
    // Filled again and again, as drawing and measuring do: nothing of a longer text before
    // may stay behind.
    struct Case {
        const char* text;
        const char* drawn;
        std::vector<std::string> lines;
    };
    // The order is part of the test: three long lines come first, then one short line, then empty
    // text, so leftovers from a longer case would show in a shorter one.
    const Case cases[] = {
        {"第一行写得很长很长很长\n第二行\n第三行",
         "第一行写得很长很长很长\n第二行\n第三行",
         {"第一行写得很长很长很长", "第二行", "第三行"}},
        {"短", "短", {"短"}},
        {"", "", {""}},
        {"a\xF0\x9F\x98\x80z\nb", "a?z\nb", {"a?z", "b"}},
        {"上\n下", "上\n下", {"上", "下"}},
    };
    TTF_Font* font = Fonts::Get(32);
    ASSERT_NE(font, nullptr);
    // Both outputs live outside the loop so that every case refills the same storage. Declared
    // inside it, they would start empty and the test would prove nothing.
    std::string drawable;
    std::vector<std::string> lines;
    for (const Case& c : cases) {
        Fonts::Drawable(font, c.text, drawable);
        EXPECT_EQ(drawable, c.drawn);
        Fonts::WrapLines(font, drawable, 0, lines);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y) {
        // Rows are compared one at a time because the pitch, counted in bytes, may be larger than
        // the visible row, and the padding after it may differ between equal pictures.
        const auto* rowA = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        // Four bytes per pixel are assumed, so both surfaces must be in a 32-bit format; the check
        // above only makes sure that their formats agree.
        if (std::memcmp(rowA, rowB, static_cast<size_t>(a->w) * 4) != 0) return false;
    }
    return true;
}

TextRasterKey Key(const char* text, uint32_t rgb, int lineAlign = 0) {
    TextRasterKey key;
    key.text = text;
    key.pixelSize = 40;
    key.rgb = rgb;
    key.lineAlign = lineAlign;
    return key;
}

TEST(TextRasters, AKeptSurfaceShowsOnlyTheLastTextComposedInIt) {
    // Each pair rasterises to one size, so the second is composed where the first was; its
    // pixels must be those of a raster made on its own.
    const std::pair<TextRasterKey, TextRasterKey> pairs[] = {
        {Key("88", 0xFFFFFF), Key("11", 0xFFFFFF)},
        {Key("-42", 0xB3261E), Key("-42", 0x22CC44)},
        {Key("上\n下", 0xFFFFFF), Key("下\n上", 0xFFFFFF, 2)},
    };
    for (const auto& [first, second] : pairs) {
        // This pointer is kept for its address alone. The next Compose may draw over the pixels
        // behind it, so they are not read through it afterwards.
        SDL_Surface* kept = TextCache::Compose(first).surface;
        const TextCache::Composed composed = TextCache::Compose(second);
        ASSERT_NE(composed.surface, nullptr) << second.text;
        EXPECT_EQ(composed.surface, kept) << second.text << " composed where the first was";
        // Unlike the surface from Compose, which stays with the cache, this one belongs to the
        // caller and is freed below.
        SDL_Surface* alone = TextCache::Rasterize(second);
        ASSERT_NE(alone, nullptr);
        EXPECT_TRUE(SamePixels(composed.surface, alone)) << second.text;
        SDL_FreeSurface(alone);
    }
}
