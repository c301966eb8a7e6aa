// Image: a sprite (or a flat colour when there is none) filling its rect.
//
// Types: Simple stretches the sprite over the rect (or fits it keeping its aspect with
// preserveAspect); Sliced keeps the sprite's 9-slice borders at their size and stretches the
// middle; Filled shows only fillAmount of the sprite, cut horizontally, vertically or as a pie
// (Radial360). Geometry helpers below give the renderer the exact pieces to draw.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"

/// 9-slice borders in canvas units.
struct ImageBorders {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    /// 2 top, 3 left (where the pie starts).
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
    enum RadialOrigin {
        Radial360Bottom = 0,
        Radial360Right = 1,
        Radial360Top = 2,
        Radial360Left = 3
    };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Share shown, 0..1 (values outside are clamped).
    float fillAmount = 1;
    int fillOrigin = 0;
    /// Radial fills sweep clockwise from the origin.
    bool fillClockwise = true;
    /// Simple and Filled: fit the sprite inside the rect keeping its aspect.
    bool preserveAspect = false;
    /// Sliced: draw the middle (off leaves a frame).
    bool fillCenter = true;
    /// Sliced: borders are divided by this (2 draws them at half size).
    float pixelsPerUnitMultiplier = 1;

    /// Sizes the rect to the sprite's pixels (canvas units at 100 pixels per unit).
    void SetNativeSize();
    /// The local rect the sprite covers (the rect, or the aspect-fitted part of it).
    Rect DrawRect() const;
    /// Sliced: left, bottom, right, top borders in canvas units, shrunk to fit the rect.
    ImageBorders SliceBorders() const;

    /// Filled geometry as triangles in local canvas units with sprite UVs (0..1, v up):
    /// three entries per triangle. Simple and Sliced answer the whole DrawRect as two.
    void FillTriangles(std::vector<Vector2>& positions, std::vector<Vector2>& uvs) const;

    // Layout: the sprite's native size.
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
};
