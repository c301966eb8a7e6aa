// NavGrid: where a character can stand in a raid level, one cell per tile, and the two route
// questions the AI asks of it — is the straight line between two points clear for a body of a
// given radius, and which way does the shortest walk towards a goal cell go.
//
// Cell (x, y) covers [x, x + 1) x [y, y + 1) in world units (one tile is one unit, the map's
// root at the origin). A cell is blocked when a wall, desk, tree, pond or loot box stands on
// it; everything outside the grid is blocked. The grid knows nothing of the physics engine:
// the map builds it from the level file, so the AI's routes never depend on how collision
// queries are answered.
//
// DistanceField is one Dijkstra pass from a goal cell over the free cells (8 neighbours, a
// diagonal step costs sqrt 2 and never cuts a blocked corner). Every chaser of the same goal
// reads the same field, so a hundred chasers cost one pass and a hundred cheap look-ups.
//
// Depends on: engine Math, TiledLevel (pure; no scene).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Brindor {

struct TiledLevel;

class NavGrid {
public:
    NavGrid() = default;
    /// A grid of `width` x `height` free cells.
    NavGrid(int width, int height);
    /// The level's grid: the cells of its colliding layers and of its loot boxes blocked.
    static NavGrid FromLevel(const TiledLevel& level);

    int width() const { return _width; }
    int height() const { return _height; }
    bool Inside(Vector2Int cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < _width && cell.y < _height;
    }
    /// Whether a body cannot stand on the cell (true outside the grid).
    bool Blocked(Vector2Int cell) const { return !Inside(cell) || _blocked[Index(cell)] != 0; }
    void SetBlocked(Vector2Int cell, bool blocked);
    /// The cell that holds a world point.
    static Vector2Int CellOf(Vector2 world);
    /// The world centre of a cell.
    static Vector2 CentreOf(Vector2Int cell) {
        return {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f};
    }
    /// Whether a circle of `radius` world units moved straight from `from` to `to` touches no
    /// blocked cell.
    bool ClearLine(Vector2 from, Vector2 to, float radius) const;
    /// Whether a circle of `radius` at `centre` touches no blocked cell.
    bool ClearCircle(Vector2 centre, float radius) const;
    size_t Index(Vector2Int cell) const {
        return static_cast<size_t>(cell.y) * static_cast<size_t>(_width) +
               static_cast<size_t>(cell.x);
    }

private:
    int _width = 0, _height = 0;  // cells
    std::vector<uint8_t> _blocked;
};

class DistanceField {
public:
    static constexpr float UNREACHABLE = std::numeric_limits<float>::infinity();

    /// Walking distances (world units) from every free cell to `goal`; unreachable cells
    /// and blocked ones keep UNREACHABLE. A blocked or outside goal leaves every cell so.
    void Build(const NavGrid& grid, Vector2Int goal);
    float Distance(Vector2Int cell) const;
    Vector2Int goal() const { return _goal; }
    bool built() const { return !_distance.empty(); }

    /// The unit direction a body of `radius` at `from` takes along its shortest walk to the
    /// goal: towards the farthest cell of the route ahead that it can reach in a straight
    /// line. None on the goal's cell or where no route leads there.
    std::optional<Vector2> Steer(const NavGrid& grid, Vector2 from, float radius) const;
    /// The neighbour of `cell` one step closer to the goal (none at the goal or off route).
    std::optional<Vector2Int> NextStep(const NavGrid& grid, Vector2Int cell) const;

private:
    Vector2Int _goal;
    int _width = 0, _height = 0;  // cells
    std::vector<float> _distance;
    std::vector<std::pair<float, int32_t>> _heap;  // kept between builds: no allocation
};

/// The objects of `level` a player cannot walk to from its start: characters whose cell is
/// off the player's routes, loot boxes with no reachable cell beside them, exits none of whose
/// cells is reachable. Each named as "<type> #<n> at (<column>, <row>)" (tiles from the top
/// left, n counting the level's objects from 1); all of them when the level has no player.
std::vector<std::string> UnreachableObjects(const TiledLevel& level);

}  // namespace Brindor
