// The PNG sprite loader: pixels, size and the 9-slice sidecar the asset generator writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderResources.h"

namespace {

namespace fs = std::filesystem;

/// Keeps a PNG's signature and header chunk (so its size still reads) and breaks the rest.
void BreakPngData(const fs::path& file) {
    // IHDR takes 4 bytes of length, 4 of type, 13 of data and 4 of CRC, which makes the 25, so 33
    // bytes survive.
    constexpr std::streamsize HEAD = 8 + 25;  // the signature, then IHDR with length and CRC
    std::string head(HEAD, '\0');
    // The temporary input stream closes at the end of this statement. The head must be in memory
    // by then, because the next line truncates the same file.
    std::ifstream(file, std::ios::binary).read(head.data(), HEAD);
    // The head contains zero bytes. Streaming it as a std::string writes it by length, so none of
    // the 33 bytes is lost as it would be with a C string.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << head << "IDAT garbage";
}

/// A 5x5 opaque white picture.
void WriteOtherSizePng(const fs::path& file) {
    // 5x5 differs in both directions from the 3x2 picture of WritePng, which this file replaces
    // after that one's size has been read.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 5, 32, SDL_PIXELFORMAT_RGBA32);
    // ASSERT_ returns from this helper only, which is why the helper returns void; the calling
    // test goes on with the failure recorded.
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
}

// Gives every test an empty resource folder as the single search root, so a name such as
// "UI/Panel" resolves to a file the test itself wrote below root.
class SpriteLoader : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this file in parallel processes.
        root = fs::path(TRIO_TEST_TMP) / "sprite_loader" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that was aborted never reached TearDown, so files left in the folder, such as an
        // old sidecar, have to go before the test writes its own.
        fs::remove_all(root);
        fs::create_directories(root / "UI");
        Resources::SetSearchRoots({root.string()});
        // Several tests load the same name, "UI/Panel". When they run in one process, a sprite
        // cached by an earlier test must not answer for the new file.
        Resources::ClearCache();
        RenderResources::Install();
    }
    void TearDown() override {
        Resources::ClearCache();
        fs::remove_all(root);
    }

    /// A 3x2 picture: top row red, green, blue; bottom row white, black, half-transparent grey.
    void WritePng(const fs::path& file) {
        // Four bytes per pixel in R, G, B, A order, row by row from the top, so one row is 3 * 4 =
        // 12 bytes, the pitch given to SDL below.
        const uint8_t px[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                              255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};
        // The surface borrows px instead of copying it, and freeing the surface leaves px alone.
        // The cast only satisfies SDL's non-const parameter; saving does not write to the pixels.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px), 3, 2, 32, 12,
                                                            SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
        SDL_FreeSurface(s);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be loaded on the next line.
    void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

    fs::path root;
};

TEST_F(SpriteLoader, ReadsSizeAndRgbaPixelsTopRowFirst) {
    WritePng(root / "UI/Panel.png");
    auto sprite = Resources::Load<Sprite>("UI/Panel");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "Panel");
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->height, 2);
    // 3 * 2 pixels of 4 bytes make 24. This is an ASSERT because the iterator ranges below would
    // run past a shorter buffer.
    ASSERT_EQ(sprite->Pixels()->size(), 24u);
    const std::vector<uint8_t>& p = *sprite->Pixels();
    EXPECT_EQ((std::vector<uint8_t>(p.begin(), p.begin() + 4)),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    // Byte 8 is pixel 2 of the top row (2 * 4), the blue one. A loader that started with the
    // bottom row would give grey here.
    EXPECT_EQ((std::vector<uint8_t>(p.begin() + 8, p.begin() + 12)),
              (std::vector<uint8_t>{0, 0, 255, 255}));
    // The last pixel starts at (1 * 3 + 2) * 4 = 20. Its colour stays 128 beside an alpha of 128;
    // premultiplied colour would read about 64.
    EXPECT_EQ((std::vector<uint8_t>(p.begin() + 20, p.end())),
              (std::vector<uint8_t>{128, 128, 128, 128}));
    EXPECT_FALSE(sprite->hasBorder());
}

