// Graphic: the base of everything a canvas draws (Image, Text).
//
// A graphic fills its object's RectTransform. Its drawn colour is `color` times the tint a
// Selectable puts on it (pressed, disabled), with the alpha multiplied by the CanvasGroups
// above. Graphics with raycastTarget take pointer hits inside their rect.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Canvas;
class Camera;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    /// Whether pointers hit this graphic.
    bool raycastTarget = true;

    /// The object's RectTransform (null if it has a plain Transform).
    RectTransform* rectTransform() const;
    /// The root canvas this graphic draws on, or null.
    Canvas* canvas() const;

    /// Multiplier a Selectable applies on top of `color` (white: none).
    Color tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    /// color * tint with the alpha of the CanvasGroups above.
    Color DrawColor() const;
    /// Whether a screen point hits this graphic's rect (clip and groups are checked by the
    /// event system).
    virtual bool HitTest(Vector2 screenPoint, const Camera* camera) const;

private:
    Color _tint = Color::white();
};
