// CameraManager: following and the overview zoom (see CameraManager.h).
#include "raid/CameraManager.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace Brindor {

void CameraManager::Awake() {
    camera = GetComponent<Camera>();
}

void CameraManager::Init(Transform& player) {
    target = player;
    LateUpdate();
}

// Bodies move only in the physics steps, so following once after them keeps the player
// still on screen without lagging a step behind.
void CameraManager::LateUpdate() {
    if (!target) return;
    const Vector3 at = target->position();
    transform().SetPosition({at.x, at.y, transform().position().z});
}

void CameraManager::ShowMap() {
    if (isShowing) return;
    isShowing = true;
    StartCoroutine(Overview());
}

Routine CameraManager::Overview() {
    if (camera) camera->orthographicSize *= 2;
    co_await WaitForSecondsRealtime(OVERVIEW_SECONDS);
    if (camera) camera->orthographicSize /= 2;
    isShowing = false;
}

}  // namespace Brindor