TEST_F(SpriteLoader, PictureWithoutAlphaReadsAsOpaqueRgba) {
    const uint8_t px[] = {255, 0, 0, 0, 0, 255};  // red, blue
    // Three bytes per pixel and no alpha: 24 bits deep, with a pitch of 2 * 3 = 6.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px), 2, 1, 24, 6,
                                                        SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, (root / "UI/Sky.png").c_str()), 0);
    SDL_FreeSurface(s);
    auto sprite = Resources::Load<Sprite>("UI/Sky");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->Pixels(), nullptr);
    // Six bytes of RGB become eight, with 255 put in as the alpha of each pixel.
    EXPECT_EQ(*sprite->Pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

TEST_F(SpriteLoader, LoadingReadsOnlyTheSizeAndTheFirstReadDecodesForEveryCopy) {
    WritePng(root / "UI/Panel.png");
    auto sprite = Resources::Load<Sprite>("UI/Panel");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_FALSE(sprite->IsDecoded());
    const Sprite copy = *sprite;  // made before decoding, as a tile or an animation frame is
    // The copy is read first, so the decoding starts from it; the checks below then show that the
    // original sees the result too.
    ASSERT_NE(copy.Pixels(), nullptr);
    EXPECT_TRUE(sprite->IsDecoded());
    // Comparing the addresses proves that both hold one buffer, where equal contents could also
    // come from decoding twice.
    EXPECT_EQ(sprite->Pixels().get(), copy.Pixels().get());
    EXPECT_EQ(sprite->Pixels()->size(), 24u);
}

struct UndecodableCase {
    const char* what;
    // A plain function pointer, which the named helpers fit directly and the lambda in the table
    // fits because it captures nothing.
    void (*spoil)(const fs::path& file);
};

TEST_F(SpriteLoader, PictureThatCannotBeDecodedLogsOnceAndHasNoPixels) {
    const UndecodableCase cases[] = {
        {"broken data after the header", BreakPngData},
        {"another size since loading", WriteOtherSizePng},
        {"removed since loading", [](const fs::path& f) { fs::remove(f); }},
    };
    for (const UndecodableCase& c : cases) {
        // Each case loads the same name, so without this the sprite of the previous case, already
        // marked as failed, could be returned again.
        Resources::ClearCache();
        const fs::path file = root / "UI/Panel.png";
        WritePng(file);
        auto sprite = Resources::Load<Sprite>("UI/Panel");
        ASSERT_NE(sprite, nullptr) << c.what;
        // The order matters: the load has to read the good header first, and the file has to be
        // spoiled before the first Pixels() call decodes it.
        c.spoil(file);
        // Created anew in each pass, so the count below covers this case's two reads only.
        LogCapture log;
        EXPECT_EQ(sprite->Pixels(), nullptr) << c.what;
        EXPECT_EQ(sprite->Pixels(), nullptr) << c.what;  // and the file is not tried again
        EXPECT_EQ(log.Count("Panel.png"), 1) << c.what;
        EXPECT_EQ(sprite->width, 3) << c.what;  // the layout keeps the size read at load
    }
}

TEST_F(SpriteLoader, SidecarGivesSliceBordersPixelsPerUnitAndPivot) {
    // The sidecar shares the picture's folder and base name: Button.png goes with
    // Button.slice.json.
    WritePng(root / "UI/Button.png");
    WriteText(
        root / "UI/Button.slice.json",
        R"({"left": 1, "right": 1, "top": 1, "bottom": 0, "ppu": 64, "pivotX": 0.5, "pivotY": 0,
                  "outset": {"left": 0, "right": 0, "top": 0, "bottom": 0}})");
    auto sprite = Resources::Load<Sprite>("UI/Button");
    ASSERT_NE(sprite, nullptr);
    // The borders fit the 3x2 picture (1 + 1 across, 1 + 0 down), so they come through as written,
    // neither clamped nor shrunk.
    EXPECT_EQ(sprite->borderLeft, 1);
    EXPECT_EQ(sprite->borderRight, 1);
    EXPECT_EQ(sprite->borderTop, 1);
    EXPECT_EQ(sprite->borderBottom, 0);
    EXPECT_EQ(sprite->pixelsPerUnit, 64);
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_EQ(sprite->pivot.y, 0.0f);
}

TEST_F(SpriteLoader, MalformedSidecarIsLoggedAndThePictureStillLoads) {
    WritePng(root / "UI/Broken.png");
    // The JSON stops after a comma, so parsing fails as a whole and the 4 that was already
    // readable must not become a border.
    WriteText(root / "UI/Broken.slice.json", R"({"left": 4, )");
    LogCapture log;
    auto sprite = Resources::Load<Sprite>("UI/Broken");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 3);
    EXPECT_FALSE(sprite->hasBorder());
    EXPECT_TRUE(log.Contains("malformed slice file"));
}

