// The shipped content: it loads cleanly, every reference resolves, and its numbers and level
// have the shape the game is balanced around.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "MiningTestSupport.h"
#include "mining/map/MapModel.h"
#include "mining/model/MineModel.h"
#include "mining/model/PropModel.h"
#include "mining/model/WeaponModel.h"

using namespace KovaniWorld;

namespace {

/// Warnings and errors written while it lives.
class ProblemLines {
public:
    // The hook captures this, so the object has to stay where it is while the hook is installed.
    // The earlier hook is kept for forwarding and is put back by the destructor, so nested hooks
    // must end in the reverse order of their start.
    ProblemLines() {
        _previous = Log::SetHook([this](LogLevel level, const std::string& line) {
            // Levels are compared by their order, so Warning and everything ranked above it is
            // kept.
            if (level >= LogLevel::Warning) lines.push_back(line);
            if (_previous) _previous(level, line);
        });
    }
    ~ProblemLines() { Log::SetHook(std::move(_previous)); }
    std::vector<std::string> lines;

private:
    Log::Hook _previous;
};

/// Sprites are drawn by the asset generator into the build, not shipped in data/.
bool IsArtNotYetGenerated(const std::string& line) {
    // The opening quote is part of each pattern, so the folder must stand at the very start of the
    // quoted path and not somewhere inside it.
    for (const char* folder : {"'KovaniWorld/Tile/", "'KovaniWorld/Mine/", "'KovaniWorld/Prop/",
                               "'KovaniWorld/WeaponIcon/"}) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind("Resources: nothing to load at ", 0) == 0 &&
            line.find(folder) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class ShippedContent : public MiningTest {};

TEST_F(ShippedContent, LoadsWithoutAWarning) {
    // This must exist before App(), because the tables and the map are loaded by that call and
    // their warnings would otherwise be missed.
    ProblemLines problems;
    App();
    std::vector<std::string> unexpected;
    std::copy_if(problems.lines.begin(), problems.lines.end(), std::back_inserter(unexpected),
                 [](const std::string& line) { return !IsArtNotYetGenerated(line); });
    // Comparing with an empty list, instead of testing empty(), makes a failure print the
    // offending lines.
    EXPECT_EQ(unexpected, std::vector<std::string>{});
    // A load that silently produced nothing would also give no warnings, so the maps are checked
    // as well.
    EXPECT_FALSE(Model<MapModel>().Maps().empty());
}

TEST_F(ShippedContent, EveryMapSymbolHasAMineAndEveryMineAProp) {
    const MineModel& mines = Model<MineModel>();
    for (const KovaniMapData& map : Model<MapModel>().Maps()) {
        // Many cells share a symbol; the set leaves one lookup, and at most one failure, for each
        // distinct symbol in a map.
        std::set<std::string> symbols;
        for (const auto& cell : map.MineMap)
            symbols.insert(cell.Symbol);
        for (const std::string& symbol : symbols) {
            EXPECT_NE(mines.GetMineInfoFromSymbol(symbol), nullptr) << "symbol " << symbol;
        }
    }
    for (const MineInfo& mine : mines.MineInfos()) {
        EXPECT_NE(Model<PropModel>().GetPropInfoFromUuid(mine.PropUuid), nullptr) << mine.MineName;
    }
}

TEST_F(ShippedContent, MinesGetHarderAndTheirPropsDearerWithOneUnbreakableFrame) {
    std::vector<const MineInfo*> breakable;
    int unbreakable = 0;
    for (const MineInfo& mine : Model<MineModel>().MineInfos()) {
        // A negative Health marks a mine that cannot be broken. The others keep their table order,
        // which the comparisons below rely on.
        if (mine.Health < 0)
            ++unbreakable;
        else
            breakable.push_back(&mine);
    }
    EXPECT_EQ(unbreakable, 1);
    ASSERT_GE(breakable.size(), 10u);
    std::set<std::string> props;
    for (size_t i = 0; i < breakable.size(); ++i) {
        // The insert comes before the skip of row 0, so that the first mine's prop is counted in
        // the final size check too.
        props.insert(breakable[i]->PropUuid);
        if (i == 0) continue;
        EXPECT_GT(breakable[i]->Health, breakable[i - 1]->Health) << breakable[i]->MineName;
        const PropInfo* prop = Model<PropModel>().GetPropInfoFromUuid(breakable[i]->PropUuid);
        const PropInfo* softer = Model<PropModel>().GetPropInfoFromUuid(breakable[i - 1]->PropUuid);
        ASSERT_TRUE(prop && softer);
        EXPECT_GT(prop->SellPrice, softer->SellPrice) << prop->PropName;
    }
    EXPECT_EQ(props.size(), breakable.size());  // each mine yields its own prop
}

TEST_F(ShippedContent, PickaxesGrowStrongerFasterLongerAndDearerFromTheTenNamedOnes) {
    const auto& weapons = Model<WeaponModel>().WeaponInfos();
    // More than ten rows are needed, which also makes weapons[9] below a valid index.
    ASSERT_GT(weapons.size(), 10u);
    for (size_t i = 0; i < weapons.size(); ++i) {
        // Ids run without gaps in table order: index 0 is 30000001 and index 9 is 30000010.
        EXPECT_EQ(weapons[i].UUID, std::to_string(30000001 + i));
        if (i == 0) continue;
        EXPECT_GT(weapons[i].AttackDamage, weapons[i - 1].AttackDamage) << weapons[i].UUID;
        EXPECT_LT(weapons[i].AttackGap, weapons[i - 1].AttackGap) << weapons[i].UUID;
        // Reach may stay the same from one row to the next, unlike the other values, because the
        // named pickaxes share distances: 1, 1, 2, 2, 2, 3, 3, 3, 4, 4.
        EXPECT_GE(weapons[i].AttackDistance, weapons[i - 1].AttackDistance) << weapons[i].UUID;
        EXPECT_GT(weapons[i].PurchasePrice, weapons[i - 1].PurchasePrice) << weapons[i].UUID;
        EXPECT_EQ(weapons[i].SellingPrice, weapons[i].PurchasePrice / 2) << weapons[i].UUID;
    }
    EXPECT_EQ(weapons.front().AttackDistance, 1);
    EXPECT_EQ(weapons[9].AttackDistance, 4);  // the ten named pickaxes end at four cells
    // The gap shrinks with each row, so a positive gap in the last row means that all of them are
    // positive.
    EXPECT_GT(weapons.back().AttackGap, 0.0f);
}

TEST_F(ShippedContent, TheLevelHasASurfaceAtTheRestorePointAndDeepFramedGround) {
    const KovaniMapData& map = Model<MapModel>().Maps().at(0);
    const MineModel& mines = Model<MineModel>();
    // False stands for three cases: no cell at that place, a symbol without a mine, or a mine with
    // negative Health.
    auto breakable = [&](int x, int y) {
        const KovaniMapCell* cell = map.GetCell({x, y, 0});
        const MineInfo* mine = cell ? mines.GetMineInfoFromSymbol(cell->Symbol) : nullptr;
        return mine && mine->Health >= 0;
    };
    // Open air at the restore point and over the traders' ground, solid ground beneath.
    for (int x = -12; x <= 12; ++x) {
        EXPECT_EQ(map.GetCell({x, 3, 0}), nullptr) << x;
        EXPECT_TRUE(breakable(x, 2)) << x;
    }
    std::map<int, std::pair<int, int>> rowSpan;  // y -> (min x, max x)
    for (const auto& cell : map.MineMap) {
        // The first cell of a row sets both ends of its span; for later cells try_emplace changes
        // nothing and the two lines below only widen the span.
        auto [it, fresh] = rowSpan.try_emplace(cell.Pos.y, cell.Pos.x, cell.Pos.x);
        it->second.first = std::min(it->second.first, cell.Pos.x);
        it->second.second = std::max(it->second.second, cell.Pos.x);
    }
    int groundRows = 0;
    for (const auto& [y, span] : rowSpan) {
        EXPECT_FALSE(breakable(span.first, y)) << "left frame at y " << y;
        EXPECT_FALSE(breakable(span.second, y)) << "right frame at y " << y;
        // Both ends count, so x from -30 to 29 is 60 cells. Widths from 56 to 64 pass.
        EXPECT_NEAR(span.second - span.first + 1, 60, 4) << "width at y " << y;
        // Column 0 stands for the whole row here: a row at or below the surface counts as ground
        // if its middle can be dug.
        if (y <= 2 && breakable(0, y)) ++groundRows;
    }
    EXPECT_GE(groundRows, 40);
    // The map is sorted by y, so its first entry is the lowest row.
    const int bottom = rowSpan.begin()->first;
    for (int x = rowSpan.begin()->second.first; x <= rowSpan.begin()->second.second; ++x) {
        EXPECT_FALSE(breakable(x, bottom)) << "floor at x " << x;
    }
}

TEST_F(ShippedContent, TheGroundGetsRicherWithDepth) {
    const KovaniMapData& map = Model<MapModel>().Maps().at(0);
    std::map<int, std::pair<double, int>> valueByBand;  // band of 10 rows -> (sum, cells)
    for (const auto& cell : map.MineMap) {
        const MineInfo* mine = Model<MineModel>().GetMineInfoFromSymbol(cell.Symbol);
        // Leaving out cells above y 2 also keeps 2 - y from going negative, so the integer
        // division below never rounds a cell up into band 0.
        if (!mine || mine->Health < 0 || cell.Pos.y > 2) continue;
        const PropInfo* prop = Model<PropModel>().GetPropInfoFromUuid(mine->PropUuid);
        // Rows 2 down to -7 give band 0, and row -8 gives (2 + 8) / 10 = band 1.
        auto& band = valueByBand[(2 - cell.Pos.y) / 10];
        band.first += prop->SellPrice;
        ++band.second;
    }
    double previous = 0;
    // Bands come in order of depth, and a band exists only if a cell was added to it, so the
    // division never has a count of zero.
    for (const auto& [band, value] : valueByBand) {
        const double average = value.first / value.second;
        EXPECT_GT(average, previous) << "band " << band;
        previous = average;
    }
}

}  // namespace
