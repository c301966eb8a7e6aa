// NavGrid and DistanceField: clear lines, the Dijkstra pass and steering (see NavGrid.h).
#include "raid/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "raid/TiledLevel.h"

namespace Brindor {
namespace {

constexpr float LINE_STEP = 0.2f;  // world units between the circles a clear line tests
constexpr int LOOK_AHEAD = 8;      // cells of the route ahead a steer may aim straight at
constexpr float DIAGONAL = 1.41421356f;
constexpr Vector2Int NEIGHBOURS[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                     {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

/// A step to a neighbour is allowed when it is free and, diagonally, both cells beside the
/// step are free too (a body never squeezes through a blocked corner).
bool CanStep(const NavGrid& grid, Vector2Int from, Vector2Int step) {
    const Vector2Int to = from + step;
    // DistanceField::Build indexes its distances with any cell admitted here, so keeping steps
    // inside the grid rests on this test.
    if (grid.Blocked(to)) return false;
    if (step.x != 0 && step.y != 0)
        return !grid.Blocked({from.x + step.x, from.y}) && !grid.Blocked({from.x, from.y + step.y});
    return true;
}

}  // namespace

// ---- NavGrid ---------------------------------------------------------------------------

NavGrid::NavGrid(int width, int height)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _blocked(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0) {}

// Combines the colliding tile layers and the crates into one grid. Cells are only ever set to
// blocked, so the order of the layers does not matter.
NavGrid NavGrid::FromLevel(const TiledLevel& level) {
    NavGrid grid(level.width, level.height);
    for (const TiledTileLayer& layer : level.tileLayers) {
        if (!layer.collides) continue;
        // Rows are flipped because world y grows upwards: in a level 10 rows high, row 0 becomes y
        // = 9 and row 9 becomes y = 0. A gid of 0 is an empty tile and blocks nothing.
        for (int row = 0; row < level.height; ++row)
            for (int column = 0; column < level.width; ++column)
                if (layer.gids[static_cast<size_t>(row * level.width + column)] != 0)
                    grid.SetBlocked({column, level.height - 1 - row}, true);
    }
    // A crate stands on the cell of its centre (the level's rows run from the top).
    const float tile = static_cast<float>(std::max(level.tileSize, 1));
    for (const TiledObject& object : level.objects) {
        if (object.type != "lootbox") continue;
        // A point object is its own centre; others add half their size. With 32-pixel tiles and 10
        // rows, a 32 x 32 crate at (64, 96) has its centre at (2.5, 3.5) tiles, which is world
        // (2.5, 6.5) and cell (2, 6).
        const float x = (object.point ? object.x : object.x + object.width / 2) / tile;
        const float y = (object.point ? object.y : object.y + object.height / 2) / tile;
        grid.SetBlocked(CellOf({x, static_cast<float>(level.height) - y}), true);
    }
    return grid;
}

// Cells outside the grid are ignored, so a crate placed beyond the level's edge writes nothing.
void NavGrid::SetBlocked(Vector2Int cell, bool blocked) {
    if (Inside(cell)) _blocked[Index(cell)] = blocked ? 1 : 0;
}

// Floor rather than a plain cast: -0.3 must give cell -1, while a cast would round it to 0 and
// place it inside the map.
Vector2Int NavGrid::CellOf(Vector2 world) {
    return {static_cast<int32_t>(std::floor(world.x)), static_cast<int32_t>(std::floor(world.y))};
}

// Visits the cells under the circle's bounding square, then measures each blocked one exactly, so
// a wall near a corner of that square does not count as a hit.
bool NavGrid::ClearCircle(Vector2 centre, float radius) const {
    const int x0 = static_cast<int>(std::floor(centre.x - radius));
    const int x1 = static_cast<int>(std::floor(centre.x + radius));
    const int y0 = static_cast<int>(std::floor(centre.y - radius));
    const int y1 = static_cast<int>(std::floor(centre.y + radius));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!Blocked({x, y})) continue;
            // The closest point of the cell's square to the centre.
            const float dx = centre.x - std::clamp(centre.x, float(x), float(x + 1));
            const float dy = centre.y - std::clamp(centre.y, float(y), float(y + 1));
            // Strictly less, so touching is allowed: a circle of radius 0.5 at (1.5, 1.5) is clear
            // of a blocked cell (2, 1), and a body can walk a corridor exactly as wide as itself.
            if (dx * dx + dy * dy < radius * radius) return false;
        }
    }
    return true;
}

