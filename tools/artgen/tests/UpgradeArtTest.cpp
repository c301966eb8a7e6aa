// Tests of the weapon-upgrade game's item art: every icon its item table names is drawn,
// and the hand-held weapon sprites have a body and stay inside their frame.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Output.h"
#include "TempFolder.h"
#include "UpgradeArt.h"

namespace {

// The test source sits at tools/artgen/tests/ of the repository; the table is its data.
const std::filesystem::path ITEM_TABLE =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
    "data/Data/WeaponUpgrade/WeaponUpgradeGoodsDataManager.json";

/// The "icon" resource paths of both lists of the item table, in table order.
std::vector<std::string> TableIcons(const char* list) {
    std::ifstream file(ITEM_TABLE);
    const nlohmann::json table = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::string> icons;
    if (table.is_discarded() || !table.contains(list)) return icons;
    for (const auto& row : table[list])
        icons.push_back(row.value("icon", std::string()));
    return icons;
}

/// A picture the generator wrote, as RGBA32 (null when it cannot be read).
SDL_Surface* LoadRgba(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

uint8_t Alpha(const SDL_Surface* picture, int x, int y) {
    return static_cast<const uint8_t*>(picture->pixels)[y * picture->pitch + x * 4 + 3];
}

class UpgradeArtRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempFolder();
        output = new Output(folder->Path());
        GenerateUpgradeArt(*output);
    }
    static void TearDownTestSuite() {
        delete output;
        delete folder;
    }
    static std::filesystem::path File(const std::string& resourcePath) {
        return folder->Path() / (resourcePath + ".png");
    }
    static inline TempFolder* folder = nullptr;
    static inline Output* output = nullptr;
};

}  // namespace

TEST_F(UpgradeArtRun, EveryIconTheItemTableNamesIsA128PixelPicture) {
    ASSERT_TRUE(output->Ok());
    std::vector<std::string> icons = TableIcons("goodsDatas");
    const std::vector<std::string> weapons = TableIcons("weaponDatas");
    ASSERT_EQ(icons.size(), 12u) << "cannot read " << ITEM_TABLE;
    ASSERT_GE(weapons.size(), 21u);  // the twenty-one of the first rows, then the deep ladder
    icons.insert(icons.end(), weapons.begin(), weapons.end());
    // Bytes kept as strings: g++ 12 warns falsely (-Wstringop-overread) on ordering vectors.
    std::set<std::string> distinct;
    for (const std::string& icon : icons) {
        SDL_Surface* picture = LoadRgba(File(icon));
        ASSERT_NE(picture, nullptr) << icon << " was not drawn";
        EXPECT_EQ(picture->w, 128) << icon;
        EXPECT_EQ(picture->h, 128) << icon;
        const auto* bytes = static_cast<const char*>(picture->pixels);
        distinct.insert(std::string(bytes, bytes + picture->pitch * picture->h));
        SDL_FreeSurface(picture);
    }
    EXPECT_EQ(distinct.size(), icons.size()) << "two items share one picture";
}

TEST_F(UpgradeArtRun, EachWeaponHasAHandSpriteWithABodyClearOfTheFrameEdges) {
    for (const std::string& icon : TableIcons("weaponDatas")) {
        const std::string name = icon.substr(icon.rfind('/') + 1);
        SDL_Surface* sprite = LoadRgba(File("WeaponUpgrade/Weapon/" + name));
        ASSERT_NE(sprite, nullptr) << name;
        int edge = 0;
        for (int x = 0; x < sprite->w; ++x)
            edge += Alpha(sprite, x, 0) + Alpha(sprite, x, sprite->h - 1);
        for (int y = 0; y < sprite->h; ++y)
            edge += Alpha(sprite, 0, y) + Alpha(sprite, sprite->w - 1, y);
        EXPECT_EQ(edge, 0) << name << " is cut off at the frame's edge";
        // The hit shape is traced from the sprite, so it needs a solid body, and the handle
        // is held at the lower left: the lower-left quarter must hold some of it.
        int solid = 0;
        int lowerLeft = 0;
        for (int y = 0; y < sprite->h; ++y) {
            for (int x = 0; x < sprite->w; ++x) {
                if (Alpha(sprite, x, y) < 128) continue;
                ++solid;
                if (x < sprite->w / 2 && y >= sprite->h / 2) ++lowerLeft;
            }
        }
        EXPECT_GT(solid, 128 * 128 / 10) << name;
        EXPECT_GT(lowerLeft, 0) << name << " has no handle at the lower left";
        EXPECT_LT(lowerLeft, solid / 2) << name << " is not held at the lower left";
        SDL_FreeSurface(sprite);
    }
}
