// Canvases draw their images and texts where their rects are, clipped, faded and cached.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/render/RenderResources.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {

// Probe colours are opaque, but Near compares red, green and blue only, so the alpha here never
// decides a check.
const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};
const Rgba BLUE{0, 0, 255, 255};
const Rgba BLACK{0, 0, 0, 255};

/// A 30x30 sprite with a 10 px blue frame around a red middle, 9-sliced at the frame.
std::shared_ptr<Sprite> FramedSprite() {
    // The frame comes from filling all 900 pixels with blue first. Only the middle is repainted
    // below, so whatever the loops leave alone is the border.
    auto sprite = RenderResources::SolidSprite("frame", 30, 30, Color::Hex(0x0000FF));
    // The pixels are copied into a new buffer because the loops write to them, and the one held by
    // the sprite stays untouched until SetPixels swaps in the finished copy.
    auto pixels = std::make_shared<std::vector<uint8_t>>(*sprite->Pixels());
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) {
            // Four bytes per pixel in rows of 30: pixel (10, 10) starts at byte (10 * 30 + 10) * 4
            // = 1240. Green is already 0 and alpha stays as filled, so setting red and clearing
            // blue is enough.
            uint8_t* p = pixels->data() + (y * 30 + x) * 4;
            p[0] = 255;
            p[2] = 0;
        }
    }
    sprite->SetPixels(pixels);
    // The borders must equal the 10 px frame painted above. Otherwise the slices would cut through
    // the red middle or the blue edge, and the colour probes would no longer tell sliced from
    // stretched.
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 10;
    return sprite;
}

class CanvasDraw : public RenderTest {
protected:
    void SetUp() override {
        // The base fixture goes first because it brings up the engine, window and renderer. The UI
        // is then installed and reset before this test's canvas is created, so the canvas is made
        // in a fresh UI state.
        RenderTest::SetUp();
        UI::Install();
        UI::ResetState();
        canvas = &UI::CreateCanvas("Canvas", 0, false);  // 1 canvas unit = 1 pixel
    }

    /// An element centred at (cx, cy) screen pixels with a size, under `parent` (the canvas).
    GameObject& Element(const char* name, Vector2 centre, Vector2 size,
                        Transform* parent = nullptr) {
        GameObject& go = UI::Create(name, parent ? parent : &canvas->transform());
        RectTransform* rt = UI::RectOf(go);
        // Both anchors sit on the parent's lower-left corner. The anchored position is therefore
        // measured from that corner, and with coinciding anchors the size delta is the full size.
        // Under a nested parent the centre is relative: {50, 50} in a 100x100 parent is its
        // middle.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetAnchoredPosition(centre);
        rt->SetSizeDelta(size);
        return go;
    }
    Image& ImageAt(const char* name, Vector2 centre, Vector2 size, Color color,
                   Transform* parent = nullptr) {
        Image& image = Element(name, centre, size, parent).AddComponent<Image>();
        image.color = color;
        return image;
    }
    /// Brightest red channel in a box of pixels (texts have holes between strokes).
    int BrightestIn(int x0, int y0, int x1, int y1) {
        int best = 0;
        for (int y = y0; y <= y1; y += 2) {
            for (int x = x0; x <= x1; x += 2)
                best = std::max(best, PixelAt(x, y).r);
        }
        return best;
    }

    Canvas* canvas = nullptr;
};

TEST_F(CanvasDraw, ImageWithoutSpriteFillsItsRectWithItsColour) {
    // The box covers x 960..1160 and y 540..640. The probes sit 2 px inside two opposite corners
    // and 3 px outside the left and top edges, so a small shift or a wrong size fails.
    ImageAt("box", {1060, 590}, {200, 100}, Color::green());
    Step();
    EXPECT_PRED2(Near, PixelAt(1060, 590), GREEN);
    EXPECT_PRED2(Near, PixelAt(962, 542), GREEN);
    EXPECT_PRED2(Near, PixelAt(1158, 638), GREEN);
    EXPECT_PRED2(Near, PixelAt(957, 590), BLACK);
    EXPECT_PRED2(Near, PixelAt(1060, 643), BLACK);
    EXPECT_EQ(renderer->stats().images, 1);
}

