// EventSystem: turns raw pointer events into UI events on the element under each pointer.
//
// Each pointer is raycast to the topmost element that takes raycasts: a Graphic with
// raycastTarget on an active object, inside its clip rect, not under a CanvasGroup with
// blocksRaycasts off. Root canvases are searched from the highest sortingOrder down (overlay
// canvases before world-space ones); inside a canvas later siblings are on top. Each event goes
// to the nearest ancestor of the hit that handles it (a tap on a button's label presses the
// button).
//
// Per pointer: down goes to the press handler; drags, up and end-drag go to the objects that
// took the down, wherever the pointer is then; a click fires when the up lands on an element
// whose click handler is the press object. A drag starts once the pointer moves past the drag
// threshold (10 px at 96 dpi, scaled by dpi); when the drag handler is another object than the
// press object (a ScrollRect around a button) the press object gets its up at once and the click
// is cancelled, so lists of buttons scroll by touch. Pointers are independent. A handler may
// cancel the pointer it is handling (a click that opens a modal overlay): that event stops there.
//
// Between events a pointer refers to objects only by Ref, so a press whose object is destroyed
// (its scene unloaded under a held finger) ends without touching it. A scene load cancels the
// pointers held on the old scene's objects first; a down on a pointer still marked down (its up
// was lost) ends the old press, without a click, before the new one starts.
//
// The Input class feeds this in FramePhase::Input; tests and the automation driver may call
// ProcessPointer directly. While Input has a modal capture, only the capture's subtree is hit.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/EventInterfaces.h"

class GameObject;

enum class PointerPhase { Down, Move, Up };

class EventSystem {
public:
    /// Drag threshold in pixels at 96 dpi.
    static inline float pixelDragThreshold = 10.0f;
    /// The drag threshold in pixels for the current screen dpi.
    static float DragThresholdPixels();

    /// Handles one pointer event at a screen point (pixels, origin bottom left).
    static void ProcessPointer(int pointerId, PointerPhase phase, Vector2 screenPoint);
    /// Mouse wheel at a screen point; `wheel` in wheel steps (positive y: away from the user).
    static void ProcessScroll(Vector2 screenPoint, Vector2 wheel);

    /// Every element under the point that takes raycasts, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    /// The topmost element under the point (invalid result when none).
    static RaycastResult Raycast(Vector2 screenPoint);
    /// The object that would get the click of a tap at the point, or null.
    static GameObject* ClickTargetAt(Vector2 screenPoint);
    /// The object that would get the pointer down at the point, or null.
    static GameObject* PressTargetAt(Vector2 screenPoint);

    /// The nearest object from `from` up its ancestors with an active handler of type T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* from);

    /// Ends a pointer's press and drag without a click (press object gets up, drag gets end).
    static void CancelPointer(int pointerId);
    static void CancelAllPointers();
    /// Cancels every pointer that holds or is over an object of the scene (not a persistent
    /// one); runs before each scene load, while those objects still exist.
    static void CancelPointersOnScene();
    /// The live state of a pointer that is down, or null.
    static const PointerEventData* GetPointer(int pointerId);
    /// Ids of the pointers that are down now, ascending.
    static std::vector<int> PressedPointers();
    /// Whether the pointer (any pointer when -1) is over an element that takes raycasts.
    static bool IsPointerOverGameObject(int pointerId = -1);

    /// Restricts raycasts to one subtree (Input's modal capture); null lifts it.
    static void SetRaycastRoot(const GameObject* root);
    /// Forgets all pointer state (tests, scene teardown).
    static void Reset();

private:
    static GameObject* FindHandler(GameObject* from, bool (*has)(const GameObject&));
};

#include "platform/ui/EventSystemImpl.h"
