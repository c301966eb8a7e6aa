// Pointer event data and the handler interfaces that UI components implement.
//
// A component takes part in pointer events by also deriving from one of the I...Handler
// interfaces. The event system finds, for each event, the nearest object from the hit element
// up its ancestors that has an active and enabled handler of that kind, and calls every such
// handler on that object. Positions are screen pixels (floats, origin bottom left).
#pragma once

#include "platform/engine/Math.h"

class GameObject;
class Graphic;
class Canvas;

/// One element under a screen point, as found by EventSystem::RaycastAll.
struct RaycastResult {
    GameObject* gameObject = nullptr;  // the object of the graphic that was hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // its root canvas
    int sortingOrder = 0;      // of the canvas
    int depth = 0;             // draw index inside the canvas (higher is on top)
    Vector2 screenPosition;    // pixels
    bool valid() const { return gameObject != nullptr; }
};

/// The state of one pointer (mouse = id 0, touch fingers 1, 2, ...) during an event.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // pixels, now
    Vector2 delta;          // pixels moved since the previous event of this pointer
    Vector2 pressPosition;  // pixels, where it went down
    float clickTime = 0;    // real seconds of the last click
    int clickCount = 0;     // consecutive clicks

    GameObject* pointerEnter = nullptr;     // the element under the pointer
    GameObject* pointerPress = nullptr;     // the object that took the down (gets up/click)
    GameObject* rawPointerPress = nullptr;  // the element that was hit on down
    GameObject* pointerDrag = nullptr;      // the object that takes drags of this press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;  // up on the press object makes a click
    bool dragging = false;          // the drag has begun (past the threshold)
    bool useDragThreshold = true;   // cleared by an InitializePotentialDrag handler to drag at once
    bool used = false;

    /// Marks the event as handled (informative; delivery does not stop).
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
/// Called on the drag handler when a pointer goes down over it, before any move.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
/// Mouse wheel over the element; `delta` of the event data holds the wheel steps.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
