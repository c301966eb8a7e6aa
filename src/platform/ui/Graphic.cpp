// Graphic: the base of what a canvas draws (see Graphic.h).
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
    // Yields null when the object's transform is not a RectTransform, so callers test the result
    // before they use it.
    return ui_detail::As<RectTransform>(&transform(), ui_detail::KIND_RECT_TRANSFORM);
}

Canvas* Graphic::canvas() const {
    return Canvas::RootCanvasOf(gameObject());
}

Color Graphic::DrawColor() const {
    Color c = color * _tint;
    // Group alpha goes on last and scales only opacity: a colour alpha of 0.8 under a group alpha
    // of 0.5 draws at 0.4, with red, green and blue untouched.
    c.a *= CanvasGroup::AlphaOf(gameObject());
    return c;
}

bool Graphic::HitTest(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint, camera);
}
