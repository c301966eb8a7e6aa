// What the renderer is handed (draw order, colours with group alpha, fills), text measurement
// and the listener lists of events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Event.h"
#include "platform/ui/Outline.h"

TEST_F(UiTest, DrawListCarriesGroupAlphaMultipliedDownTheTreeInDrawOrder) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Image& panel = Panel("Panel", canvas.transform(), {0, 0}, {500, 500});
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& inner = Box("Inner", panel.transform(), {10, 10}, {100, 100});
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Text& label = inner.gameObject().AddComponent<Text>();
    label.color = Color::white().WithAlpha(0.8f);
    label.gameObject().AddComponent<Outline>().effectColor = Color::black();

    std::vector<UiDrawItem> items;
    canvas.CollectDrawItems(items);
    // Inner has no image of its own and the outline travels inside its text's item, which leaves
    // one item for the panel and one for the label, parent first.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].image, &panel);
    EXPECT_NEAR(items[0].color.a, 0.5f, 1e-5f);
    EXPECT_EQ(items[1].text, &label);
    // The two groups and the label's own alpha multiply: 0.5 x 0.5 x 0.8 = 0.2. The outline colour
    // is opaque black, yet it ends at 0.2 as well, so it fades together with its text.
    EXPECT_NEAR(items[1].color.a, 0.2f, 1e-5f);
    EXPECT_NEAR(label.DrawColor().a, 0.2f, 1e-5f);
    EXPECT_NEAR(items[1].outlineColor.a, 0.2f, 1e-5f);
    EXPECT_EQ(items[1].bounds, (Rect{10, 10, 100, 100}));

    // At alpha 0 the group's items are left out instead of being handed over as transparent ones.
    panel.GetComponent<CanvasGroup>()->alpha = 0;
    items.clear();
    canvas.CollectDrawItems(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(UiTest, DrawItemsAreInScreenPixelsAndKnowTheCanvasScale) {
    Screen::SetSize(1280, 720);
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Image& image = Panel("Icon", canvas.transform(), {300, 150}, {192, 96});
    Step();
    std::vector<UiDrawItem> items;
    canvas.CollectDrawItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].image, &image);
    // The scale is 1280 / 1920 = 2/3, so x 300 becomes 200 and width 192 becomes 128.
    EXPECT_NEAR(items[0].scale, 2.0f / 3, 1e-5f);
    EXPECT_NEAR(items[0].bounds.x, 200, 1e-3f);
    EXPECT_NEAR(items[0].bounds.width, 128, 1e-3f);
}

namespace {
// Three points in a row make a triangle, whose area is half the absolute cross product of two
// sides, so winding does not matter. Overlapping triangles count twice, which would show up as too
// large a share.
float TriangleArea(const std::vector<Vector2>& p) {
    float area = 0;
    // Adding 2 to `i` avoids subtracting from the unsigned size, which would wrap round on an
    // empty list; an empty list has area 0.
    for (size_t i = 0; i + 2 < p.size(); i += 3) {
        area += std::fabs((p[i + 1].x - p[i].x) * (p[i + 2].y - p[i].y) -
                          (p[i + 2].x - p[i].x) * (p[i + 1].y - p[i].y)) /
                2;
    }
    return area;
}
}  // namespace

// Radial shares are of the angle; at whole eighths from an edge's middle they are also shares of
// the area, which is what this checks.
TEST_F(UiTest, FilledImagesCoverTheirShareOfTheRect) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Image& bar = Panel("HealthBar", canvas.transform(), {0, 0}, {200, 100});
    bar.type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        float amount;
    };
    for (const Case c :
         {Case{Image::FillMethod::Horizontal, 0.3f}, Case{Image::FillMethod::Vertical, 0.6f},
          Case{Image::FillMethod::Radial360, 0.25f}, Case{Image::FillMethod::Radial360, 0.75f},
          Case{Image::FillMethod::Radial360, 0.125f}, Case{Image::FillMethod::Radial360, 0.0f}}) {
        bar.fillMethod = c.method;
        bar.fillAmount = c.amount;
        std::vector<Vector2> pos, uv;
        bar.FillTriangles(pos, uv);
        EXPECT_EQ(pos.size() % 3, 0u);
        // Positions are in canvas units, so a 0.3 fill covers 6000 of 20000. Texture coordinates
        // span a unit square, so their area is the amount itself.
        EXPECT_NEAR(TriangleArea(pos), 200 * 100 * c.amount, 0.5f)
            << static_cast<int>(c.method) << " " << c.amount;
        EXPECT_NEAR(TriangleArea(uv), c.amount, 1e-3f);
    }
}