/// A 4x4 sprite whose pixels come from `decode` on first use, counting its runs in `runs`.
std::shared_ptr<Sprite> CountedSprite(int& runs, bool decodes) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = sprite->height = 4;
    // The counter is captured by reference and must outlive every draw that may run the decoder.
    // The flag is captured by value because it is a parameter that ends with this call.
    sprite->SetPixelDecoder([&runs, decodes] {
        ++runs;
        // An empty buffer is how the decoder reports failure.
        return decodes ? RenderResources::SolidSprite("red", 4, 4, Color::red())->Pixels()
                       : PixelBuffer{};
    });
    return sprite;
}

TEST_F(CanvasDraw, PictureDecodesOnItsFirstDrawOnceForAllCopiesAndAFailureLeavesAGap) {
    int shownRuns = 0, hiddenRuns = 0, brokenRuns = 0;
    auto shown = CountedSprite(shownRuns, true);
    ImageAt("shown", {400, 400}, {100, 100}, Color::white()).sprite = shown;
    // The copy is taken before anything is drawn, so neither sprite has pixels yet. One run for
    // both shows that copies share the decoded result and not just the decoder.
    ImageAt("copy", {800, 400}, {100, 100}, Color::white()).sprite =
        std::make_shared<Sprite>(*shown);
    Image& hidden = ImageAt("hidden", {400, 800}, {100, 100}, Color::white());
    hidden.sprite = CountedSprite(hiddenRuns, true);
    // An inactive object is not drawn, so its count of 0 shows that decoding waits for a draw and
    // does not happen when the sprite is assigned.
    hidden.gameObject().SetActive(false);
    ImageAt("broken", {1200, 400}, {100, 100}, Color::white()).sprite =
        CountedSprite(brokenRuns, false);
    // Two frames are needed: after one, a decoder that is retried on every draw would also have
    // run just once.
    Step();
    Step();
    EXPECT_EQ(shownRuns, 1);
    EXPECT_EQ(hiddenRuns, 0);
    EXPECT_EQ(brokenRuns, 1);  // not tried again every frame
    EXPECT_PRED2(Near, PixelAt(400, 400), RED);
    EXPECT_PRED2(Near, PixelAt(800, 400), RED);
    EXPECT_PRED2(Near, PixelAt(1200, 400), BLACK);  // no white box in the picture's place
}

TEST_F(CanvasDraw, SlicedImageKeepsItsBordersWhereASimpleOneStretchesThem) {
    Image& sliced = ImageAt("sliced", {400, 400}, {300, 300}, Color::white());
    sliced.sprite = FramedSprite();
    sliced.type = Image::Type::Sliced;
    Image& simple = ImageAt("simple", {1200, 400}, {300, 300}, Color::white());
    simple.sprite = FramedSprite();
    Step();
    // Left edge at x = 250: the sliced frame stays 10 px, the stretched one grows to 100 px.
    EXPECT_PRED2(Near, PixelAt(255, 400), BLUE);
    EXPECT_PRED2(Near, PixelAt(275, 400), RED);
    // The 30 px sprite is stretched tenfold over x 1050..1350, so its frame reaches x 1150 and
    // both probes are blue. The second probe is 25 px in, the same depth at which the sliced image
    // is already red.
    EXPECT_PRED2(Near, PixelAt(1055, 400), BLUE);
    EXPECT_PRED2(Near, PixelAt(1075, 400), BLUE);
    EXPECT_PRED2(Near, PixelAt(1200, 400), RED);
}

TEST_F(CanvasDraw, SlicedPiecesMeetWithoutSeamsAtAFractionalCanvasScale) {
    canvas->GetComponent<CanvasScaler>()->scaleFactor = 0.521f;  // a 1000x600 window's scale
    Image& panel = ImageAt("panel", {900, 900}, {700, 300}, Color::white());
    // The sprite is one plain colour, so any pixel in the panel that is not red must come from a
    // gap or a blended edge between slices. At this scale the 10-unit borders are 5.21 px, which
    // puts the seams between whole pixels.
    panel.sprite = RenderResources::SolidSprite("red", 30, 30, Color::red());
    panel.sprite->borderLeft = panel.sprite->borderRight = 10;
    panel.sprite->borderTop = panel.sprite->borderBottom = 10;
    panel.type = Image::Type::Sliced;
    Step();
    // The panel covers x 286..651 and y 391..547 in pixels; rows and columns cross every seam.
    for (int x = 290; x <= 646; ++x)
        ASSERT_PRED2(Near, PixelAt(x, 469), RED) << "x " << x;
    for (int y = 395; y <= 543; ++y)
        ASSERT_PRED2(Near, PixelAt(469, y), RED) << "y " << y;
}

