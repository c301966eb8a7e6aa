// Every level can be played to the end: from the player's start every character, every loot
// box and every exit can be walked to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaidFixture.h"
#include "raid/NavGrid.h"
#include "raid/TiledLevel.h"

using namespace Brindor;

namespace {

/// A level drawn in text (top row first): '#' wall, 'P' player, 'E' enemy, 'B' loot box,
/// 'X' a one-tile exit.
TiledLevel Drawn(const std::vector<std::string>& rows) {
    TiledLevel level;
    level.height = static_cast<int>(rows.size());
    level.width = static_cast<int>(rows.front().size());
    level.tileSize = 64;
    level.tileSprites[1] = "Wall";
    TiledTileLayer walls;
    walls.collides = true;
    for (int r = 0; r < level.height; ++r) {
        for (int c = 0; c < level.width; ++c) {
            const char mark = rows[r][c];
            // One gid goes in for each cell, row by row from the top, before the test for an
            // object can skip the rest, so the layer ends with width x height entries, 1 being the
            // colliding Wall.
            walls.gids.push_back(mark == '#' ? 1 : 0);
            const char* type = mark == 'P'   ? "player"
                               : mark == 'E' ? "enemy"
                               : mark == 'B' ? "lootbox"
                               : mark == 'X' ? "exit"
                                             : nullptr;
            if (!type) continue;
            TiledObject object;
            object.type = type;
            // Boxes and exits are areas held by their top left corner, characters are points at
            // the tile's centre. With 64 pixel tiles, an E at column 6, row 1 stands at x 416, y
            // 96, while a B at column 8, row 1 starts at 512, 64 and is 64 wide.
            const bool area = mark == 'B' || mark == 'X';
            object.point = !area;
            object.x = c * 64.0f + (area ? 0 : 32);
            object.y = r * 64.0f + (area ? 0 : 32);
            object.width = object.height = area ? 64 : 0;
            level.objects.push_back(object);
        }
    }
    level.tileLayers.push_back(walls);
    return level;
}

}  // namespace

TEST(LevelReach, ASealedRoomNamesEveryObjectInsideAndADoorwayOpensIt) {
    std::vector<std::string> rows = {
        "##########", "#P...#E.B#", "#....#...#", "#...X#####", "##########",
    };
    // Objects are numbered from 1 in drawing order, so P is #1, E #2, B #3 and X #4; cells count
    // from the top left. Column 5 is wall all the way down, which seals off #2 and #3.
    const std::vector<std::string> sealed = UnreachableObjects(Drawn(rows));
    ASSERT_EQ(sealed.size(), 2u);
    EXPECT_EQ(sealed[0], "enemy #2 at (6, 1)");
    EXPECT_EQ(sealed[1], "lootbox #3 at (8, 1)");
    rows[2][5] = '.';  // a doorway
    EXPECT_TRUE(UnreachableObjects(Drawn(rows)).empty());
}

TEST(LevelReach, ACornerTouchingDiagonallyIsNoWayThrough) {
    // P at (1, 1) and the free cell (2, 2) share just a corner, with walls at (2, 1) and (1, 2).
    // The one object reported is the enemy at (3, 2).
    const std::vector<std::string> rows = {
        "#####",
        "#P#.#",
        "##.E#",
        "#####",
    };
    EXPECT_EQ(UnreachableObjects(Drawn(rows)).size(), 1u);
}

class CampusLevels : public RaidTest {};

TEST_F(CampusLevels, EveryCharacterBoxAndExitOfTheFourMapsIsReachableFromTheStart) {
    for (const char* name : {"Map1", "Map2", "Map3", "Map4"}) {
        std::optional<TiledLevel> level = LoadTiledLevel(std::string("Brindor/Maps/") + name);
        ASSERT_TRUE(level.has_value()) << name;
        for (const std::string& object : UnreachableObjects(*level))
            ADD_FAILURE() << name << ": unreachable " << object;
    }
}
