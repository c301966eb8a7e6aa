// Joystick: an on-screen stick that reports two axes, each in -1..1, 0 while it rests.
//
// A pointer that goes down on the stick's area takes it; while that pointer drags, its offset
// from the stick's centre, divided by `handleRange` (canvas units, so the stick keeps its
// feel on a scaled canvas), becomes the input (cut to length
// 1 beyond the range, and to 0 inside `deadZone`), and the knob (`handle`) follows it. Other
// pointers are ignored until the holding one lifts; lifting recentres the knob and zeroes the
// input. Dragging starts with the first pixel of movement (no drag threshold), so small moves
// register and the stick never hands its drag to an enclosing scroll view.
//
// Positions are screen pixels: the stick sits on an overlay canvas, where an element's world
// position is its screen position (ARCHITECTURE "Screen space").
//
// Depends on: engine Component, ui RectTransform and pointer events.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/EventInterfaces.h"

class RectTransform;

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
public:
    /// The knob; placed at handleRange * input from the stick's centre (canvas units).
    Ref<RectTransform> handle;
    /// Travel for a full deflection, in the stick's canvas units (pixels on an unscaled canvas).
    float handleRange = 100;
    /// Inputs shorter than this (0..1) read as 0.
    float deadZone = 0;

    /// Horizontal axis, -1..1.
    float Horizontal() const { return _input.x; }
    /// Vertical axis, -1..1.
    float Vertical() const { return _input.y; }
    /// Both axes; length at most 1.
    Vector2 Direction() const { return _input; }
    /// Whether a pointer holds the stick now.
    bool IsHeld() const { return _pointerId != NO_POINTER; }
    /// Releases the stick: input 0, knob centred (a scene change or a panel taking over).
    void ResetStick();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnDisable() override { ResetStick(); }

private:
    static constexpr int NO_POINTER = -1000;
    /// The input for a pointer at a screen point (pixels).
    void Follow(Vector2 screenPoint);
    void PlaceHandle();
    /// handleRange in screen pixels.
    float RangePixels() const;

    Vector2 _input;
    int _pointerId = NO_POINTER;
};
