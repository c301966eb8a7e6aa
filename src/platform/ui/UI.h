// UI: the entry points of the UI module — installing its frame hooks, making UI objects and
// templates, and the clip rect query the renderer uses.
//
// Install() adds two hooks once per process: FramePhase::Input refreshes canvas rects and
// delivers queued input (Input::ProcessQueued), FramePhase::Layout refreshes canvas rects and
// rebuilds layouts (LayoutRebuilder::RebuildAll). The program and the test fixtures call it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Math.h"

class GameObject;
class Transform;
class RectTransform;
class Canvas;

namespace UI {
/// Adds the UI's frame hooks (once; later calls do nothing).
void Install();
/// Forgets input and pointer state (tests call it between cases).
void ResetState();

/// A new active object with a RectTransform under `parent` (null: a scene root).
GameObject& Create(std::string name, Transform* parent = nullptr);
/// The RectTransform of a UI object (null if it has a plain Transform).
RectTransform* RectOf(const GameObject& object);
/// A root overlay canvas with a CanvasScaler: scaled from 1920x1080 (Shrink) when
/// `scaleWithScreen`, else 1 canvas unit = 1 pixel.
Canvas& CreateCanvas(std::string name, int sortingOrder = 0, bool scaleWithScreen = true);

/// The world-space clip rect of a graphic's object (RectMask2D ancestors intersected), or
/// empty when nothing clips it.
std::optional<Rect> ClipRectOf(const GameObject& object);
}  // namespace UI

/// Templates whose root is a RectTransform.
class UiTemplate {
public:
    /// Registers a UI template under a resource path (Instantiate finds it there).
    static void Register(std::string path, std::function<void(GameObject& root)> build);
};
