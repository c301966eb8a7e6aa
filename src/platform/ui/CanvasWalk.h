// Internal: the pre-order walk over a canvas tree shared by drawing, raycasts and layout.
//
// It carries down what the ancestors decide (group alpha, hit blocking, interactability and the
// clip rect), so each graphic is resolved without walking back up the tree.
#pragma once

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace ui_detail {

struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

/// Intersection of two rects (zero size when they do not overlap).
Rect Intersect(const Rect& a, const Rect& b);

/// Visits the active objects of the tree under `root` in draw order with their inherited
/// state (the object's own groups and masks included). fn returns false to skip the subtree.
void WalkTree(const GameObject& root, const WalkState& parentState,
              const std::function<bool(const GameObject&, const WalkState&)>& fn);

/// The state of `object` itself, given its parent's.
WalkState StateOf(const GameObject& object, const WalkState& parentState);

}  // namespace ui_detail
