// Canvas and CanvasScaler: overlay sizing, draw order and the renderer's draw list.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// ---------------------------------------------------------------- scaler

float CanvasScaler::ComputeScale(Vector2 screen) const {
    // UpdateCanvasRect divides the screen size by this result, so a zero or negative factor falls
    // back to 1.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // A reference side of zero or less would make the divisions below meaningless, so the canvas
    // then stays unscaled.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float sx = screen.x / referenceResolution.x;
    const float sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Shrink:
            return std::min(sx, sy);
        case ScreenMatchMode::Expand:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blend in log space so that doubling one side counts like halving the other.
            const float t = Mathf::Clamp01(matchWidthOrHeight);
            // With sx = 2, sy = 0.5 and t = 0.5 the logs are 1 and -1, their middle is 0 and the
            // scale is 1; a plain average would give 1.25. At t = 0 the width alone decides, at t
            // = 1 the height alone.
            return std::pow(2.0f, Mathf::Lerp(std::log2(sx), std::log2(sy), t));
        }
    }
    return 1;
}

// ---------------------------------------------------------------- canvas

namespace {
// Every enabled canvas, in the order they were enabled (the tie-break of equal sorting orders).
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Takes the first canvas among the components without asking whether it is enabled, so a disabled
// canvas higher up still makes the ones below it nested.
Canvas* CanvasOn(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (Canvas* canvas = ui_detail::As<Canvas>(c.get(), ui_detail::KIND_CANVAS)) return canvas;
    }
    return nullptr;
}
}  // namespace

RectTransform* Canvas::rectTransform() const {
    return ui_detail::As<RectTransform>(&transform(), ui_detail::KIND_RECT_TRANSFORM);
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (CanvasOn(*p)) return false;
    }
    return true;
}

// Each canvas met on the way up replaces the last, so the topmost one wins; with none above, the
// canvas is its own root.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
        if (Canvas* c = CanvasOn(*p)) root = c;
    }
    return root;
}

// Unlike rootCanvas, the walk starts at the object itself and gives null when neither it nor an
// ancestor has a canvas.
Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (Canvas* c = CanvasOn(*o)) root = c;
    }
    return root;
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return scaler ? scaler->ComputeScale(screen) : 1;
}

void Canvas::OnEnable() {
    // Re-enabling puts a canvas at the back of the registry, so it then draws after others of
    // equal sorting order.
    Registry().push_back(this);
    UpdateCanvasRect();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [&](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::UpdateCanvasRectIfScreenChanged() {
    // The scale travels as the third component, so a changed scaler setting triggers a new layout
    // even when the screen size stays the same.
    const Vector3 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                         scaleFactor()};
    if (screen == _appliedScreen) return;
    UpdateCanvasRect();
}

void Canvas::UpdateCanvasRect() {
    // Recorded before the missing-RectTransform return, so UpdateAll repeats that warning only
    // after the screen or scale changes, not every frame.
    _appliedScreen = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                      scaleFactor()};
    RectTransform* rt = rectTransform();
    if (!rt) {
        Log::Warning("Canvas on '" + gameObject().name +
                     "' has no RectTransform; nothing is laid out");
        return;
    }
    if (renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas()) {
        const float w = static_cast<float>(Screen::width());
        const float h = static_cast<float>(Screen::height());
        const float s = scaleFactor();
        // The rect is sized in canvas units and scaled back to pixels: a 1920 x 1080 screen at
        // scale 2 gives a 960 x 540 rect.
        if (!(rt->localScale() == Vector3{s, s, 1})) rt->SetLocalScale({s, s, 1});
        if (rt->parent()) {
            // An overlay canvas ignores where its parent is: it always covers the screen.
            rt->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, rt->anchoredPosition(),
                    {w / s, h / s});
            // Must follow Set, which only passes the old anchored position through; this call is
            // what centres the canvas on the screen.
            rt->SetPosition({w / 2, h / 2, 0});
        } else {
            rt->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, {w / 2, h / 2}, {w / s, h / s});
        }
    }
    rt->ForceUpdateRect();
}

