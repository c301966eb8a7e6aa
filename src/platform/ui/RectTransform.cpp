// RectTransform: anchors and pivot to local position, eagerly pushed down the tree.
#include "platform/ui/RectTransform.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentKinds.h"

namespace {
// Turns anchors, pivot, anchored position and size delta into a cached size and a local position.
// Each setter stores its inputs and then runs Apply, which reads the parent's size and pivot,
// updates the cache, writes the base Transform and goes on to the children when their input
// changed. The size queries first compare the parent with the one the cache was computed against
// and recompute on a mismatch. World corners and screen hits build on that cached rect and the
// engine's matrices.
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
// Axis 0 is x and anything else is y, which matches the values of RectTransform::Axis.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// ---------------------------------------------------------------- setters

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Apply();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
    _sizeDelta = delta;
    Apply();
}

// With anchoredPosition 10, sizeDelta 100 and pivot 0.5, offsetMin is -40 and offsetMax is 60.
Vector2 RectTransform::offsetMin() const {
    return _anchoredPosition - Mul(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return _anchoredPosition + Mul(_sizeDelta, Vector2{1, 1} - _pivot);
}

// Moves the lower-left corner and keeps the upper-right one. Raising offsetMin from -40 to -30 at
// pivot 0.5 cuts sizeDelta from 100 to 90 and shifts the position from 10 to 15, so offsetMax is
// still 15 + 45 = 60.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - offsetMin();
    _sizeDelta -= change;
    _anchoredPosition += Mul(change, Vector2{1, 1} - _pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    _sizeDelta += change;
    // The pivot's share of the growth goes into the position, which holds offsetMin still.
    _anchoredPosition += Mul(change, _pivot);
    Apply();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 anchoredPosition, Vector2 sizeDelta) {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Apply();
}

// What is stored is the difference to the anchor area: size 300 in a 400-wide parent with anchors
// 0 and 1 gives sizeDelta -100. If the parent is resized later, this element's size changes with
// it wherever its anchors are apart.
void RectTransform::SetSize(Vector2 size) {
    const Vector2 area = Mul(ParentSize(), _anchorMax - _anchorMin);
    _sizeDelta = size - area;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    At(_sizeDelta, a) = size - At(ParentSize(), a) * (At(_anchorMax, a) - At(_anchorMin, a));
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    // Top and Right are the far ends, at anchor 1, where moving inward is negative. Inset 10 and
    // size 100 from the right at pivot 0.5 gives position -10 - 50 = -60, so the right side ends
    // at -10.
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    At(_anchorMin, axis) = anchor;
    At(_anchorMax, axis) = anchor;
    At(_sizeDelta, axis) = size;
    At(_anchoredPosition, axis) =
        end ? -inset - size * (1 - At(_pivot, axis)) : inset + size * At(_pivot, axis);
    Apply();
}

void RectTransform::StretchToParent() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _anchoredPosition = {0, 0};
    _sizeDelta = {0, 0};
    Apply();
}

// The inverse of Apply's position formula; the two must change together, or the pivot lands
// somewhere other than asked.
void RectTransform::SetLocalPosition(Vector3 position) {
    // Solve for the anchored position that puts the pivot at `position`.
    const Vector2 parentSize = ParentSize();
    // The parent's local origin is its pivot, so its lower-left corner lies at -pivot * size.
    const Vector2 parentMin = Mul(-ParentPivot(), parentSize);
    const Vector2 aMin = parentMin + Mul(_anchorMin, parentSize);
    const Vector2 aMax = parentMin + Mul(_anchorMax, parentSize);
    const Vector2 reference = aMin + Mul(aMax - aMin, _pivot);
    _anchoredPosition = Vector2{position.x, position.y} - reference;
    // Depth has no anchor form. It is kept apart because Apply rewrites the whole local position
    // from it.
    _z = position.z;
    Apply();
}

// ---------------------------------------------------------------- recompute

Vector2 RectTransform::ParentSize() const {
    const RectTransform* p = parentRect();
    if (!p) return {0, 0};
    // The parent may itself be stale. Its refresh asks for its own parent's size in turn, so a
    // changed chain is brought up to date from the top.
    p->RefreshIfReparented();
    return p->_size;
}

Vector2 RectTransform::ParentPivot() const {
    const RectTransform* p = parentRect();
    // The fallback value has no effect on the result, since ParentSize is zero in the same case.
    return p ? p->_pivot : Vector2{0.5f, 0.5f};
}