TEST_F(CanvasDraw, HorizontalFillShowsOnlyItsShareFromTheOrigin) {
    Image& bar = ImageAt("bar", {960, 540}, {400, 40}, Color::white());
    bar.sprite = RenderResources::SolidSprite("green", 8, 8, Color::green());
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    // A quarter of the 400 px width is 100 px, counted from the left edge at x = 760. The probes
    // lie 5 px before and 10 px after the cut at 860.
    bar.fillAmount = 0.25f;
    Step();
    EXPECT_PRED2(Near, PixelAt(770, 540), GREEN);  // 760..860 is the first quarter
    EXPECT_PRED2(Near, PixelAt(855, 540), GREEN);
    EXPECT_PRED2(Near, PixelAt(870, 540), BLACK);
    EXPECT_PRED2(Near, PixelAt(1100, 540), BLACK);
}

TEST_F(CanvasDraw, RadialFillFromTheBottomClockwiseCoversTheLeftHalfFirst) {
    Image& pie = ImageAt("pie", {960, 540}, {200, 200}, Color::white());
    pie.sprite = RenderResources::SolidSprite("green", 8, 8, Color::green());
    pie.type = Image::Type::Filled;
    pie.fillMethod = Image::FillMethod::Radial360;
    pie.fillOrigin = Image::Radial360Bottom;
    // Clockwise from the bottom, the sweep passes the left side and ends at the top after half a
    // turn. The probes take one point in each quadrant around (960, 540), so a wrong direction or
    // origin lights a right-hand one.
    pie.fillAmount = 0.5f;
    Step();
    EXPECT_PRED2(Near, PixelAt(900, 500), GREEN);
    EXPECT_PRED2(Near, PixelAt(900, 600), GREEN);
    EXPECT_PRED2(Near, PixelAt(1020, 500), BLACK);
    EXPECT_PRED2(Near, PixelAt(1020, 600), BLACK);
}

TEST_F(CanvasDraw, MaskClipsChildrenToTheViewport) {
    GameObject& viewport = Element("viewport", {960, 540}, {100, 100});
    viewport.AddComponent<RectMask2D>();
    // The content is centred in the viewport and four times as wide, covering x 760..1160. The
    // viewport covers x 910..1010 and y 490..590, so the two black probes would be red without the
    // clip.
    GameObject& content = Element("content", {50, 50}, {400, 400}, &viewport.transform());
    content.AddComponent<Image>().color = Color::red();
    Step();
    EXPECT_PRED2(Near, PixelAt(960, 540), RED);
    EXPECT_PRED2(Near, PixelAt(1005, 585), RED);
    EXPECT_PRED2(Near, PixelAt(1020, 540), BLACK);
    EXPECT_PRED2(Near, PixelAt(960, 600), BLACK);
}

TEST_F(CanvasDraw, CanvasGroupAlphaFadesTheWholeSubtree) {
    GameObject& panel = Element("panel", {960, 540}, {200, 200});
    // The alpha sits on the parent, which has no image of its own, so the fade can only reach the
    // child by inheritance. White at 0.5 over black gives 127.5, hence the wider tolerance.
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    ImageAt("child", {100, 100}, {100, 100}, Color::white(), &panel.transform());
    Step();
    EXPECT_PRED3(NearWithin, PixelAt(960, 540), (Rgba{128, 128, 128, 255}), 4);
}

TEST_F(CanvasDraw, RotatedElementDrawsTurned) {
    Image& bar = ImageAt("bar", {960, 540}, {400, 40}, Color::red());
    // The turn makes the bar 40 px wide and 400 px tall, covering y 340..740. Unturned it would
    // cover x 760..1160 and light the probe at x 1100 instead of the one at y 720.
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    Step();
    EXPECT_PRED2(Near, PixelAt(960, 720), RED);
    EXPECT_PRED2(Near, PixelAt(1100, 540), BLACK);
}

TEST_F(CanvasDraw, WorldSpaceCanvasIsSeenThroughTheCamera) {
    GameObject& root = UI::Create("WorldCanvas");
    Canvas& world = root.AddComponent<Canvas>();
    world.renderMode = RenderMode::WorldSpace;
    RectTransform* rt = UI::RectOf(root);
    // Sizes here are world units, not pixels: one unit is 108 px. The square is centred at (960 +
    // 2 * 108, 540 + 108) and its left edge is at 1176 - 54 = 1122, just right of the black probe.
    rt->SetSizeDelta({1, 1});
    rt->SetPosition({2, 1, 0});
    root.AddComponent<Image>().color = Color::red();
    Step();
    EXPECT_PRED2(Near, PixelAt(1176, 648), RED);  // same square as a sprite of 1 unit at (2, 1)
    EXPECT_PRED2(Near, PixelAt(1119, 648), BLACK);
}

