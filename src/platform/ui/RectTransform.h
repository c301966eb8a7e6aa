// RectTransform: the placement of a UI element as a rectangle inside its parent's rectangle.
//
// Anchors (0..1 fractions of the parent rect) give an anchor area; the element's size is that
// area plus sizeDelta, and its pivot sits anchoredPosition away from the anchor reference point
// (the anchor area interpolated by the pivot). From these the local position is derived and
// written into the base Transform, so the engine's position()/TransformPoint stay the truth:
// on an overlay canvas the world position of an element IS its screen position in pixels.
//
// Depends on: engine Transform. Notes for maintainers:
// - Setters recompute this element and its RectTransform descendants at once (eager), because
//   the base Transform's matrix reads the stored local position directly. So do a new element
//   (against the parent it is made under) and SetParent(p, false). Nothing is left stale for
//   a later frame: the UI's frame hooks walk a canvas tree again only when the screen's size
//   or scale changed.
// - A parent that is a plain Transform counts as a zero-size rect at its origin.
#pragma once

#include <array>
#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

class Camera;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    // Anchors, pivot, offsets (canvas units, relative to the parent rect).
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    /// Lower-left anchor as a 0..1 fraction of the parent rect.
    void SetAnchorMin(Vector2 anchor);
    /// Upper-right anchor as a 0..1 fraction of the parent rect.
    void SetAnchorMax(Vector2 anchor);
    /// Both anchors at once (one recompute).
    void SetAnchors(Vector2 min, Vector2 max);
    /// The point the element is placed and scaled around, 0..1 of its own rect.
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    /// Offset of the pivot from the anchor reference point, canvas units.
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    /// Size minus the anchor area's size, canvas units (the size itself when anchors meet).
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 delta);
    /// Lower-left corner's offset from the lower-left anchor, canvas units.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 offset);
    /// Upper-right corner's offset from the upper-right anchor, canvas units.
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 offset);
    /// Anchors, pivot, position and size in one go (templates, layout).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);

    // Size helpers.
    /// Sets the size in canvas units keeping the anchors (sizeDelta absorbs the anchor area).
    void SetSize(Vector2 size);
    /// Sets the size along one axis keeping the anchors, canvas units.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one parent edge and places the element `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Stretches over the whole parent rect (anchors 0..1, zero offsets).
    void StretchToParent();

    // Queries.
    /// The rect in local space: x, y = -pivot * size, canvas units.
    Rect rect() const;
    /// Width and height, canvas units.
    Vector2 size() const;
    /// World corners in order lower-left, upper-left, upper-right, lower-right (screen pixels
    /// on overlay canvases, world units on world-space canvases).
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 corners[4]) const;
    /// Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    /// Screen point (pixels) to this element's local space; world-space canvases go through
    /// `camera` (or Camera::main()). Empty when it cannot be mapped.
    std::optional<Vector2> ScreenPointToLocal(Vector2 screenPoint,
                                              const Camera* camera = nullptr) const;
    /// Whether a screen point (pixels) falls inside the rect (rotations honoured).
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera = nullptr) const;
    /// The parent as a RectTransform, or null.
    RectTransform* parentRect() const;

    /// Setting the local position moves the pivot there: anchoredPosition follows.
    void SetLocalPosition(Vector3 position) override;
    /// Recomputes this element and its descendants from the parent's rect.
    void ForceUpdateRect();
    /// Bumped whenever size or placement inside the parent changes (layout watches it).
    uint64_t rectVersion() const { return _rectVersion; }

protected:
    void OnCreatedInTree() override { Apply(); }
    void OnParentChangedKeepingLocal() override { Apply(true); }

private:
    /// Recomputes from the parent; children follow when the shape changed (or always: recurse).
    void Apply(bool recurse = false);
    void ApplyChildren(bool recurse);
    void RefreshIfReparented() const;
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    float _z = 0;
    Vector2 _size{100, 100};  // cached: parent area * anchor span + sizeDelta
    Vector2 _appliedPivot{0.5f, 0.5f};
    const Transform* _appliedParent = nullptr;  // parent the cache was computed against
    bool _applied = false;
    uint64_t _rectVersion = 0;
};
