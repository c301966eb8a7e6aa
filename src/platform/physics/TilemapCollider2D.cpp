// TilemapCollider2D: chunked chain outlines of a tile map, and exact cell overlap tests.
// Depends on: Tilemap, TileOutline, Transform, Log.
#include "platform/physics/TilemapCollider2D.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/TileOutline.h"
#include "platform/physics/Tilemap.h"

using physics_detail::ShapeGroup;

namespace {

// A range of exactly 4096 cells, such as 64 by 64, is still scanned cell by cell; 65 by 64 is not.
constexpr int MAX_CELLS_PER_QUERY = 4096;  // beyond this a query walks the solid cells instead

// Rounds towards minus infinity for a positive d. With d = 16, -1 and -16 give -1 and -17 gives
// -2; plain division would turn -1 into 0 and merge the cells on both sides of the origin into one
// chunk.
int FloorDiv(int v, int d) {
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}

// Packs the chunk's x into the high 32 bits and its y into the low ones, so cell (-1, 20) lands in
// chunk (-1, 1).
ShapeGroup ChunkOf(int x, int y) {
    const int cx = FloorDiv(x, TilemapCollider2D::CHUNK_CELLS);
    const int cy = FloorDiv(y, TilemapCollider2D::CHUNK_CELLS);
    // The unsigned cast keeps a negative cy from spreading its sign bits over cx.
    return (static_cast<ShapeGroup>(cx) << 32) | static_cast<uint32_t>(cy);
}

// Undoes ChunkOf as far as the chunk's lowest cell: chunk (-1, 1) gives (-16, 16). Each half
// passes through int32_t to get its sign back.
void ChunkOrigin(ShapeGroup group, int& x, int& y) {
    x = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(group) >> 32)) *
        TilemapCollider2D::CHUNK_CELLS;
    y = static_cast<int32_t>(static_cast<uint32_t>(group & 0xFFFFFFFF)) *
        TilemapCollider2D::CHUNK_CELLS;
}

float SegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // Clamping t keeps the nearest point between a and b; a segment of no length falls back to a
    // instead of dividing by zero.
    const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).sqrMagnitude();
}

// Whether a circle meets a convex quadrilateral (either winding).
bool CircleMeetsQuad(Vector2 c, float r, const Vector2 (&q)[4]) {
    // Both signs are tracked because a mirrored transform reverses the order of the corners.
    bool allLeft = true, allRight = true;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        allLeft = allLeft && cross >= 0;
        allRight = allRight && cross <= 0;
        if (SegmentDistanceSq(c, a, b) <= r * r) return true;
    }
    return allLeft || allRight;  // the centre lies inside
}

}  // namespace

void TilemapCollider2D::OnEnable() {
    _tilemap = GetComponent<Tilemap>();
    if (!_tilemap) {
        Log::Warning("TilemapCollider2D on '" + gameObject().name +
                     "' has no Tilemap beside it; nothing collides");
    } else {
        // The callback holds `this`, so OnDisable has to take it off the map again.
        _listener = _tilemap->AddChangeListener([this](Vector3Int cell) { OnCellChanged(cell); });
    }
    _dirty.clear();
    Collider2D::OnEnable();
}

void TilemapCollider2D::OnDisable() {
    if (_tilemap) _tilemap->RemoveChangeListener(_listener);
    // Listener ids start at 1, so 0 matches none.
    _listener = 0;
    Collider2D::OnDisable();
}

void TilemapCollider2D::OnCellChanged(Vector3Int cell) {
    // Outlines and ghost points of a chunk depend on the ring of cells round it.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // A cell inside a chunk yields the same chunk nine times, one on a side two chunks,
            // one at a corner four: cell (16, 5) marks chunks (0, 0) and (1, 0), cell (0, 0) also
            // reaches the chunks at -1.
            const ShapeGroup chunk = ChunkOf(cell.x + dx, cell.y + dy);
            const auto at = std::lower_bound(_dirty.begin(), _dirty.end(), chunk);
            if (at == _dirty.end() || *at != chunk) _dirty.insert(at, chunk);
        }
    }
}

void TilemapCollider2D::CollectShapes(ShapeGroup group, physics_detail::ShapeList& out) const {
    const Tilemap* map = _tilemap.get();
    if (!map) return;
    int x0 = 0, y0 = 0;
    ChunkOrigin(group, x0, y0);
    const Vector2 size = map->cellSize();
    const auto solid = [map](int x, int y) { return map->IsSolid(x, y); };
    // Scales to cell size first, then adds the offset in local units. The overlap tests below must
    // use the same mapping, or queries and contacts would disagree.
    const auto local = [&](Vector2Int p) {
        return Vector2{p.x * size.x + offset.x, p.y * size.y + offset.y};
    };
    // The outliner reuses these chains on its next Build, so their points are copied into `out`. A
    // chunk without solid cells adds nothing.
    for (const TileChain& chain :
         _outliner.Build(x0, y0, x0 + CHUNK_CELLS, y0 + CHUNK_CELLS, solid)) {
        physics_detail::LocalChain& c = out.chains.Add();
        c.loop = chain.loop;
        for (Vector2Int p : chain.points)
            c.points.push_back(local(p));
        c.prevGhost = local(chain.prevGhost);
        c.nextGhost = local(chain.nextGhost);
    }
}

