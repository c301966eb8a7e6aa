// CameraManager: keeps the stage camera on the player, every frame after all updates.
//
// The camera takes the target's x and y (plus `offset`, scene data, so more of the ground can
// show below the player) and keeps its own z. Without a target it stays where it is.
//
// Depends on: engine Camera, Transform.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Camera;

namespace WeaponUpgrade {

class CameraManager : public Component {
public:
    Ref<Transform> target;
    Ref<Camera> camera;
    Vector2 offset{0, 0};

    /// Follows `player` from now on.
    void Init(Transform& player) { target = &player; }

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace WeaponUpgrade