bool NavGrid::ClearLine(Vector2 from, Vector2 to, float radius) const {
    const Vector2 offset = to - from;
    const float length = offset.magnitude();
    // Rounding up keeps the circles at most LINE_STEP apart: a length of 1.1 gives 6 steps and 7
    // circles. At least one step avoids dividing by zero when both ends coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / LINE_STEP)));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!ClearCircle(from + offset * t, radius)) return false;
    }
    return true;
}

// ---- DistanceField ---------------------------------------------------------------------

void DistanceField::Build(const NavGrid& grid, Vector2Int goal) {
    // The goal and size are kept for later queries, which should be given the same grid this field
    // was built from.
    _goal = goal;
    _width = grid.width();
    _height = grid.height();
    _distance.assign(static_cast<size_t>(grid.width()) * static_cast<size_t>(grid.height()),
                     UNREACHABLE);
    // The distances are already reset, so a blocked goal leaves every cell unreachable instead of
    // keeping the previous route.
    if (grid.Blocked(goal)) return;
    // The standard heap functions put the largest element first; comparing with greater brings the
    // smallest distance to the front, as Dijkstra's method needs.
    const auto later = std::greater<std::pair<float, int32_t>>();
    _heap.clear();
    _distance[grid.Index(goal)] = 0;
    _heap.push_back({0.0f, static_cast<int32_t>(grid.Index(goal))});
    while (!_heap.empty()) {
        std::pop_heap(_heap.begin(), _heap.end(), later);
        const auto [distance, index] = _heap.back();
        _heap.pop_back();
        // A cell whose distance improves is pushed again and its older entry stays in the heap.
        // That entry carries a larger distance than the one recorded and is dropped here.
        if (distance > _distance[static_cast<size_t>(index)]) continue;  // a stale entry
        // Undoes the row-by-row index: with width 10, index 23 is cell (3, 2).
        const Vector2Int cell{index % _width, index / _width};
        for (Vector2Int step : NEIGHBOURS) {
            if (!CanStep(grid, cell, step)) continue;
            const Vector2Int next = cell + step;
            const float through = distance + (step.x != 0 && step.y != 0 ? DIAGONAL : 1.0f);
            float& known = _distance[grid.Index(next)];
            // Equal routes are skipped too, so a cell is pushed again only for a real gain.
            if (through >= known) continue;
            known = through;
            _heap.push_back({through, static_cast<int32_t>(grid.Index(next))});
            std::push_heap(_heap.begin(), _heap.end(), later);
        }
    }
}

// Cells outside the field, and a field not yet built, answer UNREACHABLE, so callers may ask about
// neighbours without checking bounds.
float DistanceField::Distance(Vector2Int cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= _width || cell.y >= _height || _distance.empty())
        return UNREACHABLE;
    return _distance[static_cast<size_t>(cell.y) * static_cast<size_t>(_width) +
                     static_cast<size_t>(cell.x)];
}

// Picks the allowed neighbour with the lowest distance. It must be strictly lower than this
// cell's, so following the steps never loops and ends at the goal, where nothing is below 0. On a
// tie the earlier entry of NEIGHBOURS wins, which puts straight steps before diagonals.
std::optional<Vector2Int> DistanceField::NextStep(const NavGrid& grid, Vector2Int cell) const {
    float best = Distance(cell);
    std::optional<Vector2Int> next;
    for (Vector2Int step : NEIGHBOURS) {
        if (!CanStep(grid, cell, step)) continue;
        const float d = Distance(cell + step);
        if (d < best) {
            best = d;
            next = cell + step;
        }
    }
    return next;
}

