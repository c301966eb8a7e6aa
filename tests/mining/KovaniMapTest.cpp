// The mine tile map: attack directions, the band of cells and its order, damage, destruction,
// unbreakable tiles and regrowth while the player stands near, on a small level of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MiningSceneSupport.h"
#include "mining/map/KovaniMap.h"
#include "mining/model/PlayerModel.h"
#include "platform/physics/Grid.h"
#include "platform/physics/Tilemap.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsBackend.h"

using namespace KovaniWorld;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A: health 10, Z: health 0, X: unbreakable, ?: no mine row.
//   y = 0:  A A A A A      x = -2 .. 2
//   y = -1: A A A A A
//   y = -2: Z Z Z X ?
constexpr const char* MINES =
    "Uuid,Symbol,Tile,MineIcon,MineName,Health,PropUuid,Description\n"
    "1,A,Stone,Stone,A,10,20000002,a\n"
    "2,Z,Dirt,Dirt,Z,0,20000001,z\n"
    "3,X,Bedrock,Bedrock,X,-1,20000011,x\n";
// The horizon comes first, so the rows run down from y = 0, and a width of 5 starts the columns at
// x = -2.
constexpr const char* MAP = "> MineMap\n---\nAAAAA\nAAAAA\nZZZX?\n";

/// An in-memory store that counts its writes.
class CountingPrefs final : public PrefsBackend {
public:
    explicit CountingPrefs(int& commits) : _commits(commits) {}
    PrefsMap LoadAll() override { return {}; }
    // Counts commits and not changed keys, so one commit that carries several props still adds
    // one.
    bool Commit(const PrefChanges&) override {
        ++_commits;
        return true;
    }
    std::string Describe() const override { return "counting"; }

private:
    int& _commits;
};

class KovaniMapTest : public MiningSceneTest {
protected:
    // The base SetUp sets roots of its own, so the small level's files and UseRoots come after it.
    // They also come before the first System call, which reaches the container whose models read
    // these tables.
    void SetUp() override {
        MiningSceneTest::SetUp();
        data.Write("KovaniWorld/Csv/Mine.csv", MINES);
        // UseRoots below replaces the search roots instead of adding one, so the shipped prop and
        // weapon tables have to be copied into the scratch folder to be found.
        data.Write("KovaniWorld/Csv/Prop.csv",
                   ReadFile(std::string(TRIO_DATA_DIR) + "/KovaniWorld/Csv/Prop.csv"));
        data.Write("KovaniWorld/Csv/Weapon.csv",
                   ReadFile(std::string(TRIO_DATA_DIR) + "/KovaniWorld/Csv/Weapon.csv"));
        data.Write("KovaniWorld/Map/Map_01.txt", MAP);
        UseRoots({data.Root()});
        GameObject& layerObject = GameObject::Create("EffectLayer");
        effects = &layerObject.AddComponent<RecordingEffects>();
        System<GameSystem>().EffectLayer = effects;
        GameObject& grid = GameObject::Create("Level");
        grid.AddComponent<Grid>();
        GameObject::Create("MineMap", &grid.transform()).AddComponent<Tilemap>();
        GameObject::Create("BackgroundMap", &grid.transform()).AddComponent<Tilemap>();
        map = &grid.AddComponent<KovaniMap>();
        // Runs the first frame, with the tilemaps and the effects layer already in place, so that
        // the map is built before a test attacks it.
        Step();
    }
    /// One attack from the centre of a cell.
    void Attack(Vector3Int from, Vector2 dir, int distance, float damage) {
        // Adding 0.5 turns a cell into its centre: (-3, 0) becomes (-2.5, 0.5). Effects are
        // reported at tile centres too, so cell (-2, -1) shows up as "-1.5,-0.5".
        map->AttackMineMap({from.x + 0.5f, from.y + 0.5f, 0}, dir, distance, damage);
    }
    int Props(const char* uuid) { return Model<PlayerModel>().GetPropCount(uuid); }

    ScratchData data;
    RecordingEffects* effects = nullptr;
    KovaniMap* map = nullptr;
};