TEST_F(SpriteLoader, NegativeOrOversizedBordersAreKeptInsideThePicture) {
    Sprite sprite;
    sprite.width = 10;
    sprite.height = 8;
    // Bad single values do not make the call fail; each is replaced: -5 becomes 0, 40 is cut to
    // the width of 10, the string "3" counts as 0, and a ppu of 0 becomes 100, which avoids
    // dividing by zero.
    ASSERT_TRUE(RenderResources::ApplySliceJson(
        R"({"left": -5, "right": 40, "top": "3", "bottom": 2, "ppu": 0})", sprite, "test"));
    EXPECT_EQ(sprite.borderLeft, 0);
    EXPECT_EQ(sprite.borderRight, 10);
    EXPECT_EQ(sprite.borderTop, 0);
    EXPECT_EQ(sprite.borderBottom, 2);
    EXPECT_EQ(sprite.pixelsPerUnit, 100);
}

TEST_F(SpriteLoader, BordersThatOverlapShrinkTogetherSoNoSliceIsLost) {
    // Each border fits, but both together are wider than the picture: the middle slice would
    // have a negative size and leave a hole in every stretched image.
    Sprite sprite;
    sprite.width = 10;
    sprite.height = 8;
    ASSERT_TRUE(RenderResources::ApplySliceJson(R"({"left": 6, "right": 9, "top": 6, "bottom": 6})",
                                                sprite, "test"));
    // 6 + 9 = 15 has to fit into 10, so both are scaled by 10/15 to 4 and 6. Down the picture, 6 +
    // 6 = 12 into 8 gives 4 and 4.
    EXPECT_NEAR(sprite.borderLeft, 4, 1e-4f);
    EXPECT_NEAR(sprite.borderRight, 6, 1e-4f);
    EXPECT_NEAR(sprite.borderTop, 4, 1e-4f);
    EXPECT_NEAR(sprite.borderBottom, 4, 1e-4f);
}

TEST_F(SpriteLoader, FileThatIsNotAPngAnswersNullWithALogLine) {
    WriteText(root / "UI/Fake.png", "not a picture");
    LogCapture log;
    EXPECT_EQ(Resources::Load<Sprite>("UI/Fake"), nullptr);
    EXPECT_TRUE(log.Contains("Fake.png"));
}

TEST_F(SpriteLoader, PhysicsSidecarGivesOutlinesInLocalUnitsFromThePivot) {
    WritePng(root / "UI/Blade.png");
    // At 2 pixels per unit the 3x2 picture measures 1.5 x 1 units, which makes the expected
    // coordinates below easy to follow.
    WriteText(root / "UI/Blade.slice.json", R"({"ppu": 2, "pivotX": 0, "pivotY": 0})");
    WriteText(root / "UI/Blade.physics.json",
              R"({"shapes": [[[0, 0], [3, 0], [3, 2]], [[1, 1], [2, 1], [2, 2], [1, 2]]]})");
    auto sprite = Resources::Load<Sprite>("UI/Blade");
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->GetPhysicsShapeCount(), 2);
    // Pixel (0, 0) is the top-left corner: one unit up from a bottom-left pivot at 2 px/unit.
    const std::vector<Vector2>& first = sprite->GetPhysicsShape(0);
    ASSERT_EQ(first.size(), 3u);
    // The file counts y downwards and the sprite upwards, so a point becomes (x / 2, (2 - y) / 2):
    // [3, 0] gives (1.5, 1) and [3, 2] gives (1.5, 0).
    EXPECT_EQ(first[0], (Vector2{0, 1}));
    EXPECT_EQ(first[1], (Vector2{1.5f, 1}));
    EXPECT_EQ(first[2], (Vector2{1.5f, 0}));
    EXPECT_EQ(sprite->GetPhysicsShape(1).size(), 4u);
    // Only indices 0 and 1 exist; one past the end answers with an empty outline.
    EXPECT_TRUE(sprite->GetPhysicsShape(2).empty());
}

TEST_F(SpriteLoader, MalformedPhysicsSidecarIsLoggedAndThePictureStillLoads) {
    // In turn: no JSON at all, shapes that is not an array, an outline of two points, which
    // encloses no area, and a coordinate that is not a number.
    const char* bad[] = {"not json", R"({"shapes": 3})", R"({"shapes": [[[0, 0], [1, 1]]]})",
                         R"({"shapes": [[[0, 0], [1, "x"], [2, 2]]]})"};
    for (const char* text : bad) {
        Resources::ClearCache();
        WritePng(root / "UI/Blade.png");
        WriteText(root / "UI/Blade.physics.json", text);
        LogCapture log;
        auto sprite = Resources::Load<Sprite>("UI/Blade");
        ASSERT_NE(sprite, nullptr) << text;
        // In the last case two of the three points are valid, yet no partial outline may be kept.
        EXPECT_EQ(sprite->GetPhysicsShapeCount(), 0) << text;
        EXPECT_TRUE(log.Contains("malformed physics file")) << text;
    }
}

}  // namespace
