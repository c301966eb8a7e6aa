// The map format: blocks, the horizon line, width and centring, line ends, characters, and
// which files of the map folder count.
#include <gtest/gtest.h>

#include <algorithm>

#include "MiningTestSupport.h"
#include "mining/map/MapModel.h"

using namespace KovaniWorld;

namespace {

using Cells = std::vector<std::pair<Vector3Int, std::string>>;

// Flattens a map into pairs that compare as a whole, so the expectations check the order of cells
// as well as their content: rows from top to bottom, columns from left to right.
Cells CellsOf(const KovaniMapData& map) {
    Cells cells;
    for (const auto& c : map.MineMap)
        cells.emplace_back(c.Pos, c.Symbol);
    return cells;
}
Cells Parse(std::string_view text) {
    return CellsOf(MapModel::ParseKovaniMap(text));
}

Vector3Int At(int x, int y) {
    return {x, y, 0};
}

TEST(MapFormat, TheWorkedExamplePlacesRowsAroundTheHorizonAndCentresTheColumns) {
    // The widest row has 4 characters, so columns start at -2. In "-AA" the hyphen takes x = -2
    // without making a cell, which puts the A's at -1 and 0. The row above the horizon is y = 1,
    // the first below it y = 0.
    const Cells expected{{At(-1, 1), "A"}, {At(0, 1), "A"}, {At(-2, 0), "B"},  {At(-1, 0), "B"},
                         {At(0, 0), "B"},  {At(1, 0), "B"}, {At(-2, -1), "B"}, {At(1, -1), "B"}};
    EXPECT_EQ(Parse("> MineMap\n-AA\n---\nBBBB\nB--B\n"), expected);
}

TEST(MapFormat, WindowsLineEndsAndTrailingSpacesGiveTheSameCells) {
    const Cells unix = Parse("> MineMap\n-AA\n---\nBBBB\nB--B\n");
    EXPECT_EQ(Parse("> MineMap\r\n-AA\r\n---\r\nBBBB\r\nB--B\r\n"), unix);
    // The space after ">" is optional, and blank lines between rows are dropped without using up a
    // y, so "B--B" still lies at -1.
    EXPECT_EQ(Parse(">MineMap   \n-AA  \t\n---   \nBBBB\n\n   \nB--B \n"), unix);
}

TEST(MapFormat, AByteOrderMarkBeforeTheFirstBlockDoesNotHideIt) {
    // Editors on Windows like to start UTF-8 files with one; it must not eat "> MineMap".
    EXPECT_EQ(Parse("\xEF\xBB\xBF> MineMap\r\n-AA\r\n---\r\nBBBB\r\nB--B\r\n"),
              Parse("> MineMap\n-AA\n---\nBBBB\nB--B\n"));
}

TEST(MapFormat, TrailingWhiteSpaceBeyondAsciiIsTrimmedToo) {
    // An ideographic space (U+3000) or no-break space (U+00A0) typed at a row's end must not
    // widen the map and shift every column, nor become a cell; inside a row it stays a cell.
    const Cells plain = Parse("> MineMap\n-AA\n---\nBBBB\nB--B\n");
    EXPECT_EQ(Parse("> MineMap\xE3\x80\x80\n-AA\n---\nBBBB\xE3\x80\x80\xC2\xA0\nB--B\n"), plain);
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // \x80 escape.
    EXPECT_EQ(Parse("> MineMap\n---\nA\xE3\x80\x80"
                    "B\n"),
              (Cells{{At(-1, 0), "A"}, {At(0, 0), "\xE3\x80\x80"}, {At(1, 0), "B"}}));
}

TEST(MapFormat, AHorizonOnTheFirstLinePutsTheFirstRowAtZero) {
    // Four hyphens serve as a horizon just as three do.
    EXPECT_EQ(Parse("> MineMap\n----\nA\nB\n"), (Cells{{At(0, 0), "A"}, {At(0, -1), "B"}}));
}

TEST(MapFormat, WithoutAHorizonTheFirstRowIsLostAndTheNextLiesAtZero) {
    // The lost row does not count for the width either: with its 5 characters A would start at x =
    // -2, not 0.
    EXPECT_EQ(Parse("> MineMap\nZZZZZ\nA\n"), (Cells{{At(0, 0), "A"}}));
}

TEST(MapFormat, OddAndEvenWidthsBothPutColumnZeroAtMinusTwo) {
    // Half the width is rounded down, so 5 and 4 both start at -2. The last case shows that the
    // widest row sets the start for every row, even for a single A.
    EXPECT_EQ(Parse("> MineMap\n---\nA---B\n").front(), (std::pair{At(-2, 0), std::string("A")}));
    EXPECT_EQ(Parse("> MineMap\n---\nA--B\n").back(), (std::pair{At(1, 0), std::string("B")}));
    EXPECT_EQ(Parse("> MineMap\n---\nA\nB--B\n").front(), (std::pair{At(-2, 0), std::string("A")}));
}

TEST(MapFormat, WidthAndColumnsCountCharactersNotBytes) {
    // Three characters of three bytes each: W = 3, so columns run from -1 to 1.
    EXPECT_EQ(Parse("> MineMap\n---\n金-钻\n"), (Cells{{At(-1, 0), "金"}, {At(1, 0), "钻"}}));
}

TEST(MapFormat, LeadingSpacesAndHyphensKeepTheirColumns) {
    // Only trailing spaces are trimmed. The width is 4, so A at index 2 lands on x = 0 and B at
    // index 3 on x = 1.
    EXPECT_EQ(Parse("> MineMap\n---\n  A\n- -B\n"), (Cells{{At(0, 0), "A"}, {At(1, -1), "B"}}));
}

TEST(MapFormat, TheLaterOfTwoMineMapBlocksCounts) {
    // The later block replaces the earlier one as a whole; the cells are not merged.
    EXPECT_EQ(Parse("> MineMap\n---\nA\n> Notes\nxyz\n> MineMap\n---\nB\n"),
              (Cells{{At(0, 0), "B"}}));
}

TEST(MapFormat, AnEmptyLastBlockIsNotRecordedButAnEmptyMiddleOneReplaces) {
    // A block is recorded when the next header follows or when it has lines. At the end of the
    // text the empty block has neither, so A survives; with "> Other" after it, it replaces A with
    // nothing.
    EXPECT_EQ(Parse("> MineMap\n---\nA\n> MineMap\n"), (Cells{{At(0, 0), "A"}}));
    EXPECT_TRUE(Parse("> MineMap\n---\nA\n> MineMap\n> Other\nq\n").empty());
}

TEST(MapFormat, OnlyTheExactMineMapBlockDrawsAndLinesBeforeAnyBlockAreIgnored) {
    EXPECT_TRUE(Parse("---\nA\n> minemap\n---\nB\n").empty());
    EXPECT_TRUE(Parse("").empty());
    EXPECT_TRUE(Parse("> MineMap\n---\n").empty());
    // The stray "AAA" does not widen the map, so B stays in column 0.
    EXPECT_EQ(Parse("AAA\n> MineMap\n---\nB\n"), (Cells{{At(0, 0), "B"}}));
}

TEST(MapFormat, InvalidUtf8IsReadAsReplacementCharactersWithALogLine) {
    LogCapture log;
    const Cells cells =
        CellsOf(MapModel::ParseKovaniMap("> MineMap\n---\nA\xff"
                                         "B\n",
                                         "Map_Bad"));
    // The bad byte becomes one character, U+FFFD, and keeps its column, so the width is 3 and B
    // stays at x = 1.
    EXPECT_EQ(cells, (Cells{{At(-1, 0), "A"}, {At(0, 0), "\xEF\xBF\xBD"}, {At(1, 0), "B"}}));
    EXPECT_TRUE(log.Contains("[MapModel]: Map_Bad is not valid UTF-8"));
}

TEST(MapFormat, GetCellFindsACellByPositionOrNothing) {
    const KovaniMapData map = MapModel::ParseKovaniMap("> MineMap\n-AA\n---\nBBBB\nB--B\n");
    ASSERT_NE(map.GetCell(At(1, -1)), nullptr);
    EXPECT_EQ(map.GetCell(At(1, -1))->Symbol, "B");
    // A hyphen in "B--B" left this position without a cell.
    EXPECT_EQ(map.GetCell(At(-1, -1)), nullptr);
    // The z coordinate is compared too: (0, 1, 0) holds an A, but z = 1 does not match.
    EXPECT_EQ(map.GetCell({0, 1, 1}), nullptr);
}

class MapFiles : public MiningTest {
protected:
    ScratchData _scratch;
};

TEST_F(MapFiles, OnlyTextAssetsNamedMapUnderscoreAreParsedInNameOrder) {
    // Map_B is written first, so the order checked below cannot come from the order of creation.
    _scratch.Write("KovaniWorld/Map/Map_B.txt", "> MineMap\n---\nB\n");
    _scratch.Write("KovaniWorld/Map/Map_A.txt", "> MineMap\n---\nAA\n");
    _scratch.Write("KovaniWorld/Map/Legend.txt", "> MineMap\n---\nL\n");
    UseRoots({_scratch.Root()});
    const auto& maps = Model<MapModel>().Maps();
    ASSERT_EQ(maps.size(), 2u);
    // Two cells identify the "AA" of Map_A, which sorts first.
    EXPECT_EQ(maps[0].MineMap.size(), 2u);
    EXPECT_EQ(maps[1].MineMap.at(0).Symbol, "B");
}

TEST_F(MapFiles, NoMapFileLeavesTheListEmptyWithAWarning) {
    _scratch.Write("KovaniWorld/Map/Legend.txt", "> MineMap\n---\nL\n");
    UseRoots({_scratch.Root()});
    // The capture starts before the first use of the model, because the warning is logged while
    // the maps load.
    LogCapture log;
    EXPECT_TRUE(Model<MapModel>().Maps().empty());
    EXPECT_TRUE(log.Contains("[MapModel]: No MapConfig files found in KovaniWorld/Map/"));
}

}  // namespace
