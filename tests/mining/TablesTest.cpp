// The three comma-separated tables: the shared line and field rules, number fields, lookups,
// and a weapon table with no rows.
#include <gtest/gtest.h>

#include "MiningTestSupport.h"
#include "mining/container/GameSystem.h"
#include "mining/model/CsvTable.h"
#include "mining/model/MineModel.h"
#include "mining/model/PropModel.h"
#include "mining/model/WeaponModel.h"

using namespace KovaniWorld;

namespace {

// Feeds small literal tables to the mine, prop and weapon models and checks the rows, lookups and
// log lines that come out. Most tests join a header constant and a few rows, then pass the text to
// LoadFromText with a label that comes back in the log messages. Two tests near the end reach the
// models through Model instead, and they call UseRoots first so that the tables are looked for
// under a scratch folder. The last test drops below the models to the line splitter they depend on
// for line numbers.
constexpr const char* MINE_HEADER = "Uuid,Symbol,Tile,Icon,Name,Health,Prop,Description\n";
constexpr const char* PROP_HEADER = "Uuid,Name,Icon,Price,Description\n";
constexpr const char* WEAPON_HEADER = "UUID,Name,Icon,Damage,Gap,Distance,Price,Selling\n";

class Tables : public MiningTest {};

struct LineEndCase {
    const char* name;
    const char* text;
};

class TableLineEnds : public Tables, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(TableLineEnds, GiveTheSameRowsAndATrailingBreakAddsNone) {
    PropModel props;
    props.LoadFromText(GetParam().text, "test");
    ASSERT_EQ(props.PropInfos().size(), 2u);
    EXPECT_EQ(props.PropInfos()[0].Uuid, "20000001");
    // The last field of a row is where a stray carriage return would cling, so an exact "b" shows
    // that the whole line break was consumed.
    EXPECT_EQ(props.PropInfos()[1].Description, "b");
}

// BlankLinesBetween mixes two kinds of break and ends without one: the empty lines must not become
// rows, and the unterminated last row must still be read.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TableLineEnds,
    ::testing::Values(LineEndCase{"Unix", "h\n20000001,A,a,1,a\n20000002,B,b,2,b\n"},
                      LineEndCase{"Windows", "h\r\n20000001,A,a,1,a\r\n20000002,B,b,2,b\r\n"},
                      LineEndCase{"OldMac", "h\r20000001,A,a,1,a\r20000002,B,b,2,b\r"},
                      LineEndCase{"BlankLinesBetween",
                                  "h\n\n20000001,A,a,1,a\r\n\r\n20000002,B,b,2,b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tables, TheHeaderIsAlwaysSkippedEvenWhenItLooksLikeARow) {
    PropModel props;
    // This is a complete prop row with all five fields, so it can only be missing from the result
    // because it stands on the first line.
    props.LoadFromText("20000001,A,a,1,a", "test");
    EXPECT_TRUE(props.PropInfos().empty());
    MineModel mines;
    mines.LoadFromText(MINE_HEADER, "test");
    EXPECT_TRUE(mines.MineInfos().empty());
}

TEST_F(Tables, ShortRowsAreSkippedAndExtraFieldsIgnored) {
    PropModel props;
    // The first row has four fields where the table needs five and is dropped. The second has six,
    // so it is kept and "extra" is ignored.
    props.LoadFromText(std::string(PROP_HEADER) + "20000001,A,a,1\n20000002,B,b,2,ok,extra\n",
                       "test");
    ASSERT_EQ(props.PropInfos().size(), 1u);
    EXPECT_EQ(props.PropInfos()[0].Uuid, "20000002");
    EXPECT_EQ(props.PropInfos()[0].Description, "ok");

    MineModel mines;
    mines.LoadFromText(std::string(MINE_HEADER) + "10000001,D,Dirt,Dirt,泥土,2,20000001,软,九\n",
                       "test");
    ASSERT_EQ(mines.MineInfos().size(), 1u);
    const MineInfo& dirt = mines.MineInfos()[0];
    EXPECT_EQ(dirt.Description, "软");
    // The table holds bare names for tile and icon. The model puts a different folder in front of
    // each, so the same "Dirt" gives two paths.
    EXPECT_EQ(dirt.TilePath, "KovaniWorld/Tile/Dirt");
    EXPECT_EQ(dirt.MineIconPath, "KovaniWorld/Mine/Dirt");
    EXPECT_EQ(dirt.Health, 2.0f);
}

// Fields are split at each comma with no way to protect one. "hard, shiny" becomes "hard" and "
// shiny", and the second piece falls beyond the last column, where extra fields are ignored.
TEST_F(Tables, ACommaInADescriptionCutsItThere) {
    PropModel props;
    props.LoadFromText(std::string(PROP_HEADER) + "20000001,A,a,1,hard, shiny\n", "test");
    MineModel mines;
    mines.LoadFromText(std::string(MINE_HEADER) + "10000001,D,t,i,n,2,20000001,soft, brown\n", "t");
    EXPECT_EQ(props.PropInfos().at(0).Description, "hard");
    EXPECT_EQ(mines.MineInfos().at(0).Description, "soft");
}

TEST_F(Tables, FieldsAreUsedUntrimmedAndEmptyFieldsCount) {
    MineModel mines;
    // The two trailing commas supply an empty prop and an empty description, which brings the row
    // to the eight fields it needs.
    mines.LoadFromText(std::string(MINE_HEADER) + "10000001, D,t,i,,2,,\n", "test");
    ASSERT_EQ(mines.MineInfos().size(), 1u);
    EXPECT_EQ(mines.MineInfos()[0].Symbol, " D");
    EXPECT_EQ(mines.MineInfos()[0].MineName, "");
    // The lookup gives the address of the stored row, not of a copy, and the key must include the
    // leading blank.
    EXPECT_EQ(mines.GetMineInfoFromSymbol(" D"), &mines.MineInfos()[0]);
}

TEST_F(Tables, WeaponNumbersReadAsDecimalsWithAPoint) {
    WeaponModel weapons;
    weapons.LoadFromText(std::string(WEAPON_HEADER) + "30000002,石镐,Stone,2.5,1.5,-1,100,50\n",
                         "test");
    ASSERT_EQ(weapons.WeaponInfos().size(), 1u);
    const WeaponInfo& stone = weapons.WeaponInfos()[0];
    // 2.5 and 1.5 have exact binary forms, so plain equality is enough here. The distance of -1
    // shows that a negative whole number is accepted.
    EXPECT_EQ(stone.AttackDamage, 2.5f);
    EXPECT_EQ(stone.AttackGap, 1.5f);
    EXPECT_EQ(stone.AttackDistance, -1);
    EXPECT_EQ(stone.PurchasePrice, 100);
    EXPECT_EQ(stone.SellingPrice, 50);
    EXPECT_EQ(stone.IconPath, "KovaniWorld/WeaponIcon/Stone");
}

struct BadNumberCase {
    const char* row;
    const char* field;
};

class BadNumbers : public Tables, public ::testing::WithParamInterface<BadNumberCase> {};

TEST_P(BadNumbers, SkipTheRowWithALineNamingTheFileAndLine) {
    LogCapture log;
    WeaponModel weapons;
    weapons.LoadFromText(std::string(WEAPON_HEADER) + "30000001,木镐,Wood,1,0.6,1,0,0\n" +
                             GetParam().row + "\n30000003,铜镐,Copper,3,0.5,2,300,150\n",
                         "KovaniWorld/Csv/Weapon");
    ASSERT_EQ(weapons.WeaponInfos().size(), 2u);
    EXPECT_EQ(weapons.WeaponInfos()[1].UUID, "30000003");
    EXPECT_EQ(
        log.Count(std::string("[WeaponModel]: KovaniWorld/Csv/Weapon line 3: ") + GetParam().field),
        1);
}

// Each row spoils one column: a word, an empty field, "nan" (which the C library would read as a
// float), a fraction in a whole-number column, a blank between digits, and 3000000000, which is
// above the 32-bit limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadNumbers,
    ::testing::Values(BadNumberCase{"30000002,石镐,S,two,0.5,1,100,50", "attack damage"},
                      BadNumberCase{"30000002,石镐,S,2,0.5,,100,50", "attack distance"},
                      BadNumberCase{"30000002,石镐,S,2,nan,1,100,50", "attack gap"},
                      BadNumberCase{"30000002,石镐,S,2,0.5,1.5,100,50", "attack distance"},
                      BadNumberCase{"30000002,石镐,S,2,0.5,1,1 00,50", "purchase price"},
                      BadNumberCase{"30000002,石镐,S,2,0.5,1,100,3000000000", "selling price"}));

// Number fields drop spaces and tabs at both ends, while text fields keep theirs. A blank between
// digits still makes the row bad.
TEST_F(Tables, BlanksAroundANumberAreNotPartOfIt) {
    LogCapture log;
    WeaponModel weapons;
    weapons.LoadFromText(std::string(WEAPON_HEADER) + "30000002,石镐,S, 2 ,\t0.5,1 , 100,50 \n",
                         "Weapon");
    ASSERT_EQ(weapons.WeaponInfos().size(), 1u);
    const WeaponInfo& row = weapons.WeaponInfos()[0];
    EXPECT_FLOAT_EQ(row.AttackDamage, 2.0f);
    EXPECT_FLOAT_EQ(row.AttackGap, 0.5f);
    EXPECT_EQ(row.AttackDistance, 1);
    EXPECT_EQ(row.PurchasePrice, 100);
    EXPECT_EQ(row.SellingPrice, 50);
    EXPECT_FALSE(log.Contains("is not a number"));
    // Nothing is left of these once the blanks are dropped, so the parsers must report no number.
    // The brackets in the failure text make the blank visible.
    for (const char* blank : {" ", "\t", ""}) {
        EXPECT_FALSE(ParseCsvInt(blank)) << "[" << blank << "]";
        EXPECT_FALSE(ParseCsvFloat(blank)) << "[" << blank << "]";
    }
}

TEST_F(Tables, BadNumbersInMineAndPropRowsAreSkippedToo) {
    LogCapture log;
    MineModel mines;
    mines.LoadFromText(std::string(MINE_HEADER) + "10000001,D,t,i,n,hard,20000001,x\n", "Mine");
    PropModel props;
    props.LoadFromText(std::string(PROP_HEADER) + "\n20000001,A,a,1.5,x\n", "Prop");
    EXPECT_TRUE(mines.MineInfos().empty());
    EXPECT_TRUE(props.PropInfos().empty());
    EXPECT_TRUE(log.Contains("[MineModel]: Mine line 2: health \"hard\" is not a number"));
    EXPECT_TRUE(log.Contains("[PropModel]: Prop line 3: sell price \"1.5\" is not a number"));
}

TEST_F(Tables, LookupsTakeTheFirstMatchingRow) {
    MineModel mines;
    mines.LoadFromText(
        std::string(MINE_HEADER) +
            "10000001,S,t,i,first,5,20000002,x\n10000002,S,t,i,second,9,20000002,x\n",
        "test");
    // Two rows share the symbol "S", and the one that comes first in the file wins.
    EXPECT_EQ(mines.GetMineInfoFromSymbol("S")->MineName, "first");
    EXPECT_EQ(mines.GetMineInfoFromSymbol("s"), nullptr);  // symbols are case-sensitive

    PropModel props;
    props.LoadFromText(std::string(PROP_HEADER) + "20000001,A,a,1,x\n20000001,B,b,2,x\n", "test");
    EXPECT_EQ(props.GetPropInfoFromUuid("20000001")->PropName, "A");
    EXPECT_EQ(props.GetPropInfoFromUuid("20000009"), nullptr);
}

TEST_F(Tables, AnUnknownWeaponIdFallsBackToTheFirstRow) {
    WeaponModel weapons;
    weapons.LoadFromText(std::string(WEAPON_HEADER) +
                             "30000001,木镐,W,1,0.6,1,0,0\n"
                             "30000002,石镐,S,2,0.5,1,100,50\n",
                         "test");
    EXPECT_EQ(weapons.GetWeaponInfoFromUuid("30000002")->WeaponName, "石镐");
    // While the table has rows, an unknown id gives the first row and not null. A caller that must
    // know whether the id exists has to ask HasWeapon.
    EXPECT_EQ(weapons.GetWeaponInfoFromUuid("39999999")->UUID, "30000001");
    EXPECT_TRUE(weapons.HasWeapon("30000002"));
    EXPECT_FALSE(weapons.HasWeapon("39999999"));
}

TEST_F(Tables, AMissingWeaponTableLeavesNothingToHoldAndSaysSoOnce) {
    ScratchData scratch;
    scratch.Write("KovaniWorld/Csv/Weapon.csv", WEAPON_HEADER);
    // The scratch root is listed first so that its header-only weapon table is found before one
    // under the shared data folder.
    UseRoots({scratch.Root(), TRIO_DATA_DIR});
    LogCapture log;
    WeaponModel& weapons = Model<WeaponModel>();
    EXPECT_TRUE(log.Contains("[WeaponModel]: 0"));
    EXPECT_EQ(weapons.GetWeaponInfoFromUuid("30000001"), nullptr);
    EXPECT_EQ(weapons.GetWeaponInfoFromUuid("30000002"), nullptr);
    // With no first row to fall back on, both lookups give null. They share a single message, so
    // repeated lookups do not fill the log.
    EXPECT_EQ(log.Count("[WeaponModel]: The weapon table has no rows"), 1);
}

TEST_F(Tables, AMissingTableFileLoadsNoRowsWithALogLine) {
    ScratchData scratch;  // holds no tables at all
    UseRoots({scratch.Root()});
    LogCapture log;
    // A missing file still yields a usable model with an empty list, so callers need no separate
    // check for it.
    EXPECT_TRUE(Model<MineModel>().MineInfos().empty());
    EXPECT_TRUE(Model<PropModel>().PropInfos().empty());
    EXPECT_TRUE(Model<WeaponModel>().WeaponInfos().empty());
    EXPECT_TRUE(log.Contains("[MineModel]: Can't load table KovaniWorld/Csv/Mine"));
    EXPECT_TRUE(log.Contains("[WeaponModel]: Can't load table KovaniWorld/Csv/Weapon"));
}

TEST_F(Tables, CsvLinesCarryTheirFileLineNumbers) {
    const std::vector<CsvLine> lines = ReadCsvLines("h\r\na,b\r\rc\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].lineNumber, 2);
    EXPECT_EQ(lines[0].fields, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lines[1].fields, (std::vector<std::string>{""}));
    EXPECT_EQ(lines[2].lineNumber, 4);
    EXPECT_EQ(lines[2].fields, (std::vector<std::string>{"c"}));
}

}  // namespace
