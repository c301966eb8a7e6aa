// Drawn sizes: the largest size each picture file covers on screen, at the reference height,
// kept across runs in one report.
#include "platform/render/DrawnSizes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Sprite.h"

namespace {

namespace fs = std::filesystem;

Sprite Picture(const char* path, int width, int height) {
    Sprite s;
    s.assetPath = path;
    s.width = width;
    s.height = height;
    return s;
}

/// An upright quad of w x h pixels at (x, y), corners lower-left first as the renderer gives.
Quad Upright(float x, float y, float w, float h) {
    return {{{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}};
}

DrawTarget Target(int height) {
    DrawTarget t;
    t.width = height * 16 / 9;
    t.height = height;
    return t;
}

class DrawnSizesTest : public ::testing::Test {
protected:
    void SetUp() override { DrawnSizes::Start(); }
    void TearDown() override { DrawnSizes::Stop(); }
};

TEST_F(DrawnSizesTest, KeepsTheLargestSizeAtTheReferenceHeight) {
    const Sprite icon = Picture("UI/Icon", 256, 128);
    DrawnSizes::Note(icon, Upright(0, 0, 60, 30), Target(540));    // 120 x 60 at 1080
    DrawnSizes::Note(icon, Upright(5, 5, 100, 20), Target(1080));  // wider, but lower
    const auto& noted = DrawnSizes::Noted();
    ASSERT_EQ(noted.count("UI/Icon"), 1u);
    EXPECT_FLOAT_EQ(noted.at("UI/Icon").width, 120);
    EXPECT_FLOAT_EQ(noted.at("UI/Icon").height, 60);
    EXPECT_EQ(noted.at("UI/Icon").pixelsWide, 256);
}

TEST_F(DrawnSizesTest, ATurnedOrMirroredQuadCountsItsEdgesNotItsBox) {
    const Sprite arrow = Picture("UI/Arrow", 64, 64);
    // Turned 45 degrees: each edge 100 px long, the box round it 141 px wide.
    const float d = 100 / std::sqrt(2.0f);
    DrawnSizes::Note(arrow, {{{0, d}, {d, 0}, {2 * d, d}, {d, 2 * d}}}, Target(1080));
    DrawnSizes::Note(arrow, {{{90, 0}, {0, 0}, {0, 90}, {90, 90}}}, Target(1080));  // mirrored
    EXPECT_NEAR(DrawnSizes::Noted().at("UI/Arrow").width, 100, 0.01);
    EXPECT_NEAR(DrawnSizes::Noted().at("UI/Arrow").height, 100, 0.01);
}

TEST_F(DrawnSizesTest, NotesOnlyPicturesFromFilesAndOnlyWhileRecording) {
    DrawnSizes::Note(Picture("", 8, 8), Upright(0, 0, 8, 8), Target(1080));  // made in code
    DrawnSizes::Stop();
    DrawnSizes::Note(Picture("UI/Late", 8, 8), Upright(0, 0, 8, 8), Target(1080));
    EXPECT_TRUE(DrawnSizes::Noted().empty());
    EXPECT_FALSE(DrawnSizes::recording());
}

TEST_F(DrawnSizesTest, RunsAddUpInOneReport) {
    const fs::path report = fs::path(TRIO_TEST_TMP) / "drawn-sizes.txt";
    fs::remove(report);
    DrawnSizes::Note(Picture("Menu/Panel", 880, 560), Upright(0, 0, 440, 280), Target(1080));
    ASSERT_TRUE(DrawnSizes::MergeInto(report.string()));

    DrawnSizes::Start();  // a second run draws it larger once, and another picture
    DrawnSizes::Note(Picture("Menu/Panel", 880, 560), Upright(0, 0, 600, 100), Target(1080));
    DrawnSizes::Note(Picture("UI/Ring", 280, 280), Upright(0, 0, 299.2f, 299.2f), Target(1080));
    ASSERT_TRUE(DrawnSizes::MergeInto(report.string()));

    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Menu/Panel 880 560 600 280\nUI/Ring 280 280 300 300\n");
}

}  // namespace
