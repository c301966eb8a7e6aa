// Tilemap: a layer of tiles on the cells of the Grid above it.
//
// Cells are grid positions (x, y, z); z orders tiles drawn on the same cell and plays no part
// in collision. Cell (x, y) covers [x, x + 1) * cellSize in the tile map's local space, so
// the object's transform (and its parents') places the whole layer. Without a Grid above it
// the cell size is (1, 1).
// Depends on: Grid, Tile, engine core.
// Notes for maintainers: the renderer draws by ForEachTile and can skip work while
// changeCount() stays the same; TilemapCollider2D listens to cell changes to rebuild only the
// chunks round them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SpareNodes.h"
#include "platform/physics/Tile.h"

/// The smallest box of cells holding every tile; min and max are both included.
struct CellBounds {
    Vector3Int min;
    Vector3Int max;
    bool empty = true;
    /// Number of cells along each axis (0 when empty).
    Vector3Int size() const {
        return empty ? Vector3Int{}
                     : Vector3Int{max.x - min.x + 1, max.y - min.y + 1, max.z - min.z + 1};
    }
    bool Contains(Vector3Int c) const {
        return !empty && c.x >= min.x && c.x <= max.x && c.y >= min.y && c.y <= max.y &&
               c.z >= min.z && c.z <= max.z;
    }
};

class Tilemap : public Component {
public:
    /// Tint of the whole layer, multiplied with each tile's colours.
    Color color = Color::white();

    /// Puts a tile on a cell; null removes the one there.
    void SetTile(Vector3Int cell, std::shared_ptr<Tile> tile);
    /// The tile on a cell, or null.
    std::shared_ptr<Tile> GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const;
    /// Removes every tile.
    void ClearAllTiles();
    /// Per-cell tint (white unless set; reset when the cell's tile is removed).
    void SetColor(Vector3Int cell, Color color);
    Color GetColor(Vector3Int cell) const;

    /// Size of one cell in local units (from the Grid above, else (1, 1)).
    Vector2 cellSize() const;
    /// The cell that holds a world point (z 0).
    Vector3Int WorldToCell(Vector3 world) const;
    /// World position of a cell's lower-left corner.
    Vector3 CellToWorld(Vector3Int cell) const;
    /// World position of a cell's centre.
    Vector3 GetCellCenterWorld(Vector3Int cell) const;

    /// Smallest box round the used cells.
    CellBounds cellBounds() const;
    int tileCount() const { return static_cast<int>(_cells.size()); }
    /// Calls fn for every used cell with its tile and tint (layer colour times cell colour).
    void ForEachTile(
        const std::function<void(Vector3Int cell, const Tile& tile, Color tint)>& fn) const;
    /// Bumped by every change of tiles or cell colours.
    uint64_t changeCount() const { return _changeCount; }

    /// Whether some colliding tile sits on column (x, y) at any z.
    bool IsSolid(int x, int y) const;
    /// Every (x, y) that holds a colliding tile, in no particular order.
    std::vector<Vector2Int> SolidCells() const;
    /// Calls fn(cell) after every change of a cell's tile; returns an id for removal.
    int AddChangeListener(std::function<void(Vector3Int cell)> fn);
    void RemoveChangeListener(int id);

private:
    struct CellEntry {
        std::shared_ptr<Tile> tile;
        Color color = Color::white();
        bool solid = false;  // the tile's `collides` when it was set
    };
    static uint64_t ColumnKey(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    void ChangeSolid(int x, int y, int delta);
    void Notify(Vector3Int cell);
    /// Brings the kept bounds up to date after `cell` was set or cleared.
    void KeepBounds(Vector3Int cell);

    using Cells = std::unordered_map<Vector3Int, CellEntry, Vector3IntHash>;
    using SolidColumns = std::unordered_map<uint64_t, int>;
    using Listeners = std::vector<std::pair<int, std::function<void(Vector3Int)>>>;
    /// Nodes of cleared cells and columns, kept for the next ones: digging a tile out and
    /// having it grow back then allocates nothing. At most SPARE_NODES of each are kept.
    static constexpr size_t SPARE_NODES = 64;

    Cells _cells;
    SolidColumns _solidColumns;  // colliding tiles per (x, y)
    SpareNodes<Cells> _spareCells{SPARE_NODES};
    SpareNodes<SolidColumns> _spareColumns{SPARE_NODES};
    Listeners _listeners;
    Listeners _notifying;  // the listeners a change calls, copied so one may remove itself
    int _notifyDepth = 0;  // a listener changing a tile gets a copy of its own
    int _nextListener = 0;
    uint64_t _changeCount = 0;
    mutable CellBounds _bounds;
    mutable bool _boundsValid = false;  // _bounds holds the bounds of the cells now
};
