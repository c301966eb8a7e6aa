// The deep layers and pickaxes added after the first rows of the tables: the first rows stay
// exactly as they were, the added rows have their pictures and pickaxes, and the strongest
// pickaxe in hand digs the deepest ore and sells it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MiningSceneSupport.h"
#include "mining/character/BaseWeapon.h"
#include "mining/character/PlayerController.h"
#include "mining/container/PlayerCommands.h"
#include "mining/map/KovaniMap.h"
#include "mining/map/MapModel.h"
#include "mining/model/MineModel.h"
#include "mining/model/PlayerModel.h"
#include "mining/model/PropModel.h"
#include "mining/model/WeaponModel.h"
#include "platform/physics/Tilemap.h"

using namespace KovaniWorld;

namespace {

// Reads the raw text without the game's table loader. Binary mode keeps a carriage return in the
// line, so a changed line ending shows up as a difference. A file that does not open gives an
// empty list, which the size check in the first test reports.
std::vector<std::string> Lines(const std::string& relative) {
    std::ifstream in(std::string(TRIO_DATA_DIR) + "/" + relative, std::ios::binary);
    std::vector<std::string> lines;
    // A newline at the end of the file adds no empty entry, so back() of the result is the last
    // row of the table.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One table file with the lines it must start with, compared byte for byte. Changing a name, a
// price or even a space in these rows fails the test; new rows belong after them.
struct FirstRows {
    const char* file;
    std::vector<std::string> rows;  // the header and the rows every save and balance rests on
};

// Entry 0 of each list is the header, so the tables hold 10 pickaxes, 11 mines and 11 props here.
// The loops over added rows further down start at 10 and 11 for this reason. The row of 10000010
// is written as two adjacent literals, which the language joins into one string.
const FirstRows FIRST_ROWS[] = {
    {"KovaniWorld/Csv/Weapon.csv",
     {"UUID,WeaponName,Icon,AttackDamage,AttackGap,AttackDistance,PurchasePrice,SellingPrice",
      "30000001,木镐,WoodPickaxe,1,0.6,1,0,0", "30000002,石镐,StonePickaxe,2,0.55,1,100,50",
      "30000003,铜镐,CopperPickaxe,3.5,0.5,2,300,150",
      "30000004,铁镐,IronPickaxe,5,0.45,2,1000,500",
      "30000005,精钢镐,SteelPickaxe,7,0.42,2,1800,900",
      "30000006,黄金镐,GoldPickaxe,9,0.4,3,3000,1500",
      "30000007,翡翠镐,EmeraldPickaxe,12,0.36,3,5500,2750",
      "30000008,红宝石镐,RubyPickaxe,16,0.33,3,9000,4500",
      "30000009,钻石镐,DiamondPickaxe,21,0.3,4,14000,7000",
      "30000010,黑曜石镐,ObsidianPickaxe,28,0.26,4,25000,12500"}},
    {"KovaniWorld/Csv/Mine.csv",
     {"Uuid,Symbol,Tile,MineIcon,MineName,Health,PropUuid,Description",
      "10000001,D,Dirt,Dirt,泥土,2,20000001,地表的松软泥土，木镐也能轻松挖开。",
      "10000002,S,Stone,Stone,石头,5,20000002,灰色的岩石，矿洞里随处可见。",
      "10000003,C,Coal,Coal,煤矿,8,20000003,夹在岩层里的黑色煤层，是最常见的矿石。",
      "10000004,U,Copper,Copper,铜矿,14,20000004,带着绿锈的铜矿脉，藏在浅层岩石中。",
      "10000005,I,Iron,Iron,铁矿,22,20000005,红褐色的铁矿石，需要一把像样的镐子。",
      "10000006,G,Gold,Gold,金矿,35,20000006,闪着金光的矿脉，越往深处越多。",
      "10000007,E,Emerald,Emerald,翡翠矿,55,20000007,深层岩石里的绿色晶簇，坚硬而美丽。",
      "10000008,R,Ruby,Ruby,红宝石矿,80,20000008,如火般鲜红的宝石矿，只在很深的地方出现。",
      "10000009,A,Diamond,Diamond,钻石矿,120,20000009,矿洞深处最坚硬的晶体，价值连城。",
      "10000010,O,Obsidian,Obsidian,黑曜石,180,20000010,"
      "熔岩冷却而成的黑色玻璃岩，只有最好的镐子才挖得动。",
      "10000011,X,Bedrock,Bedrock,基岩,-1,20000011,世界的边界，任何镐子都无法撼动。"}},
    {"KovaniWorld/Csv/Prop.csv",
     {"Uuid,PropName,PropIcon,SellPrice,Description",
      "20000001,泥土块,Dirt,1,一捧松软的泥土，商人只肯出一个铜板。",
      "20000002,石块,Stone,3,普通的石块，可以卖给商人铺路。",
      "20000003,煤炭,Coal,6,乌黑的煤块，烧起来很旺。",
      "20000004,铜矿石,Copper,12,泛着绿锈的铜矿石，能炼出铜锭。",
      "20000005,铁矿石,Iron,22,沉甸甸的铁矿石，铁匠最喜欢。",
      "20000006,金矿石,Gold,40,含金的矿石，在阳光下闪闪发亮。",
      "20000007,翡翠,Emerald,70,通透的绿色宝石，深受收藏家喜爱。",
      "20000008,红宝石,Ruby,110,鲜红的宝石，价格不菲。",
      "20000009,钻石,Diamond,180,无比坚硬的钻石，商人愿意高价收购。",
      "20000010,黑曜石,Obsidian,300,深邃的黑色晶石，传说中的珍贵矿物。",
      "20000011,基岩碎片,Bedrock,500,传说中基岩的碎片，从来没有人真正得到过。"}},
};

TEST(DeepContent, TheFirstRowsOfEachTableStayAsTheyWereAndRowsAreOnlyAddedAfterThem) {
    for (const FirstRows& table : FIRST_ROWS) {
        const std::vector<std::string> lines = Lines(table.file);
        // Strictly greater, so each table must have at least one added row. Stopping here on
        // failure also keeps lines[i] within range.
        ASSERT_GT(lines.size(), table.rows.size()) << table.file;
        for (size_t i = 0; i < table.rows.size(); ++i)
            EXPECT_EQ(lines[i], table.rows[i]) << table.file << " line " << i + 1;
    }
}

// Adds a prepared save to the scene set-up. HoldTheLastPickaxe() has to run before LoadGame() or
// App(), since the stored values are read when the container is set up.
class DeepContentScene : public MiningSceneTest {
protected:
    /// The player owns and holds the table's last pickaxe.
    /// (Read from the file: the container must not load before the saved values are set.)
    void HoldTheLastPickaxe() {
        const std::string lastRow = Lines("KovaniWorld/Csv/Weapon.csv").back();
        // The id is the first column, so everything before the first comma is taken: a row
        // "30000010,..." gives "30000010".
        const std::string last = lastRow.substr(0, lastRow.find(','));
        // The owned pickaxes are stored as JSON that maps each id to a count. The first pickaxe
        // stays in the save beside the last one, with one of each.
        Prefs::SetString(PlayerModel::KOVANI_PLAYER_WEAPON_KEY,
                         R"({"30000001":1,")" + last + R"(":1})");
        // Owning and holding are stored under separate keys, so both have to be set.
        Prefs::SetString(PlayerModel::KOVANI_PLAYER_CURRENT_WEAPON_KEY, last);
    }
};

TEST_F(DeepContentScene, EveryAddedMinePropAndPickaxeHasItsPictures) {
    App();
    const auto& mines = Model<MineModel>().MineInfos();
    // Indexes 0 to 10 are the eleven first mines, ending with 10000011; the added ones start at
    // 11.
    for (size_t i = 11; i < mines.size(); ++i) {
        EXPECT_NE(mines[i].Tile, nullptr) << mines[i].MineName;
        EXPECT_NE(mines[i].MineIcon, nullptr) << mines[i].MineName;
        const PropInfo* prop = Model<PropModel>().GetPropInfoFromUuid(mines[i].PropUuid);
        // Stops the test before the prop is used, since a missing one would be a null pointer.
        ASSERT_NE(prop, nullptr) << mines[i].MineName;
        EXPECT_NE(prop->PropIcon, nullptr) << prop->PropName;
    }
    const auto& weapons = Model<WeaponModel>().WeaponInfos();
    for (size_t i = 10; i < weapons.size(); ++i) {
        EXPECT_NE(weapons[i].Icon, nullptr) << weapons[i].WeaponName;
        // Keeps the part after the last slash. Without a slash, rfind gives npos, and adding 1
        // wraps it to 0, so the whole path is the name.
        const std::string name = weapons[i].IconPath.substr(weapons[i].IconPath.rfind('/') + 1);
        // Each added pickaxe needs two pictures of the same name: its icon and this one in the
        // Pickaxe folder.
        EXPECT_NE(Resources::Load<Sprite>("KovaniWorld/Pickaxe/" + name), nullptr) << name;
    }
}

TEST_F(DeepContentScene, TheLastPickaxeInHandDigsTheDeepestOreWhichSellsAtItsPrice) {
    // The save is written first, because LoadGame() brings up the player with whatever is stored
    // by then.
    HoldTheLastPickaxe();
    LoadGame();
    auto* player = Get<PlayerController>("Player");
    ASSERT_NE(player->weapon(), nullptr);
    const WeaponInfo held = player->weapon()->Info();
    EXPECT_EQ(held.UUID, Model<WeaponModel>().WeaponInfos().back().UUID);
    // The cast gives null for any other weapon class, so this checks which class carries the
    // pickaxe, beyond the id checked above.
    EXPECT_NE(dynamic_cast<TablePickaxe*>(player->weapon()), nullptr);

    // The deepest cell of the last ore row of the mine table.
    const MineInfo& deepest = Model<MineModel>().MineInfos().back();
    const KovaniMapCell* target = nullptr;
    // Depth grows as y falls, so the cell with the smallest y wins. Of several cells at that depth
    // the first one found stays, because the comparison is strict.
    for (const KovaniMapCell& cell : Model<MapModel>().Maps().front().MineMap)
        if (cell.Symbol == deepest.Symbol && (!target || cell.Pos.y < target->Pos.y))
            target = &cell;
    ASSERT_NE(target, nullptr) << "the level holds no " << deepest.MineName;
    auto* map = Get<KovaniMap>("KovaniMap");
    ASSERT_NE(map, nullptr);
    // The blow starts from the centre of the cell directly over the target. Pointing down with a
    // distance of 1, it reaches the target itself.
    const Vector3 above = map->mineMap()->GetCellCenterWorld(target->Pos + Vector3Int{0, 1, 0});
    int swings = 0;
    // The limit of 20 ends the loop if the tile never breaks. It lies above the 12 allowed below,
    // so a dig that is too slow shows up as a failed check and not as a test that hangs.
    while (map->mineMap()->HasTile(target->Pos) && swings < 20) {
        // The map is struck directly and not through the player, so the loop needs no waiting
        // between swings; only the pickaxe's damage counts.
        map->AttackMineMap(above, {0, -1}, 1, held.AttackDamage);
        ++swings;
    }
    EXPECT_FALSE(map->mineMap()->HasTile(target->Pos));
    EXPECT_LE(swings, 12);  // hard, but within a player's patience for the best pickaxe
    EXPECT_EQ(Model<PlayerModel>().GetPropCount(deepest.PropUuid), 1);

    // The band is three cells wide: the neighbours' props sell with it.
    int64_t haul = 0;
    // Works out the expected income from the inventory itself. The count is widened to 64 bits
    // before the multiplication, so a large haul cannot overflow. For example, 1 prop at 300 and 2
    // at 40 make 380.
    for (const auto& [uuid, count] : Model<PlayerModel>().props())
        haul += int64_t{count} * Model<PropModel>().GetPropInfoFromUuid(uuid)->SellPrice;
    // At least the price of the one deepest prop; whatever the neighbours yielded comes on top.
    EXPECT_GE(haul, Model<PropModel>().GetPropInfoFromUuid(deepest.PropUuid)->SellPrice);
    // Taken just before the sale, so the check compares the gain and does not depend on the
    // starting money.
    const int32_t before = Model<PlayerModel>().Money();
    App().SendCommand(SellAllPropCommand());
    EXPECT_EQ(Model<PlayerModel>().Money() - before, haul);
}

}  // namespace