// The set drops repeats and sorts, so the build order doesn't depend on the map's unordered cells.
void TilemapCollider2D::AllGroups(std::vector<ShapeGroup>& out) const {
    std::set<ShapeGroup> groups;
    if (_tilemap) {
        for (Vector2Int cell : _tilemap->SolidCells())
            groups.insert(ChunkOf(cell.x, cell.y));
    }
    out.assign(groups.begin(), groups.end());
}

void TilemapCollider2D::TakeDirtyGroups(std::vector<ShapeGroup>& out) {
    // Copied rather than swapped, so `_dirty` keeps its capacity. Each chunk is handed out once; a
    // full rebuild covers them through AllGroups.
    out.assign(_dirty.begin(), _dirty.end());
    _dirty.clear();
}

// A new cell size moves every chunk's points but reaches no cell listener, so it is compared here.
// The new values are stored at once, which reports a change a single time.
bool TilemapCollider2D::TakeShapeChange() {
    const Vector2 size = _tilemap ? _tilemap->cellSize() : Vector2{1, 1};
    const bool changed = size != _builtCellSize || _tilemap.get() != _builtFor;
    _builtCellSize = size;
    _builtFor = _tilemap.get();
    return changed;
}

// Narrows the search to a range of cells in local space, then tests each solid one as a
// quadrilateral in world space, where the circle stays round even if the object is rotated or
// unevenly scaled.
bool TilemapCollider2D::OverlapCircleItself(Vector2 center, float radius) const {
    const Tilemap* map = _tilemap.get();
    if (!map) return false;
    const Vector2 size = map->cellSize();
    // Both divisions by the cell size below rely on this.
    if (size.x == 0 || size.y == 0) return false;
    const Affine2D toWorld = transform().localToWorld();
    const Affine2D toLocal = toWorld.Inverse();
    // Cells under the circle's box, found through the box's corners in local space.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are needed, since under rotation any of them can be the outermost. At the
    // origin with unit cells and no rotation, radius 1.5 spans -1.5 to 1.5, so cells -2 to 1 on
    // each axis.
    for (Vector2 corner : {Vector2{-radius, -radius}, Vector2{radius, -radius},
                           Vector2{radius, radius}, Vector2{-radius, radius}}) {
        const Vector3 l = toLocal.Apply(Vector3(center + corner)) - Vector3(offset);
        minX = std::min(minX, l.x / size.x);
        maxX = std::max(maxX, l.x / size.x);
        minY = std::min(minY, l.y / size.y);
        maxY = std::max(maxY, l.y / size.y);
    }
    const int x0 = Mathf::FloorToInt(std::min(minX, maxX)),
              x1 = Mathf::FloorToInt(std::max(minX, maxX));
    const int y0 = Mathf::FloorToInt(std::min(minY, maxY)),
              y1 = Mathf::FloorToInt(std::max(minY, maxY));
    const auto meets = [&](int x, int y) {
        Vector2 quad[4];
        const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            const Vector2 l{(x + corners[i].x) * size.x + offset.x,
                            (y + corners[i].y) * size.y + offset.y};
            quad[i] = toWorld.Apply(Vector3(l)).xy();
        }
        return CircleMeetsQuad(center, radius, quad);
    };
    // Widened before subtracting, as a huge circle's range could overflow int. The +1 counts both
    // end cells.
    const int64_t area = (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(y1) - y0 + 1);
    if (area > MAX_CELLS_PER_QUERY) {
        // Here the cost follows the number of solid cells, not the size of the circle.
        for (Vector2Int c : map->SolidCells()) {
            if (c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1 && meets(c.x, c.y)) return true;
        }
        return false;
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // The lookup comes first so that empty cells skip the geometry.
            if (map->IsSolid(x, y) && meets(x, y)) return true;
        }
    }
    return false;
}

bool TilemapCollider2D::OverlapPointItself(Vector2 point) const {
    const Tilemap* map = _tilemap.get();
    if (!map) return false;
    const Vector2 size = map->cellSize();
    if (size.x == 0 || size.y == 0) return false;
    // The offset is in local units, so it comes off after the inverse transform. Flooring gives a
    // point on a shared border to the higher cell: 1.0 falls in cell 1, -0.5 in cell -1.
    const Vector3 l = transform().InverseTransformPoint(Vector3(point)) - Vector3(offset);
    return map->IsSolid(Mathf::FloorToInt(l.x / size.x), Mathf::FloorToInt(l.y / size.y));
}
