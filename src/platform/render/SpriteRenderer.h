// SpriteRenderer: draws a sprite in the world at its object's placement.
//
// The sprite's pivot sits at the object's position; its size is its pixels over its pixels
// per unit, times the object's world scale, turned by the world rotation and mirrored by a
// y half turn. flipX/flipY mirror the picture about the pivot. Lower sortingOrder draws
// first; equal orders draw farther objects (larger z) first, then in tree order. Data only:
// the Renderer does the drawing. Depends on the engine core.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;  // nothing is drawn without one
    Color color = Color::white();    // multiplies the picture; alpha fades it
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    /// Axis-aligned world bounds of the drawn sprite (zero size without a sprite).
    Rect bounds() const;
};
