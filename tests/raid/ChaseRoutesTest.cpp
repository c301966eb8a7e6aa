// Finding the way: the level's grid (clear lines, the shared distance field) and chasers,
// hunting allies and wanderers walking a drawn level with real walls.
#include <string_view>
#include <vector>

#include "RaidSceneSupport.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Tilemap.h"
#include "platform/physics/TilemapCollider2D.h"
#include "raid/ChaseRoutes.h"
#include "raid/NavGrid.h"

using namespace Brindor;
using State = AiCharacter::EnemyState;

namespace {

/// A grid drawn in text, top row first: '#' is a blocked cell.
NavGrid Drawn(const std::vector<std::string_view>& rows) {
    const int height = static_cast<int>(rows.size());
    NavGrid grid(static_cast<int>(rows.front().size()), height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == '#') grid.SetBlocked({c, height - 1 - r}, true);
    return grid;
}

// An L of walls between the chaser's corner (c) and the player's (p): the straight line is
// blocked, the way round leads over the open top.
const std::vector<std::string_view> L_LEVEL = {
    "################", "#..............#", "#..............#", "#..............#",
    "#.....#........#", "#..c..#...p....#", "#.....#........#", "#.....#........#",
    "#.....########.#", "#..............#", "################",
};

// A cup open away from the player: a chaser pushing straight at the player presses into its
// bottom and slides only into its arms, so without a route it never gets out, on any build.
const std::vector<std::string_view> CUP_LEVEL = {
    "################", "#..............#", "#..#######.....#",
    "#........#.....#", "#..c.....#..p..#", "#........#.....#",
    "#..#######.....#", "#..............#", "################",
};

Vector2 CellCentre(const std::vector<std::string_view>& rows, char mark) {
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == mark) return NavGrid::CentreOf({c, height - 1 - r});
    return {};
}

}  // namespace

// ---- The grid --------------------------------------------------------------------------

TEST(NavGridLines, AClearLineIsOneNoCircleOfTheBodyOnTheWayTouchesABlockedCell) {
    const NavGrid grid = Drawn({
        "......",
        "..#...",
        "......",
    });
    struct Case {
        Vector2 from, to;
        float radius;
        bool clear;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {5.5f, 0.5f}, 0.36f, true},   // the row under the block
        {{0.5f, 1.5f}, {5.5f, 1.5f}, 0.1f, false},   // straight through it
        {{1.0f, 2.3f}, {4.0f, 2.3f}, 0.36f, false},  // a wide body grazes its top
        {{1.0f, 2.3f}, {4.0f, 2.3f}, 0.25f, true},   // a narrower one passes
        {{0.5f, 0.5f}, {-0.5f, 0.5f}, 0.1f, false},  // off the grid is blocked
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.ClearLine(c.from, c.to, c.radius), c.clear)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y << " r "
            << c.radius;
}

TEST(DistanceFields, DistancesWalkRoundWallsNeverCutCornersAndLeaveSealedCellsUnreachable) {
    const NavGrid grid = Drawn({
        "..#..",
        "..#.#",
        "....#",
        "####.",
    });
    DistanceField field;
    field.Build(grid, {0, 3});  // top left
    EXPECT_FLOAT_EQ(field.Distance({0, 3}), 0);
    EXPECT_FLOAT_EQ(field.Distance({1, 3}), 1);
    // Round the wall's foot: one diagonal step, then straight steps only, since each
    // diagonal past the wall's end would cut its corner.
    EXPECT_NEAR(field.Distance({3, 3}), 1.41421356f + 5, 1e-4f);
    EXPECT_TRUE(std::isinf(field.Distance({4, 0}))) << "cut off by diagonal corners only";
    EXPECT_TRUE(std::isinf(field.Distance({2, 3}))) << "a wall has no distance";
    DistanceField onWall;
    onWall.Build(grid, {2, 3});
    EXPECT_TRUE(std::isinf(onWall.Distance({0, 3})));
    EXPECT_FALSE(onWall.Steer(grid, {0.5f, 3.5f}, 0.36f).has_value());
}

