// Tests of the game's icon: one picture for every size the desktop and the web app ask for,
// each exactly that size, a solid plate inside a see-through corner (the desktop rounds
// nothing itself), and the three gems in their own colours at every size.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include "AppArt.h"
#include "Output.h"
#include "TempFolder.h"

namespace {

struct Pixel {
    uint8_t r, g, b, a;
};

Pixel At(const SDL_Surface* picture, float fx, float fy) {
    const int x = static_cast<int>(fx * static_cast<float>(picture->w - 1) + 0.5f);
    const int y = static_cast<int>(fy * static_cast<float>(picture->h - 1) + 0.5f);
    const auto* p = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(AppArt, EverySizeIsASharpSquareWithThreeDistinctGems) {
    TempFolder folder;
    Output output(folder.Path());
    GenerateAppArt(output);
    ASSERT_TRUE(output.Ok());
    for (int size : APP_ICON_SIZES) {
        const auto file = folder.Path() / "App" / ("Icon" + std::to_string(size) + ".png");
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << file;
        SDL_Surface* icon = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->w, size);
        EXPECT_EQ(icon->h, size);
        EXPECT_EQ(At(icon, 0, 0).a, 0) << size << ": the corner shows what is behind";
        EXPECT_EQ(At(icon, 0.5f, 0.06f).a, 255) << size << ": the plate is solid";
        // The gems' centres: gold on top, blue at the lower left, green at the lower right.
        const Pixel gold = At(icon, 0.5f, 0.38f);
        const Pixel blue = At(icon, 0.33f, 0.66f);
        const Pixel green = At(icon, 0.67f, 0.66f);
        EXPECT_GT(gold.r, gold.b) << size;
        EXPECT_GT(blue.b, blue.r) << size;
        EXPECT_GT(green.g, green.r) << size;
        EXPECT_GT(green.g, green.b) << size;
        SDL_FreeSurface(icon);
    }
}