TEST_F(UiTest, SlicedBordersShrinkTogetherInARectSmallerThanThem) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Image& frame = Panel("Frame", canvas.transform(), {0, 0}, {40, 300});
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 64;
    sprite->borderLeft = 30;
    sprite->borderRight = 10;
    sprite->borderTop = sprite->borderBottom = 24;
    frame.sprite = sprite;
    frame.type = Image::Type::Sliced;
    const ImageBorders b = frame.SliceBorders();
    // 30 + 10 just fits the width of 40, so the borders keep their size. At a width of 20 they
    // halve, making the left one 15. The axes shrink separately: top and bottom need 48 of 300, so
    // 24 stands.
    EXPECT_FLOAT_EQ(b.left, 30);
    EXPECT_FLOAT_EQ(b.right, 10);
    frame.rectTransform()->SetSize({20, 300});
    EXPECT_FLOAT_EQ(frame.SliceBorders().left, 15);
    EXPECT_FLOAT_EQ(frame.SliceBorders().top, 24);
}

// ---------------------------------------------------------------- text

TEST(TextMeasure, ChineseCharactersAreFullWidthAndOthersNarrow) {
    DefaultTextMeasurer m;
    const TextMetrics success = m.Measure("撤离成功!", {32}, 0);
    // Four full-width characters of 32 and one narrow one at 0.55 of the size make 145.6. A width
    // limit of 0 means no wrapping.
    EXPECT_NEAR(success.width, 4 * 32 + 0.55f * 32, 1e-3f);
    EXPECT_EQ(success.lineCount, 1);
    EXPECT_NEAR(success.height, 1.2f * 32, 1e-3f);

    // Three characters take 96 of the 100 and a fourth would need 128, so the eight split into 3 +
    // 3 + 2.
    const TextMetrics wrapped = m.Measure("金钱不足无法购买", {32}, 100);
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_NEAR(wrapped.width, 96, 1e-3f);

    // A newline breaks the line even without a width limit, and the longer line sets the width: 8
    // characters, the space included, of 0.55 x 20 = 11.
    const TextMetrics words = m.Measure("sell all\nnow", {20}, 0);
    EXPECT_EQ(words.lineCount, 2);
    EXPECT_NEAR(words.width, 8 * 11, 1e-3f);
    EXPECT_EQ(m.Measure("", {20}, 0).lineCount, 0);
}

TEST(TextMeasure, WrapsLatinAtSpacesAndBreaksAWordLongerThanALine) {
    DefaultTextMeasurer m;
    EXPECT_EQ(m.Measure("aaaa bbbb", {10}, 30).lineCount, 2);    // 22 + space + 22
    // At 5.5 a character, five take 27.5 and a sixth would need 33, so the word splits 5 + 5.
    EXPECT_EQ(m.Measure("aaaaaaaaaa", {10}, 30).lineCount, 2);   // 55 wide: broken once
    EXPECT_EQ(m.Measure("\xff\xfe bad", {10}, 0).lineCount, 1);  // malformed bytes survive
}

TEST_F(UiTest, TextUsesTheInstalledMeasurerForItsPreferredSize) {
    // Its width of 7 times the size is far from the default's 0.55 for one narrow character, so 70
    // instead of 5.5 shows that the installed measurer was asked.
    struct Fixed : TextMeasurer {
        TextMetrics Measure(std::string_view, const TextStyle& s, float) const override {
            return {7 * s.fontSize, s.fontSize, 1, s.fontSize};
        }
    };
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Text& text =
        Box("Label", canvas.transform(), {0, 0}, {100, 100}).gameObject().AddComponent<Text>();
    text.text = "x";
    text.fontSize = 10;
    EXPECT_NEAR(text.preferredWidth(), 5.5f, 1e-4f);
    Text::SetMeasurer(std::make_shared<Fixed>());
    EXPECT_NEAR(text.preferredWidth(), 70, 1e-4f);
    Text::SetMeasurer(nullptr);
}

