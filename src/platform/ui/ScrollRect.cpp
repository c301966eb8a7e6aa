// ScrollRect: drag, inertia, elastic edges and normalized positions of a scroll view.
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include <cmath>
#include <limits>

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
// Moves a content rect behind a viewport by changing its anchoredPosition. Drags, the wheel and
// LateUpdate each propose a position, CalculateOffset tells how far that leaves a gap at the
// viewport's edges, and SetContentPosition applies the result and raises onValueChanged. During a
// drag LateUpdate samples the content's speed into _velocity, then spends it as coasting after
// release, with a spring for elastic edges. The normalized positions are computed from the same
// viewport-space bounds, and their setters write the content directly.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content pulled `overStretching` past an edge shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // An empty view would otherwise be a divisor of zero below.
    if (viewSize <= 0) return 0;
    // The result approaches viewSize but stays below it. In a view of 100, a pull of 100 gives k =
    // 1 - 1 / 1.55, so about 35.5 shows.
    const float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` (the usual game-engine SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the start and the output lie on opposite sides of the target. Snapping there also
    // brings the velocity to zero, which prevents swinging around the edge.
    if ((target - current > 0) == (output > target)) {  // overshot: stop at the target
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}
}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    _content = content;
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = _viewport.get()) return v;
    // With no viewport set, the object's own rect serves. The bounds code dereferences the result,
    // so this object must then have a RectTransform.
    return dynamic_cast<RectTransform*>(&transform());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
}

// Ends coasting only; content past an elastic edge is still pulled back by LateUpdate.
void ScrollRect::StopMovement() {
    _velocity = {};
}

// ---------------------------------------------------------------- bounds (viewport space)

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = viewport()->rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

// Goes through world space, so the content's own scale and rotation are included in the box. With
// no content the bounds are default ones, and callers check for content first.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = _content.get();
    if (!content) return {};
    const auto corners = content->GetWorldCorners();
    const Affine2D toView = viewport()->worldToLocal();
    // Starts inside out so that the first corner replaces both limits.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    for (const Vector3& c : corners) {
        const Vector3 p = toView.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot, so a short list
    // rests at its top (pivot y 1) rather than floating free.
    const Bounds view = ViewBounds();
    Vector2 size = hi - lo;
    Vector2 centre = (hi + lo) * 0.5f;
    for (int a = 0; a < 2; ++a) {
        const float excess = At(view.size(), a) - At(size, a);
        if (excess > 0) {
            // The padding goes to the side away from the pivot. For a view of -100..0 and content
            // of -40..0 with pivot y 1, excess is 60, the centre moves from -20 to -50 and the
            // bounds become -100..0, which leaves no gap.
            At(centre, a) -= excess * (At(content->pivot(), a) - 0.5f);
            At(size, a) = At(view.size(), a);
        }
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction to add after moving by `delta` so that the content covers the view again.
// With a view of -100..0 and content of -300..0, a delta of -20 leaves the top at -20 and yields
// offset 20. The delta is added to viewport-space bounds unscaled, so content movement and
// viewport units must match.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !_content) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    if (horizontal) {
        content.min.x += delta.x;
        content.max.x += delta.x;
        const float maxOffset = view.max.x - content.max.x;
        const float minOffset = view.min.x - content.min.x;
        // ContentBounds is at least view-sized, so a gap can be open on one side at most. The
        // small tolerance keeps rounding noise from waking the spring in LateUpdate.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        content.min.y += delta.y;
        content.max.y += delta.y;
        const float maxOffset = view.max.y - content.max.y;
        const float minOffset = view.min.y - content.min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = _content.get();
    if (!content) return;
    const Vector2 now = content->anchoredPosition();
    // A locked axis keeps its present value, whatever the caller computed for it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    // No event is raised for a position that does not change, so a resting list stays quiet.
    if (position == now) return;
    content->SetAnchoredPosition(position);
    // Sent after the move, because the bounds are measured from the content's new corners.
    onValueChanged.Invoke(normalizedPosition());
}

// ---------------------------------------------------------------- pointer

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Pressing on a coasting list halts it, even if no drag follows.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !_content) return;
    const auto local = viewport()->ScreenPointToLocal(eventData.position);
    if (!local) return;
    // Measured in viewport space, which stays put while the content moves under the finger.
    _pointerStartLocal = *local;
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
    // OnDrag and OnEndDrag ignore events from other pointers, so a second finger lifting does not
    // end this drag.
    _dragPointer = eventData.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.pointerId != _dragPointer || !_content) return;
    const auto local = viewport()->ScreenPointToLocal(eventData.position);
    if (!local) return;
    // Computed from the drag's start rather than added up per event, so edge corrections do not
    // accumulate and the content stays aligned with the finger.
    Vector2 position = _contentStartPosition + (*local - _pointerStartLocal);
    // The bounds are those of the current position, so the proposal has to be passed as a
    // difference from it.
    const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 view = ViewBounds().size();
        // The full offset has already put the content at the edge; this gives back the damped
        // part. Pulled 100 past the edge of a 100-unit view, it rests about 35.5 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.pointerId != _dragPointer) return;
    _dragging = false;
    // The velocity is left alone here, since LateUpdate coasts on it after release.
    _dragPointer = -1;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !_content) return;
    Vector2 delta = eventData.delta;
    delta.y *= -1;  // wheel away from the user scrolls toward the top: content moves down
    if (vertical && !horizontal) {
        // A one-axis view accepts the stronger wheel direction: deltas of 3 sideways and 1 upright
        // scroll a vertical list by 3.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = _content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic views may overshoot here and are sprung back by LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - _content->anchoredPosition());
    SetContentPosition(position);
}

// ---------------------------------------------------------------- motion

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.get();
    if (!content) return;
    // Unscaled time keeps lists moving while game time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    // The drag speed below divides by this value.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({});
    if (!_dragging && (!(offset == Vector2{}) || !(_velocity == Vector2{}))) {
        Vector2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // Decided per axis, and the spring comes before inertia: one axis can return to its
            // edge while the other still coasts.
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(_velocity, a);
                At(position, a) = SmoothDamp(At(position, a), At(position, a) + At(offset, a),
                                             speed, elasticity, dt);
                // Speeds under one unit per second are dropped, so the motion settles instead of
                // creeping on.
                if (std::fabs(speed) < 1) speed = 0;
                At(_velocity, a) = speed;
            } else if (inertia) {
                // decelerationRate is the fraction of speed left after one second, independent of
                // frame rate: at 0.25, a speed of 400 becomes 200 after half a second and 100
                // after a full one.
                At(_velocity, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(_velocity, a)) < 1) At(_velocity, a) = 0;
                At(position, a) += At(_velocity, a) * dt;
            } else {
                At(_velocity, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && inertia) {
        // Remember how fast the finger moved the content, smoothed over a few frames.
        const Vector2 fresh = (content->anchoredPosition() - _prevPosition) / dt;
        // At a frame time of 0.02 s the stored velocity moves 20% of the way to the fresh one,
        // which evens out a single jerky frame before release.
        _velocity = Vector2::Lerp(_velocity, fresh, dt * 10);
    }
    // Recorded after all movement and also while idle, so the first frame of a drag measures just
    // that frame's travel.
    _prevPosition = content->anchoredPosition();
}

// A drag left open would block the spring and inertia in LateUpdate once the view is enabled
// again.
void ScrollRect::OnDisable() {
    _dragging = false;
    _dragPointer = -1;
    _velocity = {};
}

// ---------------------------------------------------------------- normalized position

float ScrollRect::verticalVisibleShare() const {
    if (!_content) return 1;
    const float view = ViewBounds().size().y;
    const float content = ContentBounds().size().y;
    // Content that fits was padded to view size by ContentBounds, so it reports 1. A view of 100
    // over content of 400 gives 0.25.
    if (content <= 0.001f || view >= content) return 1;
    return std::clamp(view / content, 0.0f, 1.0f);
}

float ScrollRect::NormalizedAxis(int axis) const {
    if (!_content) return 0;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = At(content.size(), axis) - At(view.size(), axis);
    if (hidden <= 0.001f) return At(view.min, axis) > At(content.min, axis) + 0.001f ? 1.0f : 0.0f;
    // 0 is the bottom or left end and 1 the top or right. A view of -100..0 over content of
    // -300..0 gives 200 / 200 = 1. Content pulled past an edge gives values outside 0..1, so
    // callers that need the range must clamp.
    return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* content = _content.get();
    if (!content) return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    // Solves NormalizedAxis for the content's lower edge. In the same example 0.5 wants it at
    // -200, so content at -300 moves up by 100. The value is not clamped, and the horizontal and
    // vertical switches are not consulted.
    const float wantMin = At(view.min, axis) - value * hidden;
    const float change = wantMin - At(bounds.min, axis);
    // Tiny corrections neither move the content nor raise the event.
    if (std::fabs(change) < 0.01f) return;
    Vector2 position = content->anchoredPosition();
    At(position, axis) += change;
    content->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedAxis(0), NormalizedAxis(1)};
}

// Each axis that moves raises its own event, so a listener on the first still sees the old
// vertical value.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalizedAxis(0, position);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedAxis(1, position);
}
