// Tilemap: cell storage, cell/world conversions and change notification.
// Depends on: Grid, Transform.
#include "platform/physics/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Grid.h"

void Tilemap::SetTile(Vector3Int cell, std::shared_ptr<Tile> tile) {
    auto it = _cells.find(cell);
    if (!tile) {
        if (it == _cells.end()) return;
        if (it->second.solid) ChangeSolid(cell.x, cell.y, -1);
        _spareCells.Erase(_cells, it);
        Notify(cell);
        return;
    }
    if (it != _cells.end() && it->second.tile == tile) return;
    const bool solid = tile->collides;
    if (it == _cells.end()) {
        it = _spareCells.Insert(_cells, cell, CellEntry{});
    } else if (it->second.solid) {
        ChangeSolid(cell.x, cell.y, -1);
    }
    it->second.tile = std::move(tile);
    it->second.solid = solid;
    if (solid) ChangeSolid(cell.x, cell.y, +1);
    Notify(cell);
}

std::shared_ptr<Tile> Tilemap::GetTile(Vector3Int cell) const {
    auto it = _cells.find(cell);
    return it == _cells.end() ? nullptr : it->second.tile;
}

bool Tilemap::HasTile(Vector3Int cell) const {
    return _cells.count(cell) > 0;
}

void Tilemap::ClearAllTiles() {
    std::vector<Vector3Int> cells;
    cells.reserve(_cells.size());
    for (const auto& [cell, entry] : _cells)
        cells.push_back(cell);
    for (Vector3Int cell : cells)
        SetTile(cell, nullptr);
}

void Tilemap::SetColor(Vector3Int cell, Color c) {
    auto it = _cells.find(cell);
    if (it == _cells.end() || it->second.color == c) return;
    it->second.color = c;
    ++_changeCount;
}

Color Tilemap::GetColor(Vector3Int cell) const {
    auto it = _cells.find(cell);
    return it == _cells.end() ? Color::white() : it->second.color;
}

Vector2 Tilemap::cellSize() const {
    const Grid* grid = GetComponentInParent<Grid>();
    return grid ? grid->cellSize : Vector2{1, 1};
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    const Vector3 local = transform().InverseTransformPoint(world);
    const Vector2 size = cellSize();
    const float sx = size.x != 0 ? size.x : 1, sy = size.y != 0 ? size.y : 1;
    return {Mathf::FloorToInt(local.x / sx), Mathf::FloorToInt(local.y / sy), 0};
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    const Vector2 size = cellSize();
    return transform().TransformPoint({cell.x * size.x, cell.y * size.y, 0});
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    const Vector2 size = cellSize();
    return transform().TransformPoint({(cell.x + 0.5f) * size.x, (cell.y + 0.5f) * size.y, 0});
}

CellBounds Tilemap::cellBounds() const {
    if (_boundsValid) return _bounds;
    CellBounds b;
    for (const auto& [cell, entry] : _cells) {
        if (b.empty) {
            b.min = b.max = cell;
            b.empty = false;
            continue;
        }
        b.min = {std::min(b.min.x, cell.x), std::min(b.min.y, cell.y), std::min(b.min.z, cell.z)};
        b.max = {std::max(b.max.x, cell.x), std::max(b.max.y, cell.y), std::max(b.max.z, cell.z)};
    }
    _bounds = b;
    _boundsValid = true;
    return b;
}

void Tilemap::KeepBounds(Vector3Int cell) {
    // Kept as cells come and go, so a map that changes every frame (digging) does not walk
    // all its cells again each time its bounds are asked for: only a cell leaving the edge
    // of the bounds makes them unknown until the next question.
    if (!_boundsValid) return;
    CellBounds& b = _bounds;
    if (_cells.count(cell)) {
        if (b.empty) {
            b.min = b.max = cell;
            b.empty = false;
        }
        b.min = {std::min(b.min.x, cell.x), std::min(b.min.y, cell.y), std::min(b.min.z, cell.z)};
        b.max = {std::max(b.max.x, cell.x), std::max(b.max.y, cell.y), std::max(b.max.z, cell.z)};
        return;
    }
    if (_cells.empty()) {
        b = CellBounds{};
        return;
    }
    // Along an axis where every cell shares one value, the others keep it: only a cell at
    // the low or high end of a wider axis can move the bounds.
    auto atEnd = [](int v, int lo, int hi) { return lo != hi && (v == lo || v == hi); };
    const bool onEdge = b.empty || atEnd(cell.x, b.min.x, b.max.x) ||
                        atEnd(cell.y, b.min.y, b.max.y) || atEnd(cell.z, b.min.z, b.max.z);
    if (onEdge) _boundsValid = false;
}

void Tilemap::ForEachTile(const std::function<void(Vector3Int, const Tile&, Color)>& fn) const {
    for (const auto& [cell, entry] : _cells)
        fn(cell, *entry.tile, color * entry.color * entry.tile->color);
}

bool Tilemap::IsSolid(int x, int y) const {
    return _solidColumns.count(ColumnKey(x, y)) > 0;
}

std::vector<Vector2Int> Tilemap::SolidCells() const {
    std::vector<Vector2Int> out;
    out.reserve(_solidColumns.size());
    for (const auto& [key, count] : _solidColumns) {
        out.push_back({static_cast<int32_t>(static_cast<uint32_t>(key >> 32)),
                       static_cast<int32_t>(static_cast<uint32_t>(key & 0xFFFFFFFFu))});
    }
    return out;
}

int Tilemap::AddChangeListener(std::function<void(Vector3Int)> fn) {
    _listeners.emplace_back(++_nextListener, std::move(fn));
    return _nextListener;
}

void Tilemap::RemoveChangeListener(int id) {
    std::erase_if(_listeners, [&](const auto& l) { return l.first == id; });
}

void Tilemap::ChangeSolid(int x, int y, int delta) {
    const uint64_t key = ColumnKey(x, y);
    auto it = _solidColumns.find(key);
    const int count = (it == _solidColumns.end() ? 0 : it->second) + delta;
    if (count <= 0) {
        if (it != _solidColumns.end()) _spareColumns.Erase(_solidColumns, it);
    } else if (it != _solidColumns.end()) {
        it->second = count;
    } else {
        _spareColumns.Insert(_solidColumns, key, count);
    }
}

void Tilemap::Notify(Vector3Int cell) {
    ++_changeCount;
    KeepBounds(cell);
    // A copy: a listener may remove itself. The kept copy serves the outermost change; one
    // made by a listener while it runs gets a copy of its own.
    if (_notifyDepth > 0) {
        const Listeners listeners = _listeners;
        for (const auto& [id, fn] : listeners)
            fn(cell);
        return;
    }
    ++_notifyDepth;
    _notifying = _listeners;
    for (const auto& [id, fn] : _notifying)
        fn(cell);
    _notifying.clear();
    --_notifyDepth;
}
