// The player's text size: texts grow by the scale where their box has room, only as far as
// they still fit where it has not, never below the designed size, and best-fit texts keep
// fitting their box.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

class TextSize : public UiTest {
protected:
    void TearDown() override {
        Text::SetSizeScale(1);
        UiTest::TearDown();
    }
    Text& Make(const char* name, Vector2 box, const char* text, float size, bool wrap = false) {
        Canvas& canvas = UI::CreateCanvas(std::string("Canvas") + name);
        Text& t = Box(name, canvas.transform(), {0, 0}, box).gameObject().AddComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.wrap = wrap;
        return t;
    }
};

TEST_F(TextSize, TextsGrowByTheScaleAsFarAsTheirBoxAllows) {
    Text& roomy = Make("Roomy", {800, 200}, "背包", 40);
    Text& tight = Make("Tight", {100, 60}, "背包", 40);  // two wide glyphs of 40 fill 80 of 100
    Text& full = Make("Full", {60, 40}, "背包", 40);     // already too wide at 40
    Text& wrapped = Make("Wrapped", {200, 100}, "丹药丹药丹药丹药", 40, true);
    EXPECT_FLOAT_EQ(roomy.effectiveFontSize(), 40);
    Text::SetSizeScale(1.5f);
    EXPECT_FLOAT_EQ(roomy.effectiveFontSize(), 60);
    EXPECT_GT(tight.effectiveFontSize(), 40);
    EXPECT_LE(tight.effectiveFontSize(), 50.01f) << "two glyphs must still fit 100 units";
    EXPECT_FLOAT_EQ(full.effectiveFontSize(), 40) << "never below the designed size";
    const TextMetrics m = wrapped.Measure();
    EXPECT_LE(m.height, 100.01f);
    EXPECT_GE(wrapped.effectiveFontSize(), 40);
    Text::SetSizeScale(7);  // kept within 1..2
    EXPECT_FLOAT_EQ(Text::sizeScale(), 2);
    Text::SetSizeScale(1);
    EXPECT_FLOAT_EQ(roomy.effectiveFontSize(), 40);
}

}  // namespace
