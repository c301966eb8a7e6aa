// DriverUi: screen positions, texts and queued input for the automation driver (see DriverUi.h).
#include "app/DriverUi.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "shell/View.h"

namespace DriverUi {

namespace {

// A Press looks for a pointer-down handler first and falls back to a click handler. A Tap looks
// for a click handler only, so something that handles just presses yields null for it.
GameObject* HandlerOf(GameObject* from, PointerUse use) {
    if (use == PointerUse::Press) {
        if (GameObject* press = EventSystem::GetEventHandler<IPointerDownHandler>(from))
            return press;
    }
    return EventSystem::GetEventHandler<IPointerClickHandler>(from);
}

// True when either object sits under the other, in both directions; two siblings under one panel
// are not related.
bool Related(const GameObject& a, const GameObject& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

/// The object and its ancestors, the root first.
std::vector<const GameObject*> ChainOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parent())
        chain.push_back(o);
    // The walk goes from the object upwards, so it is turned round to put the root at index 0,
    // where DrawnAfter starts comparing.
    std::reverse(chain.begin(), chain.end());
    return chain;
}

/// Whether `a` is drawn after `b` (so over it): a later root canvas, or later in the tree
/// walk of the same one. Neither may hold the other.
bool DrawnAfter(const GameObject& a, const GameObject& b) {
    const Canvas* ca = a.GetComponentInParent<Canvas>();
    const Canvas* cb = b.GetComponentInParent<Canvas>();
    // Tested before ca, so the answer is also true when neither object has a canvas.
    if (!cb) return true;  // the world is drawn before every canvas
    if (!ca) return false;
    // Nested canvases are raised to their root, since the draw order list holds root canvases.
    ca = ca->rootCanvas();
    cb = cb->rootCanvas();
    if (ca != cb) {
        const auto order = Canvas::RootCanvasesInDrawOrder();
        // The later position in the list is drawn on top. A canvas missing from the list gives
        // end(), which ranks after every listed one.
        return std::find(order.begin(), order.end(), ca) >
               std::find(order.begin(), order.end(), cb);
    }
    const auto chainA = ChainOf(a), chainB = ChainOf(b);
    size_t i = 0;
    // Skips the shared ancestors. For Root/Panel/A and Root/Panel/B/Icon it stops at i = 2, so A
    // and B are compared by sibling index and Icon's own index plays no part.
    while (i < chainA.size() && i < chainB.size() && chainA[i] == chainB[i])
        ++i;
    // No shared root, or one chain running out because one object holds the other, leaves no pair
    // of siblings to compare; this also keeps the indexing below in range.
    if (i == 0 || i >= chainA.size() || i >= chainB.size()) return false;
    return chainA[i]->transform().GetSiblingIndex() > chainB[i]->transform().GetSiblingIndex();
}

}  // namespace

// Returns the first reason found, from the object's own state to what lies at the point, so an
// inactive object is never reported as covered.
std::optional<std::string> WhyPointerMisses(GameObject& object, std::optional<Vector2> screenPoint,
                                            PointerUse use) {
    if (!object.activeInHierarchy()) return "inactive";
    // Starts at the object itself and goes up to the root, because an animating panel anywhere
    // above moves or scales what it holds.
    for (const GameObject* o = &object; o; o = o->parent()) {
        const View* view = o->GetComponent<View>();
        if (view && view->isAnimating()) return o->FullPath() + " still popping in or out";
    }
    // From here on each check concerns the point or the control, which an aim of the script's own
    // leaves out.
    if (!screenPoint) return std::nullopt;
    GameObject* own = HandlerOf(&object, use);
    if (own) {
        // Looked up on the handler rather than the object, so a path to a label inside a disabled
        // button reports the button.
        const Selectable* control = own->GetComponent<Selectable>();
        if (control && !control->IsInteractable()) return own->FullPath() + " is disabled";
    }
    GameObject* hit = TopHitAt(*screenPoint);
    if (!hit) return "nothing there takes pointers";
    // With a handler of its own the pointer must end there (a tap on a button's label presses
    // the button); without one it must land on the object, its children or what holds it.
    const bool reaches = own ? HandlerOf(hit, use) == own : Related(*hit, object);
    if (!reaches) return "covered by " + hit->FullPath();
    return std::nullopt;
}

