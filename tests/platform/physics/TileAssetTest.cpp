// Tiles loaded by resource path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Tile.h"
#include "support/ScratchDir.h"

// Writes small tile descriptions into a scratch folder and loads them back through Resources.
// SetUp makes that folder the only search root and registers a sprite in memory, so a description
// can refer to it by path without an image file. TearDown clears the roots so that later tests
// don't search the folder.
class TileAssets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(_dir.Path().empty());
        std::filesystem::create_directories(std::filesystem::path(_dir.Path()) / "Tiles");
        Physics2D::Install();
        Resources::SetSearchRoots({_dir.Path()});
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "stone";
        Resources::Add<Sprite>("Art/stone", sprite);
        _sprite = sprite;
    }
    void TearDown() override { Resources::SetSearchRoots({}); }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test loads it.
        std::ofstream(std::filesystem::path(_dir.Path()) / "Tiles" / name) << text;
    }
    ScratchDir _dir{"trio-tiles"};
    std::shared_ptr<Sprite> _sprite;
};

TEST_F(TileAssets, DescriptionNamesSpriteAndCollision) {
    Write("Grass.tile.json", R"({"sprite": "Art/stone", "collides": false})");
    // Leaves out sprite and collides: the tile then has no sprite and does collide. A given name
    // replaces the one taken from the file name.
    Write("Rock.tile.json", R"({"name": "Boulder"})");
    auto grass = Resources::Load<Tile>("Tiles/Grass");
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->name, "Grass");
    EXPECT_FALSE(grass->collides);
    EXPECT_EQ(grass->sprite, _sprite);
    auto rock = Resources::Load<Tile>("Tiles/Rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->name, "Boulder");
    EXPECT_TRUE(rock->collides);
    EXPECT_EQ(rock->sprite, nullptr);
}

TEST_F(TileAssets, MalformedOrMissingTilesLoadAsNoneWithALogLine) {
    // The text breaks off after the comma, so it can't be parsed as JSON.
    Write("Broken.tile.json", R"({"sprite": "Art/stone",)");
    LogCapture capture;
    EXPECT_EQ(Resources::Load<Tile>("Tiles/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<Tile>("Tiles/Nothing"), nullptr);
    EXPECT_TRUE(capture.Contains("Tiles/Broken.tile.json"));
    EXPECT_TRUE(capture.Contains("Tiles/Nothing"));
}
