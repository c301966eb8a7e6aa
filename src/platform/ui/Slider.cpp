// Slider: value, range, visuals and pointer tracking along the track.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace {
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
// Returns a reference, so callers can assign to the chosen axis.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void Slider::SetRange(float min, float max) {
    // std::clamp in Set requires min <= max, which this swap guarantees.
    if (max < min) std::swap(min, max);
    _min = min;
    _max = max;
    // Fits the current value to the new range: 0.8 under a range of 0..0.5 becomes 0.5, and
    // listeners are told.
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it reads as 0.
    if (_max - _min <= 0) return 0;
    return Mathf::Clamp01((_value - _min) / (_max - _min));
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::LerpUnclamped(_min, _max, Mathf::Clamp01(normalized)));
}

void Slider::Set(float value, bool notify) {
    float v = std::clamp(value, _min, _max);
    if (_wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding, so a drag within one whole step stays silent. The
    // visuals are updated before listeners run, and even when the value is unchanged.
    const bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const bool reversed = Reversed(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = _fill.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        if (reversed)
            At(lo, axis) = 1 - n;
        else
            At(hi, axis) = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = _handle.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Equal anchors on the slider's axis pin the handle to one point, while the other axis
        // stays stretched over the parent.
        At(lo, axis) = At(hi, axis) = reversed ? 1 - n : n;
        handle->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::Track() const {
    if (RectTransform* h = _handle.get(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = _fill.get(); f && f->parentRect()) return f->parentRect();
    // Gives null when the transform isn't a RectTransform; UpdateFromPointer then leaves the value
    // alone.
    return dynamic_cast<RectTransform*>(&transform());
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    RectTransform* track = Track();
    if (!track) return;
    const auto local = track->ScreenPointToLocal(eventData.position);
    if (!local) return;
    const int axis = AxisOf(direction);
    const Rect r = track->rect();
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // Subtracting the rect's origin turns a local position into a distance from its start. With
    // r.x = -100 and width 200, local x 50 gives 0.75, or 0.25 when reversed. Positions past
    // either end are clamped to that end.
    float t = ((axis == 0 ? local->x - r.x : local->y - r.y)) / length;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base counts the press and tints first; then the value jumps to the pressed point without
    // waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}
