// Transform: where an object is, relative to its parent.
//
// Placement is 2D with a z for draw depth: a local position, a rotation about z, an optional
// half turn about y (side-view characters face left with y = 180, which mirrors x), and a
// scale. The tree itself (parent, children, sibling order) is kept by the GameObjects;
// Transform is the view of it that game code uses. RectTransform (UI) derives from this.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

/// A 2D affine placement: p' = (a*x + c*y + tx, b*x + d*y + ty); z is carried separately.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float tz = 0;
    Vector3 Apply(Vector3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
    }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
};

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Local placement, relative to the parent.
    Vector3 localPosition() const { return _localPosition; }
    virtual void SetLocalPosition(Vector3 position);
    /// Euler angles in degrees; only y (0 or 180: facing) and z (rotation) are used.
    Vector3 localEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    // World placement.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    /// World rotation: y is 180 when the object is mirrored an odd number of times.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    /// Product of the scales up the tree (absolute values).
    Vector3 lossyScale() const;
    void Translate(Vector3 offset) { SetPosition(position() + offset); }

    Affine2D localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return localToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocal().Apply(world); }
    Vector2 TransformDirection(Vector2 local) const;
    /// The object's local x and y axes in world space, unit length.
    Vector2 right() const { return TransformDirection({1, 0}); }
    Vector2 up() const { return TransformDirection({0, 1}); }

    // The tree.
    Transform* parent() const;
    /// Moves the object under `parent` (null: to the root of its scene). With
    /// keepWorldPlacement the object stays where it is on screen; otherwise its local values
    /// are kept. The object becomes the last child.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// A descendant by a "/"-joined path of child names ("Panel/CloseBtn"), or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // The move log, for a system that mirrors objects elsewhere and must not re-read them all
    // (the physics): while it is on, every change of a transform's local placement or parent
    // is logged once until the log is taken. A logged transform stands for its whole subtree.
    static void SetMoveLog(bool on);
    /// While paused, changes are not logged (the mirroring system writes back its own state).
    static void PauseMoveLog(bool paused);
    static bool moveLogOn();
    /// The transforms moved since the last take, each once, into `out` (replaced; the log
    /// keeps `out`'s capacity). Transforms destroyed in between show as null.
    static void TakeMoved(std::vector<Transform*>& out);
    /// How many parts of such a system follow this object (its search of a moved subtree
    /// looks only at objects followed); Follow(true) and Follow(false) come in pairs.
    void Follow(bool on) { _followers += on ? 1 : -1; }
    bool followed() const { return _followers > 0; }

protected:
    friend class World;
    /// The object was just made and linked under its parent (before any Awake).
    virtual void OnCreatedInTree() {}
    /// The object moved under another parent keeping its local values.
    virtual void OnParentChangedKeepingLocal() {}

public:
private:
    Affine2D LocalMatrix() const;
    void LogMove() {
        if (_movedAt < 0 && moveLogOn()) AppendToMoveLog();
    }
    void AppendToMoveLog();

    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale{1, 1, 1};
    // The turn, facing and scale part of LocalMatrix, kept until the angles or the scale
    // change: positions are read up the tree many times a frame, and each level's part costs
    // three trigonometric calls.
    mutable float _linear[4] = {};
    mutable bool _linearStale = true;
    int _movedAt = -1;  // index in the move log, -1 while not in it
    int _followers = 0;
};