// Answers a unit direction, or nothing when the body is in the goal's cell, has no route, or
// already stands on the point it would aim at.
std::optional<Vector2> DistanceField::Steer(const NavGrid& grid, Vector2 from, float radius) const {
    const Vector2Int here = NavGrid::CellOf(from);
    Vector2 aim;
    if (std::isinf(Distance(here))) {
        // Pushed onto a blocked cell or cut off from the route: back to the nearest free
        // neighbour that is on it.
        float best = UNREACHABLE;
        for (Vector2Int step : NEIGHBOURS) {
            // Asks for the distance alone and not CanStep, whose corner rule could refuse the only
            // way out for a body standing among blocked cells.
            const float d = Distance(here + step);
            if (d < best) {
                best = d;
                aim = NavGrid::CentreOf(here + step);
            }
        }
        if (std::isinf(best)) return std::nullopt;
    } else {
        // Arrival is judged by cell: anywhere inside the goal's cell counts.
        if (here == _goal) return std::nullopt;
        std::optional<Vector2Int> first = NextStep(grid, here);
        if (!first) return std::nullopt;
        // Aim straight at the farthest cell ahead on the route that the body reaches without
        // touching a wall; that cuts the staircase of cell steps into straight runs.
        std::optional<Vector2Int> farthest;
        Vector2Int cell = *first;
        // Stops at the first cell without a clear line, even if a later one would have it; the
        // limit also bounds the number of line tests per call.
        for (int i = 0; i < LOOK_AHEAD; ++i) {
            if (!grid.ClearLine(from, NavGrid::CentreOf(cell), radius)) break;
            farthest = cell;
            std::optional<Vector2Int> next = NextStep(grid, cell);
            if (!next) break;
            cell = *next;
        }
        // Used when not even the first cell has a clear line. Farther than 0.2 units from the
        // middle (0.04 squared) the body returns there; closer in it heads for the first cell,
        // since aiming at the middle again would hold it in place.
        const Vector2 centre = NavGrid::CentreOf(here);
        if (farthest)
            aim = NavGrid::CentreOf(*farthest);
        else  // grazing a corner: back to the middle of this cell, then on
            aim = (centre - from).sqrMagnitude() > 0.04f ? centre : NavGrid::CentreOf(*first);
    }
    const Vector2 offset = aim - from;
    const float length = offset.magnitude();
    // Already at the aim; dividing by such a length would give no meaningful direction.
    if (length < 1e-5f) return std::nullopt;
    return offset / length;
}

// ---- Reachability ----------------------------------------------------------------------

std::vector<std::string> UnreachableObjects(const TiledLevel& level) {
    // The crates block cells in this grid as well, so an object walled in by crates is reported.
    const NavGrid grid = NavGrid::FromLevel(level);
    const float tile = static_cast<float>(std::max(level.tileSize, 1));
    auto world = [&](float x, float y) {  // pixels from the top left -> world units
        return Vector2{x / tile, static_cast<float>(level.height) - y / tile};
    };
    // Distances run from the first player object. A level without one leaves the field unbuilt, so
    // every object of a tested type is reported.
    DistanceField field;
    for (const TiledObject& object : level.objects)
        if (object.type == "player") {
            field.Build(grid, NavGrid::CellOf(world(object.x, object.y)));
            break;
        }
    auto reached = [&](Vector2Int cell) { return !std::isinf(field.Distance(cell)); };
    std::vector<std::string> unreachable;
    int number = 0;
    for (const TiledObject& o : level.objects) {
        // Counts objects of every type, so the number is the object's place in the level's list,
        // starting at 1.
        ++number;
        // Types not tested below stay ok and are never reported.
        bool ok = true;
        if (o.type == "enemy" || o.type == "ally" || o.type == "player") {
            ok = reached(NavGrid::CellOf(world(o.x, o.y)));
        } else if (o.type == "lootbox") {
            // A crate's own cell is blocked and can't be reached, so one reached cell among its
            // eight neighbours is enough.
            const Vector2Int box = NavGrid::CellOf(world(o.x + o.width / 2, o.y + o.height / 2));
            ok = false;
            for (Vector2Int step : NEIGHBOURS)
                ok = ok || reached(box + step);
        } else if (o.type == "exit") {
            // The y flip makes `a` the lower left corner and `b` the upper right; one reached cell
            // between them is enough. Sizes below 1 count as one pixel. With 32-pixel tiles, an
            // exit at x 64 and 64 wide ends at pixel 127, so its last column is 3, not 4.
            const Vector2Int a = NavGrid::CellOf(world(o.x, o.y + std::max(o.height, 1.0f) - 1));
            const Vector2Int b = NavGrid::CellOf(world(o.x + std::max(o.width, 1.0f) - 1, o.y));
            ok = false;
            for (int y = a.y; y <= b.y && !ok; ++y)
                for (int x = a.x; x <= b.x && !ok; ++x)
                    ok = reached({x, y});
        }
        if (ok) continue;
        // The position is given in tiles from the top left, as in the level file and not as a grid
        // cell: pixel (80, 112) with 32-pixel tiles reads (2, 3).
        unreachable.push_back(o.type + " #" + std::to_string(number) + " at (" +
                              std::to_string(static_cast<int>(o.x / tile)) + ", " +
                              std::to_string(static_cast<int>(o.y / tile)) + ")");
    }
    return unreachable;
}

}  // namespace Brindor