TEST_F(UiTest, BestFitPicksTheLargestSizeThatFitsTheRect) {
    Canvas& canvas = UI::CreateCanvas("Canvas");
    Text& text =
        Box("Price", canvas.transform(), {0, 0}, {100, 100}).gameObject().AddComponent<Text>();
    text.text = "金币";
    text.wrap = false;
    text.bestFit = true;
    text.bestFitMinSize = 10;
    text.bestFitMaxSize = 80;
    EXPECT_FLOAT_EQ(text.effectiveFontSize(), 50);  // 2 x 50 wide, 60 high
    text.alignment = TextAnchor::MiddleCenter;
    const Rect block = text.TextBlockRect();
    EXPECT_NEAR(block.center().x, 50, 1e-3f);  // the box's pivot is its lower-left corner
    EXPECT_NEAR(block.center().y, 50, 1e-3f);
}

TEST_F(UiTest, BestFitIsMeasuredAgainOnlyWhenTheTextOrTheRectChanges) {
    // Every character is as wide as the size; lines are as high as the size.
    struct Counting : TextMeasurer {
        // Mutable because Measure is const. The width below counts bytes, which equals characters
        // for the ASCII texts used here.
        mutable int calls = 0;
        TextMetrics Measure(std::string_view utf8, const TextStyle& s, float) const override {
            ++calls;
            return {static_cast<float>(utf8.size()) * s.fontSize, s.fontSize, 1, s.fontSize};
        }
    };
    auto counting = std::make_shared<Counting>();
    Text::SetMeasurer(counting);
    Canvas& canvas = UI::CreateCanvas("Canvas");
    RectTransform& box = Box("Price", canvas.transform(), {0, 0}, {100, 40});
    Text& text = box.gameObject().AddComponent<Text>();
    text.text = "abcd";
    text.wrap = false;
    text.bestFit = true;
    text.bestFitMinSize = 5;
    text.bestFitMaxSize = 60;
    struct Step {
        const char* change;
        std::function<void()> apply;
        float size;  // the largest whole size that fits
    };
    // The steps build on one another. Width gives 100 / 4 = 25, 100 / 10 = 10 and 200 / 10 = 20,
    // then the ceiling gives 12. With spacing 3, size 13 needs 39 of the 40 units of height and 14
    // would need 42.
    const Step steps[] = {
        {"first asked", [] {}, 25},
        {"a longer text", [&] { text.text = "abcdefghij"; }, 10},
        {"a wider rect",
         [&] {
             box.SetSize({200, 40});
         },
         20},
        {"a lower ceiling", [&] { text.bestFitMaxSize = 12; }, 12},
        {"spacing that no longer fits",
         [&] {
             text.bestFitMaxSize = 60;
             text.lineSpacing = 3;
         },
         13},
    };
    for (const Step& step : steps) {
        step.apply();
        // The count must rise on the first call after a change and stay put for the three after
        // it. No frame is run in between, so the text has to notice the change when it is asked.
        const int before = counting->calls;
        EXPECT_FLOAT_EQ(text.effectiveFontSize(), step.size) << step.change;
        EXPECT_GT(counting->calls, before) << step.change << ": measured anew";
        const int measured = counting->calls;
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_FLOAT_EQ(text.effectiveFontSize(), step.size) << step.change;
        EXPECT_EQ(counting->calls, measured) << step.change << ": remembered while nothing changes";
    }
    Text::SetMeasurer(nullptr);  // another measurer: measured anew
    EXPECT_NE(text.effectiveFontSize(), 13);
}

// ---------------------------------------------------------------- events

TEST(UiEvent, ListenersRemovedDuringInvokeAreNotCalledAndOwnedOnesDieWithTheirOwner) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared ahead because the first listener captures it by reference: it needs the id of a
    // listener that is added after it.
    int second = 0;
    e.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.RemoveListener(second);
    });
    second = e.AddListener([&](int) { calls.push_back("second"); });
    // The first listener removes the second while this call is under way, and the second must
    // already be skipped. Later calls remove the same id again, which changes nothing.
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    EXPECT_EQ(e.listenerCount(), 1u);

    {
        // The owner dies at the end of this block without removing its listener, so the call with
        // 2 reaches that listener and the call with 3 does not.
        struct Owner : Object {};
        Owner owner;
        e.AddListener(owner, [&](int) { calls.push_back("owned"); });
        e.Invoke(2);
    }
    e.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "owned", "first 3"}));
    e.RemoveAllListeners();
    EXPECT_EQ(e.listenerCount(), 0u);
}
