// DriverUi: screen positions, texts and queued input for the automation driver (see DriverUi.h).
#include "app/DriverUi.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace DriverUi {

// Reads screen positions, hits and texts from the engine's objects and passes pointer and key
// events on to Input. Points are in screen space throughout, so a centre found here can go
// straight to the hit test or the pointer queue. An answer that does not exist comes back as an
// empty optional or null, which callers must check.
std::optional<Vector2> ScreenCentreOf(const GameObject& object) {
    // The type of the transform decides the route: a RectTransform means a UI element, anything
    // else a world object.
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) {
        const auto corners = rect->GetWorldCorners();
        // Midpoint of two opposite corners: (100, 50) and (300, 150) give (200, 100).
        Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        // Elements of world-space canvases sit in the world: go through the camera.
        const Canvas* canvas = object.GetComponentInParent<Canvas>();
        if (canvas && canvas->renderMode == RenderMode::WorldSpace) {
            const Camera* camera = Camera::main();
            // Without a main camera a world position has no place on screen, so the answer is
            // empty rather than a wrong point.
            if (!camera) return std::nullopt;
            const Vector3 screen = camera->WorldToScreenPoint(Vector3{centre.x, centre.y, 0});
            return Vector2{screen.x, screen.y};
        }
        // For other canvases, or with no canvas above the object, the corners are taken as screen
        // pixels already.
        return centre;
    }
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vector3 screen = camera->WorldToScreenPoint(object.transform().position());
    return Vector2{screen.x, screen.y};
}

GameObject* TopHitAt(Vector2 screenPoint) {
    const auto hit = EventSystem::Raycast(screenPoint);
    return hit.gameObject;
}

std::optional<std::string> OwnTextOf(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) return text->text;
    return std::nullopt;
}

// The object's own Text wins; an object without one, such as a button with a label beneath it,
// answers with the first Text found among its children.
std::optional<std::string> TextOf(const GameObject& object) {
    if (auto own = OwnTextOf(object)) return own;
    if (const Text* text = object.GetComponentInChildren<Text>(true)) return text->text;
    return std::nullopt;
}

std::optional<Vector2> AnchoredPositionOf(const GameObject& object) {
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform()))
        return rect->anchoredPosition();
    return std::nullopt;
}

void QueuePointer(int id, PointerPhase phase, Vector2 screenPoint) {
    // The leading :: picks the input system's enum, which this namespace's enum of the same name
    // would otherwise hide. Whatever is neither Down nor Move becomes Up.
    const auto p = phase == PointerPhase::Down   ? ::PointerPhase::Down
                   : phase == PointerPhase::Move ? ::PointerPhase::Move
                                                 : ::PointerPhase::Up;
    Input::QueuePointer(id, p, screenPoint.x, screenPoint.y);
}

void QueueKey(const std::string& name, bool down) {
    Input::QueueKey(name, down);
}

}  // namespace DriverUi
