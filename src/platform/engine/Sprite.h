// Sprite: a picture the renderer can draw, kept as RGBA pixels so it exists headless too.
//
// The renderer makes its texture lazily from the pixels and keeps it in `texture`. A sprite
// may carry 9-slice borders (pixels from each edge that do not stretch) for panels and
// buttons, and a pivot for world sprites. It may also carry physics outlines (closed
// polygons in local units, from the pivot, y up) that a polygon collider can take over, so a
// hit shape follows the picture instead of a box round it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

struct Sprite {
    std::string name;
    int width = 0;                                       // pixels
    int height = 0;                                      // pixels
    std::shared_ptr<const std::vector<uint8_t>> pixels;  // RGBA, rows top to bottom
    float pixelsPerUnit = 100;  // world sprites: how many pixels make one world unit
    Vector2 pivot{0.5f, 0.5f};  // 0..1 from the lower left
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;  // 9-slice, pixels
    std::shared_ptr<void> texture;                                           // the renderer's cache
    std::vector<std::vector<Vector2>> physicsShapes;  // outlines, local units from the pivot

    bool hasBorder() const { return borderLeft + borderRight + borderTop + borderBottom > 0; }
    /// Number of physics outlines.
    int GetPhysicsShapeCount() const { return static_cast<int>(physicsShapes.size()); }
    /// The points of one outline (empty for an index out of range).
    const std::vector<Vector2>& GetPhysicsShape(int index) const {
        static const std::vector<Vector2> none;
        return index >= 0 && index < GetPhysicsShapeCount() ? physicsShapes[index] : none;
    }
    /// Size in world units at its pixels per unit.
    Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};
