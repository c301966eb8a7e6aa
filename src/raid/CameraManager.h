// CameraManager: keeps the raid camera on the player and zooms out over the map on request.
//
// The camera sits on the player's position (its own z kept) after every frame's physics.
// ShowMap doubles the view for OVERVIEW_SECONDS of real time and then halves it again; a
// second ShowMap while the overview shows does nothing.
//
// Depends on: engine Camera, Transform, routines.
#pragma once

#include "platform/engine/Component.h"

class Camera;

namespace Brindor {

class CameraManager : public Component {
public:
    static constexpr float OVERVIEW_SECONDS = 5;  // real time

    Ref<Transform> target;
    Ref<Camera> camera;
    bool isShowing = false;

    /// Follows `player` from now on.
    void Init(Transform& player);
    /// The overview zoom.
    void ShowMap();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Routine Overview();
};

}  // namespace Brindor
