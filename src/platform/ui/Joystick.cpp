// Joystick: pointer tracking and the knob (see Joystick.h).
#include "platform/ui/Joystick.h"

#include "platform/ui/RectTransform.h"

// Lets go whether or not a pointer holds the stick, so OnPointerUp and OnDisable can both call it.
void Joystick::ResetStick() {
    _pointerId = NO_POINTER;
    _input = {};
    PlaceHandle();
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    // The first pointer keeps the stick; a second finger must not steal it or move the knob.
    if (IsHeld()) return;
    _pointerId = eventData.pointerId;
    // A press away from the centre deflects at once, without waiting for a drag.
    Follow(eventData.position);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId != _pointerId) return;
    Follow(eventData.position);
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != _pointerId) return;
    ResetStick();
}

void Joystick::Follow(Vector2 screenPoint) {
    // The centre of the stick's rect, whatever its pivot.
    Vector2 centre{transform().position().x, transform().position().y};
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) {
        const Rect r = rect->WorldRect();
        centre = {r.x + r.width / 2, r.y + r.height / 2};
    }
    const float range = RangePixels();
    Vector2 input{(screenPoint.x - centre.x) / range, (screenPoint.y - centre.y) / range};
    const float length = input.magnitude();
    // With a range of 100, a pointer 150 pixels to the right gives 1.5, cut here to 1 with the
    // direction kept.
    if (length > 1) input = input / length;
    // Inputs are not rescaled past the dead zone: with 0.2, a length of 0.19 reads 0 and 0.2 stays
    // 0.2.
    if (length < deadZone) input = {};
    _input = input;
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    RectTransform* knob = handle.get();
    if (!knob) return;
    knob->SetAnchoredPosition(_input * handleRange);
}

float Joystick::RangePixels() const {
    const float scale = transform().lossyScale().x;
    const float pixels = handleRange * (scale > 0 ? scale : 1);
    // Follow divides by this, so it must stay above zero even when handleRange is 0.
    return pixels > 0 ? pixels : 1;
}