TEST_F(CanvasDraw, TextIsRasterisedOnceAndAgainOnlyWhenItsTextChanges) {
    GameObject& go = Element("label", {960, 540}, {600, 100});
    Text& text = go.AddComponent<Text>();
    text.text = "你好，世界";
    text.fontSize = 48;
    text.alignment = TextAnchor::MiddleCenter;
    Step(2);
    // The raster count runs on over frames while the text count is per frame: two frames of one
    // label give 1 and 1. The later checks therefore expect totals, not differences.
    EXPECT_EQ(renderer->stats().textRasters, 1);
    EXPECT_EQ(renderer->stats().texts, 1);
    EXPECT_GT(BrightestIn(860, 520, 1060, 560), 200);  // glyphs around the middle
    EXPECT_LT(BrightestIn(660, 520, 700, 560), 30);    // nothing far left of a centred line

    text.color = Color::white().WithAlpha(0.5f);  // a fade: drawn with alpha, same pixels
    Step();
    EXPECT_EQ(renderer->stats().textRasters, 1);

    text.text = "再见";
    Step(2);
    EXPECT_EQ(renderer->stats().textRasters, 2);
    // A new colour costs a raster even with the same text, unlike the change of alpha above.
    text.color = Color::yellow();
    Step(2);
    EXPECT_EQ(renderer->stats().textRasters, 3);
}

TEST_F(CanvasDraw, TextsShowingWhatAnotherShowedTakeItsRaster) {
    // Two labels alike, then one growing and shrinking back through sizes it had: each text
    // at each size is rasterised once.
    Text* labels[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject& go = Element(i ? "second" : "first", {960, 300 + 300.0f * i}, {600, 100});
        labels[i] = &go.AddComponent<Text>();
        labels[i]->text = "123";
        labels[i]->fontSize = 48;
        labels[i]->alignment = TextAnchor::MiddleCenter;
    }
    Step(2);
    EXPECT_EQ(renderer->stats().textRasters, 1);
    EXPECT_EQ(renderer->stats().texts, 2);
    for (float size : {56.0f, 64.0f, 56.0f, 48.0f, 56.0f, 64.0f}) {
        labels[1]->fontSize = size;
        Step();
    }
    EXPECT_EQ(renderer->stats().textRasters, 3) << "48, 56 and 64 once each";
    labels[0]->text = "124";
    Step();
    EXPECT_EQ(renderer->stats().textRasters, 4);
    EXPECT_GT(BrightestIn(900, 280, 1020, 320), 200);  // both still drawn
    EXPECT_GT(BrightestIn(900, 580, 1020, 620), 200);
}

TEST_F(CanvasDraw, RastersNoTextDrewLatelyWaitForTheNextTextShowingTheSameWithinABudget) {
    // Six big lines shown one after the other, then none of them for longer than an entry
    // lives: the most recently drawn wait within the budget, the oldest are let go.
    GameObject& go = Element("label", {960, 540}, {1900, 400});
    Text& text = go.AddComponent<Text>();
    text.fontSize = 200;
    text.color = Color::red();
    text.alignment = TextAnchor::MiddleCenter;
    const char* lines[] = {"一二三四五六", "二三四五六七", "三四五六七八",
                           "四五六七八九", "五六七八九十", "六七八九十一"};
    for (const char* line : lines) {
        text.text = line;
        Step();
    }
    text.text = "一";
    Step(static_cast<int>(TextCache::EVICT_AFTER_FRAMES) + 2);
    EXPECT_LT(renderer->stats().keptRasters, 7) << "not every idle line is kept";
    const long made = renderer->stats().textRasters;
    text.text = lines[5];
    Step();
    EXPECT_EQ(renderer->stats().textRasters, made) << "the last line shown waited";
    EXPECT_GT(BrightestIn(500, 460, 1420, 620), 200) << "and draws itself";
    text.text = lines[0];
    Step();
    EXPECT_EQ(renderer->stats().textRasters, made + 1) << "the first was let go";
}

