// WorldDraw: the world pass of a frame, sprites and tile maps through the main camera.
//
// Every drawable becomes an item with its sortingOrder, depth and tree position; items are
// sorted once and drawn back to front. Sprites and tiles off the camera's view are skipped
// before any SDL call (the mine's maps are far larger than the screen).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Tilemap.h"
#include "platform/render/DrawnSizes.h"
#include "platform/render/FrameContext.h"
#include "platform/render/PicturePrefetch.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TilemapRenderer.h"

namespace {

struct WorldItem {
    int sortingOrder = 0;
    float z = 0;  // larger is farther: drawn first among equal orders
    size_t sequence = 0;
    const SpriteRenderer* sprite = nullptr;
    const Tilemap* tilemap = nullptr;
};

bool OffTarget(const FrameContext& frame, const Quad& q) {
    float minX = q.p[0].x, maxX = q.p[0].x, minY = q.p[0].y, maxY = q.p[0].y;
    for (const SDL_FPoint& p : q.p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return maxX < 0 || maxY < 0 || minX > frame.target.width || minY > frame.target.height;
}

/// The sprite's quad: its pixel rectangle around the pivot, placed by the affine map.
Quad SpriteQuad(const FrameContext& frame, const Sprite& sprite, const Affine2D& m, Vector2 size,
                bool flipX, bool flipY) {
    const float left = -sprite.pivot.x * size.x, bottom = -sprite.pivot.y * size.y;
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    const Vector2 local[4] = {{left, bottom},
                              {left + size.x, bottom},
                              {left + size.x, bottom + size.y},
                              {left, bottom + size.y}};
    Quad q;
    for (int i = 0; i < 4; ++i) {
        q.p[i] = frame.WorldToSdl(m.Apply(Vector3{local[i].x * fx, local[i].y * fy, 0}));
    }
    return q;
}

void DrawSprite(FrameContext& frame, const SpriteRenderer& r) {
    const Sprite& sprite = *r.sprite;
    const Quad q = SpriteQuad(frame, sprite, r.transform().localToWorld(), sprite.worldSize(),
                              r.flipX, r.flipY);
    if (OffTarget(frame, q)) {
        ++frame.stats->culled;
        return;
    }
    if (DrawnSizes::recording()) DrawnSizes::Note(sprite, q, frame.target);
    DrawSpriteQuad(frame.target, sprite, q, r.color);
    ++frame.stats->sprites;
}

// The depth items are sorted by; a depth that is not a number draws at 0 (it would break the
// sort's order).
float DrawDepth(const Transform& t) {
    const float z = t.position().z;
    return std::isnan(z) ? 0.0f : z;
}

/// The world's sprites and tile maps in tree order, sprites first: one walk over the tree.
void CollectDrawables(std::vector<WorldItem>& items) {
    static std::vector<SpriteRenderer*> sprites;  // kept between frames
    static std::vector<Tilemap*> maps;
    sprites.clear();
    maps.clear();
    World::Get().VisitAll(false, [](const GameObject& o) {
        o.AppendComponents(sprites);
        o.AppendComponents(maps);
        return true;
    });
    for (SpriteRenderer* r : sprites) {
        if (!r->enabled() || !r->sprite || r->color.a <= 0) continue;
        WorldItem item;
        item.sortingOrder = r->sortingOrder;
        item.z = DrawDepth(r->transform());
        item.sequence = items.size();
        item.sprite = r;
        items.push_back(item);
    }
    for (Tilemap* map : maps) {
        if (!map->enabled() || map->tileCount() == 0) continue;
        const TilemapRenderer* look = map->GetComponent<TilemapRenderer>();
        if (look && !look->enabled()) continue;
        WorldItem item;
        item.sortingOrder = look ? look->sortingOrder : 0;
        item.z = DrawDepth(map->transform());
        item.sequence = items.size();
        item.tilemap = map;
        items.push_back(item);
    }
}

/// Decodes ahead, on worker threads, the never decoded pictures of the sprites about to be
/// drawn (a scene's first frame).
void PrefetchShown(const FrameContext& frame, const std::vector<WorldItem>& items) {
    const auto undecoded = [](const WorldItem& item) {
        return item.sprite && item.sprite->sprite->CanPrefetch();
    };
    if (std::none_of(items.begin(), items.end(), undecoded)) return;
    static std::vector<const Sprite*> sprites;  // kept between scenes
    sprites.clear();
    for (const WorldItem& item : items) {
        if (!undecoded(item)) continue;
        const SpriteRenderer& r = *item.sprite;
        const Quad q = SpriteQuad(frame, *r.sprite, r.transform().localToWorld(),
                                  r.sprite->worldSize(), r.flipX, r.flipY);
        if (!OffTarget(frame, q)) sprites.push_back(r.sprite.get());
    }
    PrefetchPictures(sprites);
}

/// The cells the camera can see (one cell of margin for rotated layers), within the used ones.
bool VisibleCells(const FrameContext& frame, const Tilemap& map, Vector3Int& lo, Vector3Int& hi) {
    const CellBounds used = map.cellBounds();
    if (used.empty) return false;
    const Rect view = frame.camera->WorldBounds();
    const Vector3Int corners[4] = {map.WorldToCell({view.xMin(), view.yMin(), 0}),
                                   map.WorldToCell({view.xMax(), view.yMin(), 0}),
                                   map.WorldToCell({view.xMax(), view.yMax(), 0}),
                                   map.WorldToCell({view.xMin(), view.yMax(), 0})};
    lo = hi = corners[0];
    for (const Vector3Int& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), 0};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), 0};
    }
    lo = {std::max(lo.x - 1, used.min.x), std::max(lo.y - 1, used.min.y), used.min.z};
    hi = {std::min(hi.x + 1, used.max.x), std::min(hi.y + 1, used.max.y), used.max.z};
    return lo.x <= hi.x && lo.y <= hi.y;
}

