// CameraManager: following held on the map, and the whole-map overview (see CameraManager.h).
#include "raid/CameraManager.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace Brindor {
namespace {

float HeldOnAxis(float want, float half, float min, float max) {
    if (max - min <= 2 * half) return (min + max) / 2;
    return std::clamp(want, min + half, max - half);
}

}  // namespace

void CameraManager::Awake() {
    camera = GetComponent<Camera>();
}

void CameraManager::Init(Transform& player, Rect mapBounds) {
    target = player;
    bounds = mapBounds;
    LateUpdate();
}

Vector2 CameraManager::HeldOnMap(Vector2 want, Vector2 halfView, Rect bounds) {
    if (bounds.width <= 0 || bounds.height <= 0) return want;
    return {HeldOnAxis(want.x, halfView.x, bounds.xMin(), bounds.xMax()),
            HeldOnAxis(want.y, halfView.y, bounds.yMin(), bounds.yMax())};
}

Vector2 CameraManager::HalfView() const {
    if (!camera) return {};
    return {camera->orthographicSize * camera->aspect(), camera->orthographicSize};
}

float CameraManager::OverviewSize() const {
    const float aspect = camera ? camera->aspect() : 16.0f / 9.0f;
    return std::max(bounds.height / 2, bounds.width / (2 * aspect)) * OVERVIEW_MARGIN;
}

// Bodies move only in the physics steps, so following once after them keeps the player
// still on screen without lagging a step behind.
void CameraManager::LateUpdate() {
    Vector2 at;
    if (isShowing && bounds.width > 0) {
        at = bounds.center();
    } else if (target) {
        at = HeldOnMap(Vector2(target->position()) + nudge, HalfView(), bounds);
    } else {
        return;
    }
    transform().SetPosition({at.x, at.y, transform().position().z});
}

void CameraManager::ShowMap() {
    if (isShowing) return;
    isShowing = true;
    StartCoroutine(Overview());
}

Routine CameraManager::Overview() {
    if (camera) {
        _followSize = camera->orthographicSize;
        // Without a map the overview is the old zoom out: twice the view.
        camera->orthographicSize = bounds.width > 0 ? OverviewSize() : _followSize * 2;
    }
    LateUpdate();
    co_await WaitForSecondsRealtime(OVERVIEW_SECONDS);
    if (camera) camera->orthographicSize = _followSize;
    isShowing = false;
    LateUpdate();
}

}  // namespace Brindor
