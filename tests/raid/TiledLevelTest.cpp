// Level files in Tiled's JSON format: what the loader takes from a good file, and the one log
// line naming the file and the problem for every kind of bad one.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "raid/TiledLevel.h"

using namespace Brindor;

namespace {

// A 3x2 map: floor everywhere, one wall tile (flipped) at the top right, a player point and
// an exit rectangle with its countdown.
std::string Map(const std::string& override = "") {
    // A tile's gid is the tileset's firstgid plus its local id, so floor is 1 + 0 = 1 and wall is
    // 1 + 1 = 2. The wall cell holds 2147483650, which is 2^31 + 2: gid 2 with the top flip bit
    // set. The bad-file test cuts pieces out of this text by exact match, so a change of spacing
    // or key order here can break its replacements.
    std::string text = R"({"orientation":"orthogonal","infinite":false,"width":3,"height":2,
      "tilewidth":64,"tileheight":64,
      "tilesets":[{"firstgid":1,"name":"t","tiles":[
        {"id":0,"properties":[{"name":"sprite","type":"string","value":"Tiles/Floor"}]},
        {"id":1,"properties":[{"name":"sprite","type":"string","value":"Tiles/Wall"}]}]}],
      "layers":[
        {"type":"tilelayer","name":"Floor","data":[1,1,1,1,1,1]},
        {"type":"tilelayer","name":"Walls","properties":[{"name":"collides","type":"bool","value":true}],
         "data":[0,0,2147483650,0,0,0]},
        {"type":"objectgroup","name":"Objects","objects":[
          {"id":1,"name":"p","type":"player","x":32,"y":96,"width":0,"height":0,"point":true},
          {"id":2,"name":"e","class":"exit","x":0,"y":0,"width":128,"height":64,
           "properties":[{"name":"extractTime","type":"float","value":7.5},
                         {"name":"boss","type":"bool","value":true}]}]}]})";
    if (override.empty()) return text;
    return override;
}

// The log is shared static state, so each test starts with an empty history and finds only its own
// lines. The echo to stderr is off while problems are provoked on purpose, and TearDown turns it
// back on for the suites that follow.
class TiledLevels : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::ClearHistory();
    }
    void TearDown() override { Log::SetEchoToStderr(true); }
};

}  // namespace

TEST_F(TiledLevels, AGoodFileGivesLayersWallsSpritesAndObjects) {
    auto level = ParseTiledLevel(Map(), "Test.tmj");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->width, 3);
    EXPECT_EQ(level->height, 2);
    EXPECT_EQ(level->tileSize, 64);
    ASSERT_EQ(level->tileLayers.size(), 2u);
    EXPECT_FALSE(level->tileLayers[0].collides);
    EXPECT_TRUE(level->tileLayers[1].collides);
    // Index 2 is column 2 of the top row; 2147483650 less the flip bit 2147483648 leaves 2, the
    // key used for the sprite lookup below.
    EXPECT_EQ(level->tileLayers[1].gids[2], 2u) << "the flip flags are masked off";
    EXPECT_EQ(level->tileSprites.at(2), "Tiles/Wall");
    ASSERT_EQ(level->objects.size(), 2u);
    EXPECT_EQ(level->objects[0].type, "player");
    EXPECT_TRUE(level->objects[0].point);
    EXPECT_EQ(level->objects[1].type, "exit") << "\"class\" of later Tiled versions";
    EXPECT_DOUBLE_EQ(level->objects[1].Number("extractTime", 10), 7.5);
    EXPECT_TRUE(level->objects[1].Bool("boss"));
    // The player point has no such property, so the fallback 10 comes back, while the exit above
    // gives its own 7.5 in spite of the same fallback.
    EXPECT_DOUBLE_EQ(level->objects[0].Number("extractTime", 10), 10);
}

TEST_F(TiledLevels, ABadFileIsRefusedWithOneLineNamingTheFileAndTheProblem) {
    const std::string good = Map();
    auto replaced = [&](const std::string& from, const std::string& to) {
        // Each case starts from a fresh good copy and changes only the first match, so it carries
        // a single fault. The searched text has to occur in the map: replace throws when find
        // returns npos.
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The second string is a piece of the log line expected for that text. Three tiles fall short
    // of 3 x 2 = 6, and gid 9 lies beyond the two tiles the tileset describes.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"width\":", "not JSON"},
        {"[1,2,3]", "not a map object"},
        {replaced("\"orthogonal\"", "\"isometric\""), "not orthogonal"},
        {replaced("\"infinite\":false", "\"infinite\":true"), "infinite"},
        {replaced("\"width\":3", "\"width\":0"), "width and height"},
        {replaced("\"tileheight\":64", "\"tileheight\":32"), "square"},
        {replaced("\"firstgid\":1,", "\"source\":\"t.tsj\",\"firstgid\":1,"), "external"},
        {replaced("[1,1,1,1,1,1]", "[1,1,1]"), "holds 3 tiles, the map needs 6"},
        {replaced("[1,1,1,1,1,1]", "[1,1,1,1,1,9]"), "uses tile 9"},
        {replaced("[1,1,1,1,1,1]", "[1,1,1,1,1,\"x\"]"), "bad tile id"},
        {replaced("\"objects\":[", "\"objects\":{\"a\":["), "not JSON"},
        {replaced("\"layers\":[", "\"layerz\":["), "no \"layers\" list"},
    };
    for (const auto& [text, problem] : cases) {
        // Every case uses the same file name, so lines left from the case before would satisfy the
        // name check without a clear here.
        Log::ClearHistory();
        EXPECT_FALSE(ParseTiledLevel(text, "Bad.tmj")) << problem;
        EXPECT_TRUE(Log::Contains("Bad.tmj")) << problem;
        EXPECT_TRUE(Log::Contains(problem)) << problem;
    }
}

TEST_F(TiledLevels, AMissingFileIsALogLineAndNoLevel) {
    // The path is passed without its extension, and the log line has to show it with .tmj added.
    EXPECT_FALSE(LoadTiledLevel("Brindor/Maps/NoSuchMap"));
    EXPECT_TRUE(Log::Contains("Brindor/Maps/NoSuchMap.tmj"));
}
