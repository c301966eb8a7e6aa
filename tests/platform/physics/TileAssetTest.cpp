// Tiles loaded by resource path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Tile.h"

class TileAssets : public ::testing::Test {
protected:
    void SetUp() override {
        _dir =
            std::filesystem::temp_directory_path() / ("trio-tiles-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir / "Tiles");
        Physics2D::Install();
        Resources::SetSearchRoots({_dir.string()});
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "stone";
        Resources::Add<Sprite>("Art/stone", sprite);
        _sprite = sprite;
    }
    void TearDown() override {
        Resources::SetSearchRoots({});
        std::filesystem::remove_all(_dir);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_dir / "Tiles" / name) << text;
    }
    std::filesystem::path _dir;
    std::shared_ptr<Sprite> _sprite;
};

TEST_F(TileAssets, DescriptionNamesSpriteAndCollision) {
    Write("Grass.tile.json", R"({"sprite": "Art/stone", "collides": false})");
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
    Write("Broken.tile.json", R"({"sprite": "Art/stone",)");
    LogCapture capture;
    EXPECT_EQ(Resources::Load<Tile>("Tiles/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<Tile>("Tiles/Nothing"), nullptr);
    EXPECT_TRUE(capture.Contains("Tiles/Broken.tile.json"));
    EXPECT_TRUE(capture.Contains("Tiles/Nothing"));
}
