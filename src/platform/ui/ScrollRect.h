// ScrollRect: a scroll view that moves its content inside a viewport by drag, wheel and
// inertia.
//
// Dragging moves the content with the pointer (in the viewport's units). Released, it glides
// on with its velocity, which decays by decelerationRate per second. Elastic views let the
// content be pulled past its edges with a rubber-band resistance and spring back over about
// `elasticity` seconds; Clamped views stop at the edges. Motion runs in real time in
// LateUpdate. normalizedPosition is 0..1 per axis: horizontal 0 = left edge, vertical
// 1 = top edge. Buttons inside keep their clicks unless the pointer moves past the drag
// threshold, which hands the drag to the scroll view (see EventSystem).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/EventInterfaces.h"

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring-back takes (roughly).
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the velocity kept after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel step.
    float scrollSensitivity = 40;
    /// Called with normalizedPosition whenever the content moves.
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return _content.get(); }
    void SetContent(RectTransform* content);
    /// The visible window (the ScrollRect's own rect when none is set).
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);

    /// Content velocity, canvas units per second.
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    /// Stops gliding and spring-back motion where the content is now.
    void StopMovement();
    bool isDragging() const { return _dragging; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    /// Share of the content's height the viewport shows, 0..1 (1: it all fits).
    float verticalVisibleShare() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedAxis(int axis, float value);
    float NormalizedAxis(int axis) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    Vector2 _velocity;
    bool _dragging = false;
    int _dragPointer = -1;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Vector2 _prevPosition;
};
