// SpriteRenderer: world bounds of the drawn picture (drawing lives in Renderer).
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/Transform.h"

Rect SpriteRenderer::bounds() const {
    const Vector3 pos = transform().position();
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return {pos.x, pos.y, 0, 0};
    const Affine2D m = transform().localToWorld();
    const Vector2 size = sprite->worldSize();
    const float left = -sprite->pivot.x * size.x, bottom = -sprite->pivot.y * size.y;
    // Flips mirror the picture about the pivot, as the world pass draws it.
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vector2 c : {Vector2{left, bottom}, Vector2{left + size.x, bottom},
                      Vector2{left + size.x, bottom + size.y}, Vector2{left, bottom + size.y}}) {
        const Vector3 w = m.Apply(Vector2{c.x * fx, c.y * fy});
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
