// CameraManager: keeps the stage camera on the player, every frame after all updates.
//
// The camera follows the target sideways (its x plus `offset.x`) and holds its height within a
// band: the target's y plus `offset.y`, kept between `restHeight` and `restHeight` +
// `bandHeight` (scene data). So a jump, or a step onto a platform, moves the view up a little
// at most and the ground never slides down under the controls at the bottom of the screen.
// It keeps its own z. Without a target it stays where it is.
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
    float restHeight = -1e9f;  // lowest camera y, world units (unbounded by default)
    float bandHeight = 2e9f;   // how far above restHeight the camera may rise, world units

    /// Follows `player` from now on.
    void Init(Transform& player) { target = &player; }

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace WeaponUpgrade
