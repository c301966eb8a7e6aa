// Layout: the sizes elements ask for and the rebuild that hands them out.
//
// ILayoutElement is implemented by components that have a size of their own to offer (Text,
// Image, LayoutElement, layout groups). ILayoutController is implemented by those that set
// sizes and positions (layout groups, ContentSizeFitter). A rebuild over a subtree runs four
// passes like this: horizontal inputs bottom-up, horizontal layout top-down, vertical inputs
// bottom-up, vertical layout top-down, so heights may depend on widths (wrapped text).
// On one object a self controller (ContentSizeFitter) runs before a group controller.
//
// The UI's FramePhase::Layout hook rebuilds the subtrees under the topmost layout controllers
// of every canvas, but only those whose inputs changed since their last rebuild: each subtree
// has a signature of what layout reads (the active objects in order, their rect versions, the
// enabled layout components with their own inputs and settings, the root's size), and a
// subtree whose signature is the one it had before its last rebuild is left alone. A rebuild
// that moved anything is followed by one more the next frame, so passes that need a second
// round settle as they always did; at rest nothing is rebuilt and inactive subtrees cost
// nothing. Code that needs sizes at once (a list just filled, then scrolled) calls
// LayoutRebuilder::ForceRebuildLayoutImmediate.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class RectTransform;
class GameObject;

struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    /// Sizes in canvas units; a negative value means "no opinion".
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    /// When several elements on an object answer, the highest priority wins.
    virtual int layoutPriority() const { return 0; }
    /// A digest of everything the sizes above are computed from; layout runs again when it
    /// changes. The default digests the answers themselves (cheap ones: fields, a picture's
    /// size); elements that measure (Text) digest their inputs instead.
    virtual uint64_t layoutInputsHash() const;
};

struct ILayoutController {
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// Self controllers size their own object; group controllers place their children.
    virtual bool isSelfController() const { return false; }
    /// A digest of the controller's own settings (padding, spacing, fit modes ...).
    virtual uint64_t layoutSettingsHash() const { return 0; }
};

/// Mixes values into a 64-bit digest (layout signatures).
struct LayoutHash {
    uint64_t value = 1469598103934665603ull;
    void Mix(uint64_t v) { value = (value ^ v) * 1099511628211ull + (value >> 29); }
    void Mix(float f);
};

/// Overrides the sizes an object offers to its layout group, or takes it out of layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1;  // canvas units, -1: unset
    float minHeightValue = -1;
    float preferredWidthValue = -1;
    float preferredHeightValue = -1;
    float flexibleWidthValue = -1;  // share of the space left over, -1: unset
    float flexibleHeightValue = -1;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

/// Reads the layout sizes of an object from all its enabled ILayoutElements.
namespace LayoutUtility {
/// The winning min size along an axis (0 = width, 1 = height), canvas units.
float GetMinSize(const RectTransform& rect, int axis);
/// max(min, preferred) along an axis, canvas units.
float GetPreferredSize(const RectTransform& rect, int axis);
/// The winning flexible share along an axis (0 when nobody answers).
float GetFlexibleSize(const RectTransform& rect, int axis);
/// Whether an enabled LayoutElement on the object has ignoreLayout.
bool IgnoresLayout(const GameObject& object);
}  // namespace LayoutUtility

class LayoutRebuilder {
public:
    /// Runs the four layout passes over the subtree of `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// Rebuilds every canvas's controlled subtrees whose inputs changed (the
    /// FramePhase::Layout hook).
    static void RebuildAll();
    /// Forgets every signature: the next RebuildAll rebuilds every controlled subtree.
    static void InvalidateAll();
    /// How many subtrees RebuildAll has rebuilt since the program started (for tests).
    static uint64_t rebuildCount();
};
