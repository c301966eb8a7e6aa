// Tile maps: cells and conversions, and the collider that follows tile changes.
#include "PhysicsTestSupport.h"

#include <cmath>

#include "platform/physics/Grid.h"
#include "platform/physics/TilemapCollider2D.h"

// Checks tile maps from cell arithmetic up to bodies that land on, run across and fall through
// their colliders. Most tests build a map with Ground, change it through SetTile, and then either
// read the map back directly or run fixed steps and look at positions and trigger records. Tiles
// occupy whole unit cells there, so a floor on row 0 has its top at y = 1, and a box 0.8 high
// rests on it with its centre at 1.4.
class Tilemaps : public PhysicsTest {
protected:
    /// A floating box that runs with its own speed, set again every fixed step.
    struct Runner : public Component {
        // Must be set before the first fixed step, since FixedUpdate uses it without a check.
        Rigidbody2D* rb = nullptr;
        float speed = 5;
        // Keeps the vertical speed, so gravity and the floor still act on the box while its run is
        // renewed.
        void FixedUpdate() override { rb->SetVelocity({speed, rb->velocity().y}); }
    };
};

TEST_F(Tilemaps, CellsConvertBetweenWorldAndGrid) {
    GameObject& gridObject = Object("Grid", {10, 0});
    gridObject.AddComponent<Grid>().cellSize = {0.5f, 0.5f};
    GameObject& layer = Object("Layer", {0, 0}, &gridObject.transform());
    // Puts the map's origin back on the grid's, at x = 10, whatever offset the placement above
    // left.
    layer.transform().SetLocalPosition({0, 0, 0});
    auto& map = layer.AddComponent<Tilemap>();

    struct Case {
        Vector3 world;
        Vector3Int cell;
    };
    // A cell is the floor of (world - origin) / cell size. For x = 8.9 that is -1.1 / 0.5 = -2.2,
    // so cell -3; cutting off the fraction would wrongly give -2.
    const Case cases[] = {{{10.6f, 0.2f, 0}, {1, 0, 0}},
                          {{10.0f, 0.0f, 0}, {0, 0, 0}},
                          {{9.9f, -0.1f, 0}, {-1, -1, 0}},
                          {{8.9f, 1.4f, 0}, {-3, 2, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(map.WorldToCell(c.world), c.cell);
    // The centre lies half a cell in: 10 + 1.5 * 0.5 = 10.75. CellToWorld gives the lower left
    // corner instead: 10 - 0.5 = 9.5.
    EXPECT_EQ(map.GetCellCenterWorld({1, 0, 0}), Vector3(10.75f, 0.25f, 0));
    EXPECT_EQ(map.CellToWorld({-1, -1, 0}), Vector3(9.5f, -0.5f, 0));
}

TEST_F(Tilemaps, TilesAreSetReadRemovedAndCounted) {
    Tilemap& map = Ground();
    EXPECT_TRUE(map.cellBounds().empty);
    const uint64_t before = map.changeCount();
    map.SetTile({3, -2, 0}, stone);
    map.SetTile({-1, 4, 0}, stone);
    map.SetTile({0, 0, 1}, stone);
    EXPECT_TRUE(map.HasTile({3, -2, 0}));
    EXPECT_EQ(map.GetTile({-1, 4, 0}), stone);
    EXPECT_EQ(map.GetTile({5, 5, 0}), nullptr);
    const CellBounds b = map.cellBounds();
    EXPECT_EQ(b.min, (Vector3Int{-1, -2, 0}));
    EXPECT_EQ(b.max, (Vector3Int{3, 4, 1}));
    // Both corners are included, so each size is max - min + 1: for x, 3 - (-1) + 1 = 5.
    EXPECT_EQ(b.size(), (Vector3Int{5, 7, 2}));
    EXPECT_GT(map.changeCount(), before);

    map.SetColor({3, -2, 0}, Color::red());
    map.color = Color::gray();
    int seen = 0;
    map.ForEachTile([&](Vector3Int cell, const Tile& tile, Color tint) {
        ++seen;
        EXPECT_EQ(tile.name, "Stone");
        if (cell == Vector3Int{3, -2, 0}) {
            // The tint handed out is the map's colour times the cell's own.
            EXPECT_EQ(tint, Color::gray() * Color::red());
        }
    });
    EXPECT_EQ(seen, 3);

    map.SetTile({3, -2, 0}, nullptr);
    EXPECT_FALSE(map.HasTile({3, -2, 0}));
    // The colour goes with the tile, so an empty cell reads as white again.
    EXPECT_EQ(map.GetColor({3, -2, 0}), Color::white());
    map.ClearAllTiles();
    EXPECT_EQ(map.tileCount(), 0);
    EXPECT_TRUE(map.cellBounds().empty);
}

TEST_F(Tilemaps, BoundsFollowEveryCellThatComesAndGoes) {
    Tilemap& map = Ground();
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y)
            map.SetTile({x, y, 0}, stone);
    }
    // The rows build on each other: each starts from the map the row before left. The third undoes
    // the second, and its cell alone held both the right and the bottom edge, so both must shrink
    // back.
    const struct {
        const char* what;
        Vector3Int cell;
        bool set;
        Vector3Int min, max;
    } steps[] = {
        {"an inner cell goes", {2, 2, 0}, false, {0, 0, 0}, {4, 4, 0}},
        {"a cell beyond the edge comes", {7, -1, 0}, true, {0, -1, 0}, {7, 4, 0}},
        {"the only cell on an edge goes", {7, -1, 0}, false, {0, 0, 0}, {4, 4, 0}},
        {"one of many on an edge goes", {4, 2, 0}, false, {0, 0, 0}, {4, 4, 0}},
    };
    for (const auto& s : steps) {
        map.SetTile(s.cell, s.set ? stone : nullptr);
        const CellBounds b = map.cellBounds();
        EXPECT_EQ(b.min, s.min) << s.what;
        EXPECT_EQ(b.max, s.max) << s.what;
    }
    map.ClearAllTiles();
    EXPECT_TRUE(map.cellBounds().empty);
    // The first tile after a clear sets both corners; nothing of the old 0 to 4 range may remain.
    map.SetTile({-3, 9, 0}, stone);
    EXPECT_EQ(map.cellBounds().min, (Vector3Int{-3, 9, 0}));
    EXPECT_EQ(map.cellBounds().max, (Vector3Int{-3, 9, 0}));
}

TEST_F(Tilemaps, BodyRestsOnTilesAndFallsOnceTheTileUnderItIsRemoved) {
    Tilemap& map = Ground();
    Floor(map, -5, 5);
    GameObject& crate = Object("Crate", {0, 3});
    Rigidbody2D& rb = Body(crate, RigidbodyType2D::Dynamic);
    Box(crate, {0.8f, 0.8f});
    // Three seconds: time to drop from y = 3, settle and fall asleep.
    FixedSteps(150);
    EXPECT_NEAR(crate.transform().position().y, 1.4f, 0.03f);
    EXPECT_TRUE(rb.IsSleeping());  // resting long enough for Box2D to put it to sleep

    // The crate spans x -0.4 to 0.4 and stands on cells -1 and 0, so both must go before it can
    // fall. It is asleep by now, so the removal also has to wake it.
    map.SetTile({-1, 0, 0}, nullptr);
    map.SetTile({0, 0, 0}, nullptr);
    FixedSteps(50);
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

TEST_F(Tilemaps, NonCollidingTilesDoNotHoldABody) {
    Tilemap& map = Ground();
    auto grass = std::make_shared<Tile>();
    grass->collides = false;
    for (int x = -3; x <= 3; ++x)
        map.SetTile({x, 0, 0}, grass);
    GameObject& crate = Object("Crate", {0, 3});
    Body(crate, RigidbodyType2D::Dynamic);
    Box(crate, {0.8f, 0.8f});
    FixedSteps(60);
    EXPECT_LT(crate.transform().position().y, 0.0f);
}

TEST_F(Tilemaps, BodyRunsAcrossThirtyFlatTilesWithoutSnagging) {
    // A box free to tip is what catches on the inner faces of tiles laid side by side.
    for (float speed : {5.0f, 10.0f}) {
        SCOPED_TRACE(speed);
        Tilemap& map = Ground();
        Floor(map, 0, 29);  // crosses the chunk border at x = 16
        // Starts 0.02 above its resting height, so it lands softly.
        GameObject& runnerObject = Object("Runner", {0.5f, 1.42f});
        Rigidbody2D& rb = Body(runnerObject, RigidbodyType2D::Dynamic);
        Box(runnerObject, {0.8f, 0.8f});
        Runner& runner = runnerObject.AddComponent<Runner>();
        runner.rb = &rb;
        runner.speed = speed;
        FixedSteps(10);  // settle onto the floor

        float lastX = runnerObject.transform().position().x;
        // At speed 5 a step covers 0.1, so the remaining 27 units take about 270 steps; the cap of
        // 400 only ends a run that gets stuck.
        for (int steps = 0; lastX < 28.5f && steps < 400; ++steps) {
            FixedSteps(1);
            const Vector3 p = runnerObject.transform().position();
            // A full step is 0.02 * speed. At speed 5 that is 0.1, and less than 0.08 counts as a
            // snag.
            ASSERT_GT(p.x - lastX, 0.016f * speed) << "snagged at x = " << p.x;
            ASSERT_NEAR(p.y, 1.41f, 0.02f) << "bumped at x = " << p.x;
            lastX = p.x;
        }
        EXPECT_GE(lastX, 28.5f);
        // The grid takes its map along as a child. The step below lets both destroys take effect
        // before the next speed builds its own floor.
        Destroy(map.transform().parent()->gameObject());
        Destroy(runnerObject);
        FixedSteps(1);
    }
}

TEST_F(Tilemaps, ChildTriggerHearsTheExitWhenTheTileItTouchedIsRemoved) {
    Tilemap& map = Ground();
    Floor(map, -5, 5);
    GameObject& player = Object("Player", {0.5f, 1.5f});
    Rigidbody2D& rb = Body(player, RigidbodyType2D::Dynamic);
    // Keeps the checker under the feet; a tipping player would swing it aside.
    rb.freezeRotation = true;
    Box(player, {0.8f, 0.8f});
    auto playerHeard = Record(player);
    GameObject& checker = Object("GroundChecker", {0, 0}, &player.transform());
    checker.transform().SetLocalPosition({0, -0.4f, 0});
    // With the player at rest the checker spans y 0.95 to 1.05 and x 0.25 to 0.75, so it touches
    // only the tile in cell 0.
    Box(checker, {0.5f, 0.1f}, true);
    auto checkerHeard = Record(checker);
    FixedSteps(60);
    ASSERT_EQ(checkerHeard->enters, 1);
    EXPECT_GT(checkerHeard->stays, 10);
    EXPECT_EQ(playerHeard->enters, 1);  // the body's object hears its child's trigger

    // A neighbouring tile changes too: rebuilding the chunk must not look like an exit.
    map.SetTile({3, 0, 0}, nullptr);
    FixedSteps(1);
    EXPECT_EQ(checkerHeard->exits, 0);

    map.SetTile({0, 0, 0}, nullptr);
    FixedSteps(1);
    EXPECT_EQ(checkerHeard->exits, 1);
    // The record still holds the enter and the stays from before, so only its last line is
    // compared.
    EXPECT_EQ(checkerHeard->Take().back(), "exit Ground");
    EXPECT_EQ(playerHeard->exits, 1);
}

TEST_F(Tilemaps, TileChangesShowInTheCollisionShapeAtOnce) {
    Tilemap& map = Ground();
    Floor(map, 0, 63);
    auto& collider = *map.GetComponent<TilemapCollider2D>();
    // The bounds are read with no step run, here and after the changes, so the collider must catch
    // up with its tiles when asked.
    const Rect before = collider.bounds();
    EXPECT_NEAR(before.width, 64.0f, 1e-4f);
    map.SetTile({70, 0, 0}, stone);  // a new chunk
    map.SetTile({0, 0, 0}, nullptr);
    const Rect after = collider.bounds();
    EXPECT_NEAR(after.xMin(), 1.0f, 1e-4f);
    EXPECT_NEAR(after.xMax(), 71.0f, 1e-4f);
}

TEST_F(Tilemaps, IgnoredLayerLetsABodyFallThroughTheMap) {
    Tilemap& map = Ground();
    Floor(map, -5, 5);
    map.gameObject().layer = 8;
    GameObject& ghost = Object("Ghost", {0, 3});
    ghost.layer = 9;
    Body(ghost, RigidbodyType2D::Dynamic);
    Box(ghost, {0.8f, 0.8f});
    // A control on a layer that isn't ignored: it must still land on the map the ghost falls
    // through.
    GameObject& crate = Object("Crate", {3, 3});
    Body(crate, RigidbodyType2D::Dynamic);
    Box(crate, {0.8f, 0.8f});
    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because the setting holds for the pair in either order.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    FixedSteps(60);
    EXPECT_LT(ghost.transform().position().y, 0.0f);
    EXPECT_NEAR(crate.transform().position().y, 1.4f, 0.03f);
}

// Dug-out cells and columns are kept for the next tiles; what was there must not come back.
TEST_F(Tilemaps, ACellRefilledAfterItWasClearedStartsClean) {
    Tilemap& map = Ground();
    auto moss = std::make_shared<Tile>();
    moss->collides = false;
    auto gravel = std::make_shared<Tile>();
    for (int x = 0; x < 100; ++x) {
        map.SetTile({x, 0, 0}, gravel);
        map.SetColor({x, 0, 0}, Color::red());
    }
    for (int x = 0; x < 100; ++x)
        map.SetTile({x, 0, 0}, nullptr);
    // One owner is left, the local pointer.
    EXPECT_EQ(gravel.use_count(), 1);  // no cleared cell holds on to the tile
    EXPECT_TRUE(map.SolidCells().empty());

    map.SetTile({5, 7, 0}, moss);
    map.SetTile({6, 7, 0}, stone);
    map.SetTile({6, 7, 1}, stone);
    // Two colliding tiles shared this column; removing one must not clear the solidity the other
    // still gives.
    map.SetTile({6, 7, 1}, nullptr);
    EXPECT_EQ(map.tileCount(), 2);
    EXPECT_EQ(map.GetTile({5, 7, 0}), moss);
    EXPECT_EQ(map.GetColor({5, 7, 0}), Color::white());
    EXPECT_FALSE(map.HasTile({0, 0, 0}));
    EXPECT_FALSE(map.IsSolid(5, 7));
    EXPECT_TRUE(map.IsSolid(6, 7));  // the colliding tile at z 0 still stands
    EXPECT_EQ(map.SolidCells(), (std::vector<Vector2Int>{{6, 7}}));
}

TEST_F(Tilemaps, ListenersHearChangesMadeWhileTheyRun) {
    Tilemap& map = Ground();
    std::vector<Vector3Int> heard;
    int once = 0;
    // The id is assigned only after this call returns, which is in time because the listener first
    // runs at the SetTile below.
    once = map.AddChangeListener([&](Vector3Int cell) {
        map.RemoveChangeListener(once);  // leaves during its own call
        heard.push_back(cell);
    });
    map.AddChangeListener([&](Vector3Int cell) {
        heard.push_back(cell);
        if (cell.x == 0) map.SetTile({1, 0, 0}, stone);  // a change made inside a change
    });
    map.SetTile({0, 0, 0}, stone);
    // The first listener hears cell 0 and leaves, the second hears cell 0 and sets cell 1 from
    // inside its call, and that change reaches only the second.
    const std::vector<Vector3Int> expected = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(heard, expected);
    heard.clear();
    map.SetTile({2, 0, 0}, stone);
    EXPECT_EQ(heard, (std::vector<Vector3Int>{{2, 0, 0}}));
}
