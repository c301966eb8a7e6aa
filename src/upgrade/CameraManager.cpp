// CameraManager: the stage camera's follow (see CameraManager.h).
#include "upgrade/CameraManager.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace WeaponUpgrade {

void CameraManager::Awake() {
    camera = gameObject().GetComponent<Camera>();
}

// Runs after the frame's updates, so it reads where the target ended up this frame.
void CameraManager::LateUpdate() {
    const Transform* followed = target.get();
    if (!followed) return;
    const Vector3 at = followed->position();
    const float z = transform().position().z;
    // With restHeight 2, bandHeight 3 and offset.y 1, target heights 0, 3 and 10 give camera
    // heights 2, 4 and 5.
    const float y = std::clamp(at.y + offset.y, restHeight, restHeight + bandHeight);
    transform().SetPosition({at.x + offset.x, y, z});
}

}  // namespace WeaponUpgrade
