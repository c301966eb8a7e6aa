// Real text metrics from the Chinese UI font, headless.
#include <gtest/gtest.h>

#include "platform/render/Fonts.h"
#include "platform/render/TtfTextMeasurer.h"

namespace {

// Fonts stay open for the whole run, as in the program; closing them at the end keeps the
// leak checker's report to real leaks.
class FontsEnvironment : public ::testing::Environment {
public:
    // Runs once after the last test, not after each one, so the tests share the open fonts.
    void TearDown() override { Fonts::Shutdown(); }
};
// The initialiser registers the environment before main runs the tests. GoogleTest takes ownership
// and deletes the object, so nothing here may; the variable exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const s_fonts =
    ::testing::AddGlobalTestEnvironment(new FontsEnvironment);

TEST(TextMeasure, FontconfigFindsAChineseCapableFont) {
    ASSERT_TRUE(Fonts::Init());
    EXPECT_FALSE(Fonts::fontFile().empty());
    EXPECT_NE(Fonts::Get(32), nullptr);
}

TEST(TextMeasure, ChineseTextHasRealWidthThatGrowsWithItsCharacters) {
    TtfTextMeasurer m;
    // A width limit of 0 means no wrapping, which is why even the longer text is measured as one
    // line.
    const TextMetrics two = m.Measure("你好", {32, false}, 0);
    const TextMetrics four = m.Measure("你好世界", {32, false}, 0);
    EXPECT_GT(two.width, 40);  // two full-width glyphs at 32 px
    EXPECT_NEAR(four.width, 2 * two.width, 4);
    EXPECT_EQ(two.lineCount, 1);
    EXPECT_GT(two.lineHeight, 30);
    EXPECT_FLOAT_EQ(two.height, two.lineHeight);
}

TEST(TextMeasure, SizeScalesTheMetricsLinearly) {
    TtfTextMeasurer m;
    const TextMetrics small = m.Measure("金币不足", {24, false}, 0);
    const TextMetrics large = m.Measure("金币不足", {48, false}, 0);
    // The allowance is 8 percent of the larger width, since glyph widths at two sizes need not be
    // exact multiples.
    EXPECT_NEAR(large.width, 2 * small.width, 0.08f * large.width);
}

TEST(TextMeasure, WrappingChineseWithoutSpacesBreaksBetweenCharacters) {
    TtfTextMeasurer m;
    const TextMetrics line = m.Measure("一二三四五六七八九十", {32, false}, 0);
    // Ten characters of about equal width and a limit of 5.5 of them: five fit on each line,
    // giving two lines. Exactly half would leave the result to rounding.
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
    // rfind with position 0 matches only at the very start, so this reads as "starts with alpha".
    EXPECT_EQ(lines[0].rfind("alpha", 0), 0u);
    EXPECT_EQ(lines[0].find("gam"), std::string::npos);  // no word is cut while a space is near
    // With no width limit the newline alone splits the text, and it is left out of both lines.
    EXPECT_EQ(Fonts::WrapLines(font, "上\n下", 0), (std::vector<std::string>{"上", "下"}));
    EXPECT_EQ(TtfTextMeasurer().Measure("", {32, false}, 0).lineCount, 0);
}

}  // namespace

// ------------------------------------------------------------ Characters the font lacks

struct DrawableCase {
    const char* text;
    // The text expected after replacement; characters the font can draw come back unchanged.
    const char* drawn;
    const char* why;
};

class TextTheFontLacks : public ::testing::TestWithParam<DrawableCase> {};

TEST_P(TextTheFontLacks, ShowsAsAQuestionMarkNotAsAnEmptyBox) {
    // This test does not call Fonts::Init itself, so it relies on Get to supply a font even when
    // it runs alone.
    TTF_Font* font = Fonts::Get(32);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Fonts::Drawable(font, GetParam().text), GetParam().drawn) << GetParam().why;
}

// The number of marks follows characters, not bytes: the four bytes of the emoji give one "?",
// while two stray bytes that start no character give one each. A three-byte character cut after
// two bytes gives a single mark.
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
    // Measuring has to make the same replacement as Fonts::Drawable. If it measured the raw text,
    // the layout would reserve a different width from the one drawn.
    const TextMetrics lacking = m.Measure("金币\xF0\x9F\x98\x80", {32, false}, 0);
    const TextMetrics drawn = m.Measure("金币?", {32, false}, 0);
    EXPECT_FLOAT_EQ(lacking.width, drawn.width);
}
