// Canvas: the root of a UI tree that is drawn and hit as one layer.
//
// An overlay canvas (ScreenSpaceOverlay) is sized to the Screen every frame: its rect covers
// the drawable area, scaled by its CanvasScaler, so the world position of every element under
// it is its screen position in pixels (origin bottom left). A world-space canvas keeps the
// placement given to it and is seen through the main camera (world units).
//
// Draw order is also hit order: root canvases draw in ascending sortingOrder (ties in tree
// in the order the canvases were enabled), world-space canvases before overlay ones; inside a
// canvas the tree is drawn in pre-order, so later siblings are on top. A Canvas nested under
// another canvas is part of its parent's tree (it has no sorting of its own).
//
// Depends on: RectTransform (the canvas object must have one: UI::CreateCanvas makes it).
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class RectTransform;
class Graphic;
class Image;
class Text;
class Outline;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

/// One graphic to draw, with everything resolved for the renderer.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set when the graphic is an Image
    const Text* text = nullptr;    // set when the graphic is a Text
    const class Canvas* canvas = nullptr;
    /// World corners lower-left, upper-left, upper-right, lower-right (screen pixels on overlay
    /// canvases, world units on world-space ones); rotation and scale included.
    std::array<Vector3, 4> corners;
    Rect bounds;           // axis-aligned bounds of the corners
    float scale = 1;       // world units (pixels) per canvas unit, for font sizes and borders
    Color color;           // graphic colour * selectable tint, alpha * CanvasGroup alpha
    bool clipped = false;  // whether clipRect applies
    Rect clipRect;         // world-space clip rectangle (RectMask2D ancestors intersected)
    const Outline* outline = nullptr;  // an enabled Outline on the same object, or null
    Color outlineColor;                // outline colour with group alpha
};

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher draws later (on top) and takes hits first.
    int sortingOrder = 0;

    /// The canvas's RectTransform (null if the object was made with a plain Transform).
    RectTransform* rectTransform() const;
    /// Whether no ancestor has a Canvas.
    bool isRootCanvas() const;
    /// The topmost canvas of this tree (itself for a root).
    Canvas* rootCanvas() const;
    /// Pixels per canvas unit of an overlay canvas (from its CanvasScaler, 1 without one).
    float scaleFactor() const;

    /// Sizes an overlay canvas to the screen and refreshes every rect of its tree.
    void UpdateCanvasRect();
    /// UpdateCanvasRect when the screen's size or the canvas's scale changed since the last
    /// one; otherwise nothing (every rect is kept up to date by its own setters).
    void UpdateCanvasRectIfScreenChanged();
    /// The graphics of this canvas tree in draw order (active, enabled, group alpha > 0).
    void CollectDrawItems(std::vector<UiDrawItem>& out) const;
    /// The enabled graphics of this tree in draw order, including invisible ones.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    /// Every active root canvas in draw order (world-space first, then overlay; ascending
    /// sortingOrder, ties in the order the canvases were enabled).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    /// The same into `out` (cleared first): a caller that keeps its list allocates nothing.
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);
    /// Refreshes the rects of every root canvas whose screen changed (the UI hooks run it
    /// before input and layout).
    static void UpdateAll();
    /// The root canvas an object belongs to, or null.
    static Canvas* RootCanvasOf(const GameObject& object);

    /// What the layout pass found in this canvas's tree: the roots of the subtrees under its
    /// topmost layout controllers, in tree order, while the tree's stamp is `stamp`.
    struct ControlledSubtrees {
        uint64_t stamp = 0;  // 0: not looked for yet
        std::vector<RectTransform*> roots;
    };
    ControlledSubtrees& controlledSubtrees() { return _controlled; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _appliedScreen{-1, -1, -1};  // width, height and scale of the last full refresh
    ControlledSubtrees _controlled;
};

/// Scales an overlay canvas: 1 canvas unit = 1 pixel, or scaled from a reference resolution.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// ConstantPixelSize: pixels per canvas unit.
    float scaleFactor = 1;
    /// ScaleWithScreenSize: the design resolution, pixels.
    Vector2 referenceResolution{1920, 1080};
    /// Shrink: scale = min(w / refW, h / refH), the whole reference stays visible.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Shrink;
    /// MatchWidthOrHeight: 0 follows the width, 1 the height (blended logarithmically).
    float matchWidthOrHeight = 0;

    /// Pixels per canvas unit for a screen of the given size in pixels.
    float ComputeScale(Vector2 screenSize) const;
};
