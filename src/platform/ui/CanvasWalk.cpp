// CanvasWalk: the pre-order walk over a canvas tree (see CanvasWalk.h).
#include "platform/ui/CanvasWalk.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentKinds.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace ui_detail {

// Resolves what ancestors impose on each object of a canvas tree on the way down. WalkTree has
// StateOf fold an object's enabled groups and masks into a copy of the parent's state, hands that
// copy to the callback and then to the children, so siblings never affect each other. Intersect
// narrows the clip where masks nest.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10; the clamp makes that width 0, not -10.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

WalkState StateOf(const GameObject& object, const WalkState& parentState) {
    WalkState s = parentState;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* group = As<const CanvasGroup>(c.get(), KIND_CANVAS_GROUP)) {
            // Replaces the inherited values instead of combining them: 0.8 under a parent of 0.5
            // gives 0.8, not 0.4. The clip is still inherited.
            if (group->ignoreParentGroups) {
                s.alpha = group->alpha;
                s.blocksRaycasts = group->blocksRaycasts;
                s.interactable = group->interactable;
            } else {
                s.alpha *= group->alpha;
                s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
                s.interactable = s.interactable && group->interactable;
            }
        } else if (Is(*c, KIND_RECT_MASK)) {
            if (auto* rt = As<const RectTransform>(&object.transform(), KIND_RECT_TRANSFORM)) {
                const Rect r = rt->WorldRect();
                s.clip = s.clipped ? Intersect(s.clip, r) : r;
                s.clipped = true;
            }
        }
    }
    return s;
}

void WalkTree(const GameObject& root, const WalkState& parentState,
              const std::function<bool(const GameObject&, const WalkState&)>& fn) {
    if (!root.activeInHierarchy() || root.isDestroyPending()) return;
    const WalkState s = StateOf(root, parentState);
    if (!fn(root, s)) return;
    for (const auto& child : root.children())
        WalkTree(*child, s, fn);
}

}  // namespace ui_detail
