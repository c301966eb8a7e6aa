// UI module entry points: frame hooks, object helpers, templates, clip rects.
#include "platform/ui/UI.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace UI {

void Install() {
    // The flag is untouched by ResetState, so the hooks stay in place between test cases and a
    // second Install cannot make them run twice a frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(FramePhase::Input, [] {
        // Rects come first, so that queued input meets canvases of the current size.
        Canvas::UpdateAll();
        Input::ProcessQueued();
    });
    // A press held while its scene unloads ends while the objects it holds still exist.
    SceneManager::AddUnloadingListener([] { EventSystem::CancelPointersOnScene(); });
    Engine::AddHook(FramePhase::Layout, [] {
        Canvas::UpdateAll();
        LayoutRebuilder::RebuildAll();
    });
}

void ResetState() {
    Input::Reset();
    EventSystem::Reset();
}

GameObject& Create(std::string name, Transform* parent) {
    GameObject& object = GameObject::CreateWith<RectTransform>(std::move(name), parent);
    // CreateWith was asked for a RectTransform, so the cast needs no check.
    static_cast<RectTransform&>(object.transform()).ForceUpdateRect();
    return object;
}

RectTransform* RectOf(const GameObject& object) {
    return dynamic_cast<RectTransform*>(&object.transform());
}

Canvas& CreateCanvas(std::string name, int sortingOrder, bool scaleWithScreen) {
    GameObject& object = Create(std::move(name));
    auto& scaler = object.AddComponent<CanvasScaler>();
    if (scaleWithScreen) scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    // Runs after the scale mode is set, so the first rect already follows it instead of waiting
    // for the next frame hook.
    canvas.UpdateCanvasRect();
    return canvas;
}

// Walks from the object itself up to its root, so its own mask counts too. Masks spanning x 0 to
// 100 and 50 to 200 leave 50 to 100. No value means that nothing clips, unlike an intersection
// without area.
std::optional<Rect> ClipRectOf(const GameObject& object) {
    std::optional<Rect> clip;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const RectMask2D* mask = o->GetComponent<RectMask2D>();
        const RectTransform* rt = RectOf(*o);
        // A disabled mask is passed over, but the walk goes on to the parents above it.
        if (!mask || !mask->enabled() || !rt) continue;
        const Rect r = rt->WorldRect();
        clip = clip ? ui_detail::Intersect(*clip, r) : r;
    }
    return clip;
}

}  // namespace UI

void UiTemplate::Register(std::string path, std::function<void(GameObject& root)> build) {
    Templates::Register(std::move(path), std::move(build), [] {
        return std::unique_ptr<Transform>(std::make_unique<RectTransform>());
    });
}
