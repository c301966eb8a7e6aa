// Slider: a value between minValue and maxValue set by pressing or dragging along its track.
//
// The track is the parent rect of the handle (or of the fill, or the slider's own rect). The
// fill rect is anchored from the track's start to the value; the handle's anchors sit at the
// value. Dragging starts at once (no drag threshold), so a slider inside a scroll view keeps
// its drags.
#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    /// Sets the range (min <= max is enforced by swapping) and clamps the value.
    void SetRange(float min, float max);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float value() const { return _value; }
    /// Clamps (and rounds for wholeNumbers); calls onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    RectTransform* fillRect() const { return _fill.get(); }
    RectTransform* handleRect() const { return _handle.get(); }
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);
    RectTransform* Track() const;

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};