RectTransform* RectTransform::parentRect() const {
    return ui_detail::As<RectTransform>(parent(), ui_detail::KIND_RECT_TRANSFORM);
}

// The cache fields are written before the children are visited, because each child reads this size
// and pivot and checks _applied and _appliedParent through ParentSize. Visiting them earlier would
// have them compute from old values or re-enter this method.
void RectTransform::Apply(bool recurse) {
    const Vector2 parentSize = ParentSize();
    const Vector2 parentMin = Mul(-ParentPivot(), parentSize);
    const Vector2 aMin = parentMin + Mul(_anchorMin, parentSize);
    const Vector2 aMax = parentMin + Mul(_anchorMax, parentSize);
    const Vector2 size = (aMax - aMin) + _sizeDelta;
    const Vector2 local = aMin + Mul(aMax - aMin, _pivot) + _anchoredPosition;

    // Children depend only on this rect's size and pivot, not on where it sits.
    const bool shapeChanged = !_applied || !(size == _size) || !(_pivot == _appliedPivot);
    // Taken before the write below, so a pure move also counts as a change for the version.
    const Vector3 before = localPosition();
    _size = size;
    _appliedPivot = _pivot;
    _appliedParent = parent();
    _applied = true;
    // Calls the base version by name: the override in this class solves for the anchors and calls
    // Apply again, which would recurse without end.
    Transform::SetLocalPosition({local.x, local.y, _z});
    if (shapeChanged || !(before == localPosition())) ++_rectVersion;
    // Without recurse the walk stops at any child whose own size and pivot come out unchanged.
    if (shapeChanged || recurse) ApplyChildren(recurse);
}

// Children with a plain Transform are skipped along with all below them; rects under such an
// object see a zero-size parent, whatever happens here.
void RectTransform::ApplyChildren(bool recurse) {
    for (const auto& child : gameObject().children()) {
        if (auto* rt =
                ui_detail::As<RectTransform>(&child->transform(), ui_detail::KIND_RECT_TRANSFORM))
            rt->Apply(recurse);
    }
}

void RectTransform::RefreshIfReparented() const {
    // _applied is needed besides the pointer: a root that was not yet computed has a null parent
    // on both sides and would look current.
    if (_applied && _appliedParent == parent()) return;
    // The cache is a view of the anchors; refreshing it does not change what the element is.
    const_cast<RectTransform*>(this)->Apply();
}

void RectTransform::ForceUpdateRect() {
    Apply(true);
}

// ---------------------------------------------------------------- queries

Rect RectTransform::rect() const {
    RefreshIfReparented();
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

Vector2 RectTransform::size() const {
    RefreshIfReparented();
    return _size;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Affine2D m = localToWorld();
    corners[0] = m.Apply({r.xMin(), r.yMin(), 0});
    corners[1] = m.Apply({r.xMin(), r.yMax(), 0});
    corners[2] = m.Apply({r.xMax(), r.yMax(), 0});
    corners[3] = m.Apply({r.xMax(), r.yMin(), 0});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> c;
    GetWorldCorners(c.data());
    return c;
}

// Takes the extremes of all four corners because rotation or a negative scale can put any of them
// on the outside.
Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 screenPoint,
                                                         const Camera* camera) const {
    // Outside world-space canvases, and with no canvas at all, pixels are used directly as world
    // coordinates.
    Vector3 world{screenPoint.x, screenPoint.y, 0};
    const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
    if (canvas && canvas->renderMode == RenderMode::WorldSpace) {
        if (!camera) camera = Camera::main();
        if (!camera) return std::nullopt;
        world = camera->ScreenToWorldPoint(world);
    }
    const Affine2D m = localToWorld();
    // A zero determinant means the matrix has no inverse, so no local point exists.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return std::nullopt;  // collapsed (scale 0)
    const Vector3 local = m.Inverse().Apply(world);
    return Vector2{local.x, local.y};
}

// Edges count as inside, so a point on the border shared by two touching elements hits both. A
// point that cannot be mapped is a miss.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    const auto local = ScreenPointToLocal(screenPoint, camera);
    if (!local) return false;
    const Rect r = rect();
    return local->x >= r.xMin() && local->x <= r.xMax() && local->y >= r.yMin() &&
           local->y <= r.yMax();
}