TEST_F(CanvasDraw, LabelsDifferingInEverySettingFindTheirOwnRastersFrameAfterFrame) {
    // Drawn one after the other in each frame: no label's settings may leak into the next's
    // raster, or the labels would take each other's rasters or be rasterised every frame.
    struct Case {
        const char* text;
        bool bold, outlined;
        float spacing;
        TextAnchor anchor;
        Color color;
    };
    const Case cases[] = {
        {"一段很长的说明文字，比一个短名字长得多", false, true, 1, TextAnchor::UpperLeft,
         Color::red()},
        {"金币", true, false, 1, TextAnchor::MiddleCenter, Color::red()},
        {"一段很长的说明文字，比一个短名字长得多", false, false, 1.5f, TextAnchor::UpperRight,
         Color::green()},
        {"金币", false, true, 1, TextAnchor::MiddleCenter, Color::red()},
    };
    float y = 150;
    for (const Case& c : cases) {
        GameObject& go = Element(c.text, {960, y}, {1800, 200});
        y += 250;
        Text& text = go.AddComponent<Text>();
        text.text = c.text;
        text.fontSize = 40;
        text.bold = c.bold;
        text.lineSpacing = c.spacing;
        text.alignment = c.anchor;
        text.color = c.color;
        if (c.outlined) go.AddComponent<Outline>().effectColor = Color::Hex(0x0000FF);
    }
    Step(2);
    const long made = renderer->stats().textRasters;
    EXPECT_EQ(made, 6) << "four texts and two outlines";
    Step(3);
    EXPECT_EQ(renderer->stats().textRasters, made);
    EXPECT_GT(BrightestIn(920, 385, 1000, 415), 200) << "the bold red name";
    EXPECT_LT(BrightestIn(1150, 705, 1840, 745), 30) << "the green line is not drawn red";
}

TEST_F(CanvasDraw, AMirroredLabelIsRasterisedOnceForItsCopiesAtEveryWidth) {
    // A label under a parent turned round and stretched: its raster stays, and the mirrored
    // copies for each width come from one more rasterisation, kept.
    GameObject& parent = Element("turned", {960, 540}, {600, 100});
    GameObject& go = Element("label", {300, 50}, {600, 100}, &parent.transform());
    Text& text = go.AddComponent<Text>();
    text.text = "金币一百";
    text.fontSize = 48;
    text.color = Color::red();
    text.alignment = TextAnchor::MiddleCenter;
    for (float width : {-1.0f, -1.1f, -1.25f, -1.0f, -1.1f}) {
        parent.transform().SetLocalScale({width, 1, 1});
        Step();
        EXPECT_EQ(renderer->stats().textRasters, 2) << "the raster and its mirrored pixels";
        EXPECT_GT(BrightestIn(880, 525, 1040, 555), 200) << width;
    }
}

TEST_F(CanvasDraw, OutlinedTextShowsItsOutlineColourAroundTheGlyphs) {
    GameObject& go = Element("label", {960, 540}, {600, 100});
    Text& text = go.AddComponent<Text>();
    text.text = "一";  // one horizontal stroke
    text.fontSize = 80;
    text.color = Color::red();
    text.alignment = TextAnchor::MiddleCenter;
    Outline& outline = go.AddComponent<Outline>();
    outline.effectColor = Color::green();
    outline.effectDistance = {3, -3};
    Step();
    int red = 0, green = 0;
    for (int y = 500; y <= 580; ++y) {
        // One pixel column crosses the stroke from below to above. The thresholds count only
        // nearly pure red or green, so blended edge pixels belong to neither.
        const Rgba p = PixelAt(960, y);
        red += p.r > 200 && p.g < 60;
        green += p.g > 200 && p.r < 60;
    }
    EXPECT_GT(red, 2);                            // the stroke itself
    EXPECT_GT(green, 2);                          // outline rows above and below it
    EXPECT_EQ(renderer->stats().textRasters, 2);  // the text and its outline
}

TEST_F(CanvasDraw, TextOfADestroyedLabelLeavesTheCacheAfterAWhile) {
    GameObject& go = Element("label", {960, 540}, {600, 100});
    go.AddComponent<Text>().text = "金币";
    Step();
    EXPECT_EQ(renderer->stats().cachedTexts, 1);
    Destroy(go);
    // The label is gone, so its entry is no longer used and ages with each frame. Two frames past
    // the limit leave room for how the last use is counted.
    Step(static_cast<int>(TextCache::EVICT_AFTER_FRAMES) + 2);
    EXPECT_EQ(renderer->stats().cachedTexts, 0);
}

}  // namespace
