// ExitPointer: choosing the exit and placing the arrow (see ExitPointer.h).
#include "raid/ExitPointer.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "raid/CameraManager.h"
#include "raid/ExitPassage.h"
#include "raid/GameManager.h"
#include "raid/Map.h"
#include "raid/MapManager.h"
#include "raid/PlayerController.h"

namespace Brindor {
namespace {

/// The exit pad's rectangle in world units.
Rect PadOf(ExitPassage& exit) {
    const Vector2 centre = Vector2(exit.transform().position());
    // An exit without a BoxCollider2D counts as a pad of 1 by 1 around its position.
    Vector2 size{1, 1};
    if (auto* box = exit.GetComponent<BoxCollider2D>()) size = box->size;
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// On each axis the gap is 0 while the point lies within the pad's span, so a point inside gets 0.
// For a pad from (0, 0) to (2, 2) and the point (5, 6) the gaps are 3 and 4, and the distance is
// 5.
float DistanceTo(Rect pad, Vector2 point) {
    const float dx = std::max({pad.xMin() - point.x, 0.0f, point.x - pad.xMax()});
    const float dy = std::max({pad.yMin() - point.y, 0.0f, point.y - pad.yMax()});
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Vector2 ExitPointer::OnFrame(Vector2 from, Vector2 direction, Rect frame) {
    if (!frame.Contains(from)) return from;
    // Only the sides the ray heads towards are tried, which avoids dividing by zero; the smallest
    // t is the side met first. From (50, 50) along (0.6, 0.8) in a frame of 0 to 100, x gives 83.3
    // and y 62.5, so the result is (87.5, 100).
    float t = std::numeric_limits<float>::infinity();
    if (direction.x > 0) t = std::min(t, (frame.xMax() - from.x) / direction.x);
    if (direction.x < 0) t = std::min(t, (frame.xMin() - from.x) / direction.x);
    if (direction.y > 0) t = std::min(t, (frame.yMax() - from.y) / direction.y);
    if (direction.y < 0) t = std::min(t, (frame.yMin() - from.y) / direction.y);
    // A zero direction leaves t infinite, and multiplying by it would give NaN.
    return std::isinf(t) ? from : from + direction * t;
}

void ExitPointer::Hide() {
    // _shownDistance and the text are both kept, so they still agree when the arrow comes back.
    _target.reset();
    if (marker && marker->activeSelf()) marker->SetActive(false);
}

void ExitPointer::LateUpdate() {
    GameManager* game = GameManager::Find();
    PlayerController* player = GameManager::Player();
    Camera* camera = Camera::main();
    Map* map = game && game->mapManager ? game->mapManager->placed.get() : nullptr;
    CameraManager* view = game ? game->cameraManager.get() : nullptr;
    if (!marker || !player || !camera || !map || !view || view->isShowing) return Hide();
    const Vector2 centre = Vector2(camera->transform().position());
    const Vector2 half = view->HalfView();
    const Rect seen{centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
    ExitPassage* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<ExitPassage>& exit : map->exitPassages) {
        if (!exit) continue;
        const Rect pad = PadOf(*exit);
        if (pad.Overlaps(seen)) return Hide();  // a pad in view needs no arrow
        const float d = DistanceTo(pad, player->Position());
        // The strict comparison lets the first of equally near exits win.
        if (d < best) {
            best = d;
            nearest = exit.get();
        }
    }
    if (!nearest) return Hide();
    _target = nearest;
    const Vector2 from = Vector2(camera->WorldToScreenPoint(player->transform().position()));
    const Vector2 to = Vector2(camera->WorldToScreenPoint(nearest->transform().position()));
    // Taken between screen points because the frame is in pixels too; it aims at the pad's centre,
    // while the distance runs to its edge.
    const Vector2 direction = (to - from).normalized();
    const float height = static_cast<float>(Screen::height());
    const float side = SIDE_SHARE * height, end = END_SHARE * height;
    // Both margins follow the height: at 1920 by 1080 they are 453.6 and 270, leaving a frame of
    // 1012.8 by 540.
    const Rect frame{side, end, Screen::width() - 2 * side, height - 2 * end};
    const Vector2 at = OnFrame(from, direction, frame);
    if (!marker->activeSelf()) marker->SetActive(true);
    marker->transform().SetPosition({at.x, at.y, 0});
    if (arrow) arrow->SetLocalEulerAngles({0, 0, std::atan2(direction.y, direction.x) * RAD2DEG});
    const int whole = static_cast<int>(std::lround(best));
    // The text is rebuilt only when the rounded number changes; the initial -1 matches no
    // distance, so the first one is written.
    if (distanceText && whole != _shownDistance)
        distanceText->text = "出口 " + std::to_string(whole) + "米";
    _shownDistance = whole;
}

}  // namespace Brindor