void DrawTile(FrameContext& frame, const Affine2D& m, Vector2 cell, Vector3Int pos,
              const Tile& tile, Color tint) {
    const Sprite& sprite = *tile.sprite;
    // Tile pictures fill their cell whatever their own size.
    Affine2D at = m;
    const float cx = (pos.x + 0.5f) * cell.x, cy = (pos.y + 0.5f) * cell.y;
    at.tx = m.a * cx + m.c * cy + m.tx;
    at.ty = m.b * cx + m.d * cy + m.ty;
    Sprite centred;
    const Quad q = SpriteQuad(frame, centred, at, cell, false, false);
    if (OffTarget(frame, q)) {
        ++frame.stats->culled;
        return;
    }
    if (DrawnSizes::recording()) DrawnSizes::Note(sprite, q, frame.target);
    DrawSpriteQuad(frame.target, sprite, q, tint * tile.color);
    ++frame.stats->tiles;
}

void DrawTilemap(FrameContext& frame, const Tilemap& map) {
    Vector3Int lo, hi;
    if (!VisibleCells(frame, map, lo, hi)) return;
    const Vector2 cell = map.cellSize();
    const Affine2D m = map.transform().localToWorld();
    // Lower z first, so tiles stacked on one cell draw in their order.
    for (int z = lo.z; z <= hi.z; ++z) {
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x) {
                const Vector3Int pos{x, y, z};
                std::shared_ptr<Tile> tile = map.GetTile(pos);
                if (!tile || !tile->sprite) continue;
                DrawTile(frame, m, cell, pos, *tile, map.color * map.GetColor(pos));
            }
        }
    }
}

}  // namespace

SDL_FPoint FrameContext::WorldToSdl(Vector3 world) const {
    const Vector3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return ScreenToSdl(s);
}

void DrawWorld(FrameContext& frame) {
    if (!frame.camera) return;            // without a camera there is no world view
    static std::vector<WorldItem> items;  // kept between frames
    items.clear();
    CollectDrawables(items);
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    PrefetchShown(frame, items);
    for (const WorldItem& item : items) {
        if (item.sprite) DrawSprite(frame, *item.sprite);
        if (item.tilemap) DrawTilemap(frame, *item.tilemap);
    }
}