// An exact diagonal goes to its clockwise neighbour: 45 degrees to RIGHT, 135 to UP, 225 to LEFT
// and 315 to DOWN. A stick at rest counts as RIGHT, so there is a direction even without input.
TEST(KovaniMapDirection, TheStickSnapsToOneOfFourDirections) {
    const struct {
        Vector2 stick;
        Vector3Int dir;
    } cases[] = {
        {{1, 1}, KovaniMap::RIGHT}, {{0, 1}, KovaniMap::UP},    {{-1, 1}, KovaniMap::UP},
        {{-1, 0}, KovaniMap::LEFT}, {{0, -1}, KovaniMap::DOWN}, {{-1, -1}, KovaniMap::LEFT},
        {{0, 0}, KovaniMap::RIGHT}, {{1, -1}, KovaniMap::DOWN}, {{0.2f, 1}, KovaniMap::UP},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KovaniMap::CalcAttackDir(c.stick), c.dir) << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(KovaniMapTest, BuildsBothLayersAndSkipsASymbolWithoutAMineRow) {
    // Two rows of 5 A plus the 4 known symbols of the last row make 14; the "?" adds no cell.
    EXPECT_EQ(map->cellCount(), 14u);
    EXPECT_EQ(map->mineMap()->tileCount(), 14);
    EXPECT_EQ(map->backgroundMap()->tileCount(), 0);  // only behind destroyed tiles
    EXPECT_FALSE(map->mineMap()->HasTile({2, -2, 0}));
    EXPECT_TRUE(Log::Contains("「?」"));
}

TEST_F(KovaniMapTest, TheBandIsThreeWideAndTriedNearestFirst) {
    Attack({0, 1, 0}, {0, -1}, 2, 1);
    EXPECT_EQ(effects->calls, (std::vector<std::string>{
                                  "blood -0.5,0.5 0.9", "damage -0.5,0.5 1", "blood 0.5,0.5 0.9",
                                  "damage 0.5,0.5 1", "blood 1.5,0.5 0.9", "damage 1.5,0.5 1",
                                  "blood -0.5,-0.5 0.9", "damage -0.5,-0.5 1", "blood 0.5,-0.5 0.9",
                                  "damage 0.5,-0.5 1", "blood 1.5,-0.5 0.9", "damage 1.5,-0.5 1"}));
    EXPECT_TRUE(Log::Contains("[KovaniMap]: (0, -1, 0)"));
}

// Every swing names itself and its direction, at debug level: kept for tests and the log
// file, never echoed, since a held stick swings every 0.45 s.
TEST_F(KovaniMapTest, EachAttackWritesItsTwoDebugLinesInOrder) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    const Log::Hook previous = Log::SetHook(
        [&](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    Attack({0, 1, 0}, {-1, 0.2f}, 1, 1);
    Attack({0, 1, 0}, {0.1f, 1}, 1, 1);
    Log::SetHook(previous);
    std::vector<std::pair<LogLevel, std::string>> attackLines;
    for (const auto& line : lines)
        if (line.second.starts_with("[KovaniMap]: ")) attackLines.push_back(line);
    using L = std::pair<LogLevel, std::string>;
    EXPECT_EQ(attackLines, (std::vector<L>{{LogLevel::Debug, "[KovaniMap]: AttackMineMap"},
                                           {LogLevel::Debug, "[KovaniMap]: (-1, 0, 0)"},
                                           {LogLevel::Debug, "[KovaniMap]: AttackMineMap"},
                                           {LogLevel::Debug, "[KovaniMap]: (0, 1, 0)"}}));
}

TEST_F(KovaniMapTest, AnAttackOfDistanceZeroHitsNothing) {
    // Tiles lie directly below the attacker, so only the distance of 0 spares them.
    Attack({0, 1, 0}, {0, -1}, 0, 5);
    EXPECT_TRUE(effects->calls.empty());
}

TEST_F(KovaniMapTest, DamageAccumulatesUntilAHitDestroysTheTileForOneProp) {
    // From (-3, 0) attacking right the band is x = -2 at y = -1, 0, 1; only y = -1, 0 hold tiles.
    Attack({-3, 0, 0}, {1, 0}, 1, 4);
    EXPECT_FLOAT_EQ(map->HealthAt({-2, 0, 0}), 6);
    // The band starts at its lowest cell, so the first call belongs to (-2, -1), while HealthAt
    // above reads its neighbour (-2, 0). Both have 6 of 10 left.
    EXPECT_EQ(effects->calls[0], "blood -1.5,-0.5 0.6");
    Attack({-3, 0, 0}, {1, 0}, 1, 4);
    // Two tiles with two calls each filled indices 0 to 3, so the second attack starts at 4, with
    // 2 of 10 health left.
    EXPECT_EQ(effects->calls[4], "blood -1.5,-0.5 0.2");
    effects->calls.clear();
    Attack({-3, 0, 0}, {1, 0}, 1, 4);
    // The third hit takes 4 from the remaining 2. The blood share stops at 0 instead of going
    // negative, while the damage still shows the full 4.
    EXPECT_EQ(effects->calls[0], "blood -1.5,-0.5 0");
    EXPECT_EQ(effects->calls[1], "damage -1.5,-0.5 4");
    EXPECT_EQ(effects->calls[2], "item 1");
    EXPECT_EQ(Props("20000002"), 2);  // both tiles of the band
    EXPECT_FALSE(map->mineMap()->HasTile({-2, 0, 0}));
    EXPECT_TRUE(map->backgroundMap()->HasTile({-2, 0, 0}));
}

TEST_F(KovaniMapTest, OneAttackGivesItsWholeHaulInOneCommandWithOneSave) {
    int commits = 0;
    // Installed after SetUp, so the count covers only what the attacks below write.
    Prefs::UseBackend(std::make_unique<CountingPrefs>(commits));
    std::vector<std::string> counts;
    EventToken heard =
        App().RegisterEvent<PropCountChangedEvent>([&](const PropCountChangedEvent& e) {
            counts.push_back(e.PropUuid + "=" + std::to_string(e.CurrentCount));
        });
    Log::ClearHistory();
    // From (-3, -1) to the right the band is x = -2 at y = -2 (Z), -1 (A) and 0 (A).
    Attack({-3, -1, 0}, {1, 0}, 1, 10);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(Props("20000001"), 1);
    EXPECT_EQ(Props("20000002"), 2);
    // The two A tiles are added up before the command is sent, so there is one event with 2 and no
    // step through 1.
    EXPECT_EQ(counts, (std::vector<std::string>{"20000001=1", "20000002=2"}));  // band order
    EXPECT_TRUE(Log::Contains("[AddPropCommand]: 20000002 2"));
    EXPECT_TRUE(Log::Contains("[AddPropCommand]: 20000001 1"));
    // An attack that destroys nothing writes nothing.
    Attack({-3, -1, 0}, {1, 0}, 1, 10);
    EXPECT_EQ(commits, 1);
    // The handler refers to the local counts, so it is removed before that vector goes away.
    heard.Unregister();
}

TEST_F(KovaniMapTest, AHitForExactlyTheRemainingHealthDestroys) {
    // The hit leaves exactly 0 health, which already counts as destroyed.
    Attack({-3, 0, 0}, {1, 0}, 1, 10);
    EXPECT_FALSE(map->mineMap()->HasTile({-2, 0, 0}));
}

TEST_F(KovaniMapTest, AMineOfHealthZeroFallsToADamageOfZero) {
    // A tile falls once its health is not above zero after the hit, and 0 - 0 meets that.
    Attack({-1, -3, 0}, {0, 1}, 1, 0);  // band y = -2, x = -2 .. 0: three Z
    EXPECT_EQ(Props("20000001"), 3);
}

TEST_F(KovaniMapTest, UnbreakableTilesTakeNoDamageAndShowNothing) {
    Attack({1, -2, 0}, {1, 0}, 1, 100);  // band x = 2: y = -3 none, -2 "?", -1 A
    effects->calls.clear();
    Attack({0, -3, 0}, {0, 1}, 1, 100);  // band y = -2, x = -1 (Z), 0 (Z), 1 (X)
    EXPECT_TRUE(map->mineMap()->HasTile({1, -2, 0}));
    EXPECT_EQ(Props("20000011"), 0);
    // Each destroyed Z gives blood, damage and item, so two of them make 6 calls; X adds none,
    // even at 100 damage.
    EXPECT_EQ(effects->calls.size(), 6u);  // only the two Z tiles
}

TEST_F(KovaniMapTest, ADestroyedTileIsNotHitAgainBeforeItReturns) {
    Attack({-3, 0, 0}, {1, 0}, 1, 10);
    effects->calls.clear();
    Attack({-3, 0, 0}, {1, 0}, 1, 10);
    EXPECT_TRUE(effects->calls.empty());
    EXPECT_EQ(Props("20000002"), 2);
    // The second attack neither lists the two tiles again nor restarts them as new entries.
    EXPECT_EQ(map->destroyedTiles().size(), 2u);
}

TEST_F(KovaniMapTest, ATileReturnsAfterTenSecondsWhole) {
    Attack({-3, 0, 0}, {1, 0}, 1, 10);
    // The two steps stop at 9.9 and 10.1 seconds, one on each side of the ten second mark.
    AdvanceSeconds(9.9);
    EXPECT_FALSE(map->mineMap()->HasTile({-2, 0, 0}));
    AdvanceSeconds(0.2);
    EXPECT_TRUE(map->mineMap()->HasTile({-2, 0, 0}));
    // The tile comes back with full health, not with the 0 it was destroyed at.
    EXPECT_FLOAT_EQ(map->HealthAt({-2, 0, 0}), 10);
    EXPECT_FALSE(map->backgroundMap()->HasTile({-2, 0, 0}));  // the backdrop goes with it
    EXPECT_TRUE(map->destroyedTiles().empty());
}

TEST_F(KovaniMapTest, ATileWaitsWhileThePlayerStandsNearAndLooksAgainEachSecond) {
    GameObject& playerObject = GameObject::Create("Player");
    auto& player = playerObject.AddComponent<StandInPlayer>();
    // The map finds the player through this pointer; tests that leave it unset see tiles return on
    // time.
    System<GameSystem>().PlayerController = &player;
    playerObject.transform().SetPosition({-1.5f, 1.5f, 0});  // 2 units from (-1.5, -0.5)
    Attack({-3, 0, 0}, {1, 0}, 1, 10);
    // The tile was due at 10 seconds, so by 12 it has been held back at more than one look.
    AdvanceSeconds(12);
    EXPECT_FALSE(map->mineMap()->HasTile({-2, 0, 0}));
    playerObject.transform().SetPosition({5, 5, 0});
    AdvanceSeconds(0.5);
    EXPECT_FALSE(map->mineMap()->HasTile({-2, 0, 0}));  // measured again only once a second
    // Now 1.1 seconds have passed since the player left, long enough to include the next look.
    AdvanceSeconds(0.6);
    EXPECT_TRUE(map->mineMap()->HasTile({-2, 0, 0}));
}

TEST_F(KovaniMapTest, ADestroyedPlayerNoLongerHoldsATileBack) {
    GameObject& playerObject = GameObject::Create("Player");
    auto& player = playerObject.AddComponent<StandInPlayer>();
    System<GameSystem>().PlayerController = &player;
    playerObject.transform().SetPosition({-1.5f, 0.5f, 0});
    Attack({-3, 0, 0}, {1, 0}, 1, 10);
    AdvanceSeconds(10.5);
    // PlayerController is left as it was, so the map itself has to notice that the player is gone.
    Destroy(playerObject);
    // Longer than the one second between looks, so at least one look happens after the player is
    // destroyed.
    AdvanceSeconds(1.1);
    EXPECT_TRUE(map->mineMap()->HasTile({-2, 0, 0}));
}

}  // namespace

namespace {

TEST_F(KovaniMapTest, AnAbsurdReachFromACorruptTableStopsAtTheLevelsEdge) {
    Attack({0, 1, 0}, {0, -1}, INT32_MAX, 100);  // band x = -1 .. 1, down through y = -2
    // Three columns of A over two rows give 6. The row y = -2 gives 2 Z, and the X at x = 1 stays.
    EXPECT_EQ(Props("20000002"), 6);
    EXPECT_EQ(Props("20000001"), 2);
    // Adding this reach to x = 3 would overflow a 32-bit int, so the band has to be cut to the
    // level before it is walked.
    Attack({3, 1, 0}, {1, 0}, INT32_MAX, 100);  // outside the level, away from it
    Attack({-1, 5, 0}, {0, 1}, INT32_MAX, 100);
    // Still the 6 + 2 tiles of the first attack.
    EXPECT_EQ(map->destroyedTiles().size(), 8u);
}

}  // namespace