// Tests the object's centre only: one whose edge is covered still counts as seen, and one whose
// centre is off screen does not, even if a part of it shows.
std::optional<std::string> WhyUnseen(const GameObject& object) {
    if (!object.activeInHierarchy()) return "inactive";
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) {
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their differences are width and height.
        // Either one below a thousandth counts as no size, which also catches a panel scaled to
        // zero.
        if (std::fabs(corners[2].x - corners[0].x) < 1e-3f ||
            std::fabs(corners[2].y - corners[0].y) < 1e-3f)
            return "no size on screen";
    }
    const auto centre = ScreenCentreOf(object);
    if (!centre) return "no screen position";
    // The range is half open: on a screen 1920 wide, x = 1919.5 is on it and x = 1920 is off.
    if (centre->x < 0 || centre->y < 0 || centre->x >= static_cast<float>(Screen::width()) ||
        centre->y >= static_cast<float>(Screen::height())) {
        // Rounded for the message only, so a centre at x = -0.3 is off screen yet printed as 0.
        return "off screen at (" + std::to_string(static_cast<int>(std::lround(centre->x))) + ", " +
               std::to_string(static_cast<int>(std::lround(centre->y))) + ")";
    }
    // The first hit that draws something settles the answer; later hits are not looked at.
    for (const RaycastResult& hit : EventSystem::RaycastAll(*centre)) {
        if (!hit.graphic || hit.graphic->DrawColor().a <= 0) continue;  // a touch area
        if (Related(*hit.gameObject, object)) return std::nullopt;
        if (DrawnAfter(*hit.gameObject, object)) return "covered by " + hit.gameObject->FullPath();
        return std::nullopt;  // the topmost thing drawn there lies under the object
    }
    // No hit there draws anything, so nothing is known to cover the object and it counts as seen.
    return std::nullopt;
}

std::optional<Vector2> ScreenCentreOf(const GameObject& object) {
    if (auto* rect = dynamic_cast<RectTransform*>(&object.transform())) {
        const auto corners = rect->GetWorldCorners();
        // The midpoint of the diagonal: corners (100, 200) and (300, 260) give (200, 230). It does
        // not depend on where the pivot lies.
        Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        // Elements of world-space canvases sit in the world: go through the camera.
        const Canvas* canvas = object.GetComponentInParent<Canvas>();
        if (canvas && canvas->renderMode == RenderMode::WorldSpace) {
            const Camera* camera = Camera::main();
            // Without a main camera there is no position, which WhyUnseen reports as "no screen
            // position".
            if (!camera) return std::nullopt;
            const Vector3 screen = camera->WorldToScreenPoint(Vector3{centre.x, centre.y, 0});
            return Vector2{screen.x, screen.y};
        }
        // On other canvases the corners already serve as screen pixels and need no camera.
        return centre;
    }
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    // A world object is placed by its transform's position, not by the middle of what it draws.
    const Vector3 screen = camera->WorldToScreenPoint(object.transform().position());
    return Vector2{screen.x, screen.y};
}

GameObject* TopHitAt(Vector2 screenPoint) {
    const auto hit = EventSystem::Raycast(screenPoint);
    return hit.gameObject;
}

// An empty text is still a value; none means there is no Text component.
std::optional<std::string> OwnTextOf(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) return text->text;
    return std::nullopt;
}

std::optional<std::string> TextOf(const GameObject& object) {
    // The object's own Text wins even when it is empty, and children are then not searched.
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
    // The leading :: picks the input system's enum; inside this namespace the plain name means the
    // driver's own. Whatever is neither Down nor Move is sent as Up.
    const auto p = phase == PointerPhase::Down   ? ::PointerPhase::Down
                   : phase == PointerPhase::Move ? ::PointerPhase::Move
                                                 : ::PointerPhase::Up;
    Input::QueuePointer(id, p, screenPoint.x, screenPoint.y);
}

void QueueKey(const std::string& name, bool down) {
    Input::QueueKey(name, down);
}

}  // namespace DriverUi