TEST(DistanceFields, SteeringAimsStraightAtTheFarthestCellOfTheRouteItCanReach) {
    const NavGrid grid = Drawn(L_LEVEL);
    DistanceField field;
    field.Build(grid, NavGrid::CellOf(CellCentre(L_LEVEL, 'p')));
    // Every step of the steered walk lowers the distance left, and the walk arrives.
    Vector2 at = CellCentre(L_LEVEL, 'c');
    int steps = 0;
    for (; steps < 400 && NavGrid::CellOf(at) != field.goal(); ++steps) {
        auto way = field.Steer(grid, at, 0.36f);
        ASSERT_TRUE(way.has_value()) << "step " << steps;
        ASSERT_TRUE(grid.ClearCircle(at + *way * 0.1f, 0.36f)) << "step " << steps;
        at = at + *way * 0.1f;
    }
    EXPECT_EQ(NavGrid::CellOf(at), field.goal());
    EXPECT_LT(steps, 180) << "a route round the top, not a wander";
}

// ---- Chasers in a level ----------------------------------------------------------------

class Routes : public RaidSceneTest {
protected:
    /// Walls for the physics (a colliding tile map) and, unless `withRoutes` is false, the
    /// routes over the same cells.
    void BuildLevel(const std::vector<std::string_view>& rows, bool withRoutes = true) {
        GameObject& level = GameObject::Create("Level");
        auto& tiles = level.AddComponent<Tilemap>();
        auto wall = std::make_shared<Tile>();
        wall->collides = true;
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
                if (rows[r][c] == '#') tiles.SetTile({c, height - 1 - r, 0}, wall);
        level.AddComponent<TilemapCollider2D>().friction = 0;
        if (withRoutes) level.AddComponent<ChaseRoutes>().grid = Drawn(rows);
    }
    static float Distance(const CharacterBase& a, const CharacterBase& b) {
        return (a.Position() - b.Position()).magnitude();
    }
    /// Runs up to `seconds` until `chaser` is in its attack state.
    bool ChaseUntilAttack(AiCharacter& chaser, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            AdvanceSeconds(0.1);
            if (chaser.currentState == State::Attack) return true;
        }
        return false;
    }
};

TEST_F(Routes, AChaserBehindAnLOfWallsWalksRoundItToThePlayer) {
    struct Case {
        const char* level;
        const std::vector<std::string_view>* rows;
        bool withRoutes;
    };
    // The cup without routes shows that the walls do hold a plain chase; the L alone does not
    // on every build, since a chaser sliding along its wall may come off its end.
    for (const Case& k : {Case{"L", &L_LEVEL, true}, Case{"cup", &CUP_LEVEL, true},
                          Case{"cup", &CUP_LEVEL, false}}) {
        BuildLevel(*k.rows, k.withRoutes);
        const Vector2 c = CellCentre(*k.rows, 'c'), p = CellCentre(*k.rows, 'p');
        Enemy& enemy = StandEnemy(c.x, c.y);
        enemy.detectRadius = 20;
        PlayerController& player = StandPlayer(p.x, p.y);
        Step();
        EXPECT_EQ(ChaseUntilAttack(enemy, 20), k.withRoutes)
            << k.level << (k.withRoutes ? " with" : " without") << " routes; stopped "
            << Distance(enemy, player) << " from the player";
        if (k.withRoutes) {
            EXPECT_LE(enemy.longestStuck(), AiCharacter::STUCK_SECONDS + 0.1f) << k.level;
        }
        SceneManager::LoadNow("Main");
        Step();
    }
}