void Canvas::UpdateAll() {
    static std::vector<Canvas*> roots;  // kept: every frame walks them twice
    // The list still holds last frame's raw pointers, some perhaps to destroyed canvases; this
    // call clears and refills it before anything is read.
    RootCanvasesInDrawOrder(roots);
    for (Canvas* c : roots)
        c->UpdateCanvasRectIfScreenChanged();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(roots);
    return roots;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) {
    roots.clear();
    // Dead entries go first because the loop below dereferences each one without a null test.
    std::erase_if(Registry(), [](const Ref<Canvas>& c) { return !c; });
    auto before = [](const Canvas* a, const Canvas* b) {
        const bool aw = a->renderMode == RenderMode::WorldSpace;
        const bool bw = b->renderMode == RenderMode::WorldSpace;
        if (aw != bw) return aw;  // world-space canvases draw under overlays
        return a->sortingOrder < b->sortingOrder;
    };
    for (const Ref<Canvas>& ref : Registry()) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled() || c->gameObject().isDestroyPending() || !c->isRootCanvas())
            continue;
        // Insertion keeps equal orders in the order they were enabled, without the buffer a
        // stable sort would allocate: there are only a handful of canvases.
        auto at = roots.end();
        // The comparison is strict, so the walk back stops at an equal order: arrivals 0, 5, 0 end
        // as first 0, second 0, 5.
        while (at != roots.begin() && before(c, *(at - 1)))
            --at;
        roots.insert(at, c);
    }
}

// Appends to the list without clearing it, and ignores group alpha, so graphics that
// CollectDrawItems skips as invisible are included here.
void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    ui_detail::WalkTree(gameObject(), {}, [&](const GameObject& o, const ui_detail::WalkState&) {
        for (const auto& c : o.components()) {
            Graphic* g = ui_detail::As<Graphic>(c.get(), ui_detail::KIND_GRAPHIC);
            if (g && g->enabled()) out.push_back(g);
        }
        return true;
    });
}

namespace {
void AddDrawItem(const Canvas& canvas, const Graphic& g, const ui_detail::WalkState& s,
                 std::vector<UiDrawItem>& out) {
    const RectTransform* rt = g.rectTransform();
    if (!rt) return;
    UiDrawItem item;
    item.graphic = &g;
    // Image and text stay null for a graphic of another kind.
    item.image = ui_detail::As<const Image>(&g, ui_detail::KIND_IMAGE);
    item.text = ui_detail::As<const Text>(&g, ui_detail::KIND_TEXT);
    item.canvas = &canvas;
    rt->GetWorldCorners(item.corners.data());
    item.bounds = rt->WorldRect();
    item.scale = rt->lossyScale().y;
    Color c = g.color * g.tint();
    // Group alpha is folded in here, before the outline below reads c.a.
    c.a *= s.alpha;
    item.color = c;
    item.clipped = s.clipped;
    item.clipRect = s.clip;
    const Outline* outline = nullptr;
    for (const auto& c : g.gameObject().components()) {
        // Only the first outline on the object counts; if that one is disabled, a second is not
        // tried.
        if (!outline) outline = ui_detail::As<const Outline>(c.get(), ui_detail::KIND_OUTLINE);
    }
    if (outline && outline->enabled()) {
        item.outline = outline;
        Color oc = outline->effectColor;
        // Both branches include the group alpha exactly once, since c.a already carries it. With
        // effect, graphic and group alpha all 0.5 and a tint alpha of 1, the outline gets 0.125
        // when it follows the graphic and 0.25 when it does not.
        oc.a *= outline->useGraphicAlpha ? c.a : s.alpha;
        item.outlineColor = oc;
    }
    out.push_back(item);
}
}  // namespace

// Items are appended in walk order, and the list is not cleared, so several canvases can be
// gathered into one list.
void Canvas::CollectDrawItems(std::vector<UiDrawItem>& out) const {
    ui_detail::WalkTree(gameObject(), {}, [&](const GameObject& o, const ui_detail::WalkState& s) {
        if (s.alpha <= 0) return false;  // an invisible group hides its whole subtree
        for (const auto& c : o.components()) {
            const Graphic* g = ui_detail::As<const Graphic>(c.get(), ui_detail::KIND_GRAPHIC);
            if (g && g->enabled()) AddDrawItem(*this, *g, s, out);
        }
        return true;
    });
}
