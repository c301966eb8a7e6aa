// Tests of the canvas: anti-aliased coverage, blending, borders and gradients.
#include <gtest/gtest.h>

#include "Canvas.h"
#include "Text.h"

// The tests draw on small fresh canvases, or build a paint or a shape alone, and then probe chosen
// points instead of comparing whole pictures. Coverage is read as the alpha of a pixel, 0 to 1,
// and shapes through a distance that is negative inside and positive outside. No test relies on
// what another drew.
TEST(Canvas, RoundedRectFillsInsideLeavesCornersClearAndSoftensItsEdge) {
    Canvas canvas(40, 40);
    canvas.Fill(RoundedRect(0, 0, 40, 40, 12), Hex(0xFF0000));
    EXPECT_FLOAT_EQ(canvas.Pixel(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(canvas.Pixel(0, 0).a, 0.0f);  // cut away by the corner radius
    EXPECT_FLOAT_EQ(canvas.Pixel(39, 39).a, 0.0f);
    // Where the diagonal crosses the corner's curve a pixel is only partly covered.
    bool partial = false;
    // The corner's curve is centred at (12, 12), so it cuts the diagonal at about 12 - 12 / 1.414
    // = 3.5, well within the pixels scanned here.
    for (int i = 0; i < 12; ++i) {
        const float a = canvas.Pixel(i, i).a;
        partial = partial || (a > 0.05f && a < 0.95f);
    }
    EXPECT_TRUE(partial);
}

TEST(Canvas, TranslucentLayersKeepTheirColourWithoutDarkFringes) {
    Canvas canvas(4, 4);
    canvas.Fill(RoundedRect(0, 0, 4, 4, 0), Hex(0xFFFFFF, 0.5f));
    canvas.Fill(RoundedRect(0, 0, 4, 4, 0), Hex(0xFFFFFF, 0.5f));
    const std::vector<uint8_t> bytes = canvas.ToRgba8();
    EXPECT_EQ(bytes[0], 255);  // still white, not greyed by the transparent ground
    // 0.5 + 0.5 * (1 - 0.5) = 0.75, and 0.75 * 255 = 191.25 is stored as 191.
    EXPECT_EQ(bytes[3], 191);  // 0.5 over 0.5 is 0.75 opaque
}

TEST(Canvas, StrokeDrawsOnlyABandInsideTheOutline) {
    Canvas canvas(64, 64);
    canvas.Stroke(RoundedRect(0, 0, 64, 64, 8), 4, Hex(0x000000));
    EXPECT_GT(canvas.Pixel(1, 32).a, 0.9f);
    EXPECT_GT(canvas.Pixel(3, 32).a, 0.4f);
    EXPECT_FLOAT_EQ(canvas.Pixel(8, 32).a, 0.0f);
    EXPECT_FLOAT_EQ(canvas.Pixel(32, 32).a, 0.0f);
}

TEST(Canvas, ShadowFadesAwayFromTheShape) {
    Canvas canvas(100, 100);
    canvas.Shadow(Circle(50, 50, 20), {0, 0}, 10, Hex(0x000000, 1.0f));
    EXPECT_GT(canvas.Pixel(50, 50).a, 0.99f);
    // The circle's edge is at y = 70, so these two points lie about 2 and 8 pixels outside it,
    // both within the blur of 10.
    const float near = canvas.Pixel(50, 72).a;
    const float far = canvas.Pixel(50, 78).a;
    EXPECT_GT(near, far);
    EXPECT_FLOAT_EQ(canvas.Pixel(50, 95).a, 0.0f);
}

TEST(Paint, GradientRunsThroughItsStopsAlongItsAxis) {
    const Paint paint = Paint::Linear(
        {0, 0}, {100, 100}, {{0.0f, Hex(0xFF0000)}, {0.5f, Hex(0x00FF00)}, {1.0f, Hex(0x0000FF)}});
    EXPECT_FLOAT_EQ(paint.At(0, 0).r, 1.0f);
    EXPECT_FLOAT_EQ(paint.At(50, 50).g, 1.0f);
    EXPECT_FLOAT_EQ(paint.At(100, 100).b, 1.0f);
    // Points on a line across the axis share one colour.
    EXPECT_FLOAT_EQ(paint.At(100, 0).g, paint.At(0, 100).g);
}

TEST(Shape, PolygonAndCombinationsAgreeOnInsideAndOutside) {
    const Shape triangle = Polygon({{0, 0}, {10, 0}, {0, 10}});
    EXPECT_LT(triangle.DistanceAt(2, 2), 0.0f);
    EXPECT_GT(triangle.DistanceAt(8, 8), 0.0f);
    const Shape donut = Subtract(Circle(0, 0, 10), Circle(0, 0, 5));
    // The origin lies in the hole, and x = 7 lies in the ring between radius 5 and 10.
    EXPECT_GT(donut.DistanceAt(0, 0), 0.0f);
    EXPECT_LT(donut.DistanceAt(7, 0), 0.0f);
    // A quarter turn about the origin carries the line from the x axis onto the positive y axis.
    const Shape turned = Line({0, 0}, {10, 0}, 2).Rotated(1.5707963f, {0, 0});
    EXPECT_LT(turned.DistanceAt(0, 8), 0.0f);
    EXPECT_GT(turned.DistanceAt(8, 0), 0.0f);
}

TEST(Text, UiFontIsFoundAndDrawsChineseGlyphs) {
    // This passes only where the font found has "wqy" in its path, so it depends on the machine's
    // fonts.
    EXPECT_NE(FindUiFontPath().find("wqy"), std::string::npos);
    Canvas canvas(80, 80);
    ASSERT_TRUE(DrawText(canvas, "金", {40, 40}, TextStyle{48, Hex(0xFFFFFF), 2, Hex(0x000000)}));
    int covered = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x)
            covered += canvas.Pixel(x, y).a > 0.5f ? 1 : 0;
    }
    EXPECT_GT(covered, 200);
    ShutdownText();
}