TEST_F(Routes, AnAllyHuntingAnEnemyBehindTheWallsWalksRoundThemToo) {
    BuildLevel(L_LEVEL);
    const Vector2 c = CellCentre(L_LEVEL, 'c'), p = CellCentre(L_LEVEL, 'p');
    Allies& ally = StandAlly(c.x, c.y);
    ally.detectRadius = 20;
    Enemy& enemy = StandEnemy(p.x, p.y);
    Step();
    enemy.SetEnabled(false);  // stands still
    EXPECT_TRUE(ChaseUntilAttack(ally, 20)) << Distance(ally, enemy) << " from the enemy";
}

TEST_F(Routes, WhereTheLineIsClearTheChaseIsTheStraightOneAtChaseSpeed) {
    BuildLevel(L_LEVEL);
    const Vector2 p = CellCentre(L_LEVEL, 'p');
    Enemy& enemy = StandEnemy(p.x - 3, p.y + 2.4f);  // same side of the wall, off the axes
    PlayerController& player = StandPlayer(p.x, p.y);
    Step();
    enemy.SetEnabled(false);
    enemy.target = &player.gameObject();
    enemy.currentState = State::Chase;
    enemy.RunState(0.016f);
    const Vector2 straight = (player.Position() - enemy.Position()).normalized();
    EXPECT_EQ(enemy.rb->velocity(), straight * enemy.chaseSpeed * enemy.moveSpeed);
}

TEST_F(Routes, AChaserHeldByWhatTheGridDoesNotShowWalksRoundItAfterASecond) {
    BuildLevel({
        "##########",
        "#........#",
        "#........#",
        "#........#",
        "#........#",
        "#........#",
        "##########",
    });
    // A crate the grid does not know of, square across the straight line.
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({5, 3.5f, 0});
    crate.AddComponent<BoxCollider2D>().size = {0.6f, 2.4f};
    Enemy& enemy = StandEnemy(2.5f, 3.5f);
    enemy.detectRadius = 20;
    PlayerController& player = StandPlayer(7.5f, 3.5f);
    Step();
    EXPECT_TRUE(ChaseUntilAttack(enemy, 10)) << Distance(enemy, player) << " from the player";
    EXPECT_GT(enemy.longestStuck(), AiCharacter::STUCK_SECONDS) << "it was held first";
    EXPECT_LE(enemy.longestStuck(), AiCharacter::STUCK_SECONDS + 0.1f);
}

TEST_F(Routes, AWandererFacingAWallTurnsToAFreeDirection) {
    BuildLevel({
        "#####",
        "#...#",
        "#...#",
        "#...#",
        "#####",
    });
    Allies& ally = StandAlly(1.45f, 2.5f);  // close to the west wall
    Step();
    ally.SetEnabled(false);
    ally.currentState = State::Wander;
    ally.wanderDirection = {-1, 0};
    ally.RunState(0.016f);
    EXPECT_GT(ally.wanderDirection.x, -0.8f) << "no longer into the wall";
    EXPECT_NEAR(ally.wanderDirection.magnitude(), 1, 1e-4f);
    ASSERT_NE(ChaseRoutes::Current(), nullptr);
    EXPECT_TRUE(ChaseRoutes::Current()->grid.ClearCircle(
        ally.Position() + ally.wanderDirection * AiCharacter::WALL_LOOK, 0.36f));
}

TEST_F(Routes, EveryChaserOfThePlayerReadsTheSameFieldRebuiltOnlyAsThePlayerWalks) {
    BuildLevel(L_LEVEL);
    const Vector2 c = CellCentre(L_LEVEL, 'c'), p = CellCentre(L_LEVEL, 'p');
    std::vector<Enemy*> chasers;
    for (int i = 0; i < 6; ++i) {
        chasers.push_back(&StandEnemy(c.x - 1 + 0.8f * (i % 3), c.y - 1 + 2 * (i / 3)));
        chasers.back()->detectRadius = 20;
    }
    StandPlayer(p.x, p.y);
    Step();
    AdvanceSeconds(2);
    EXPECT_EQ(ChaseRoutes::Current()->fieldBuilds(), 1) << "the player stood still";
}
