// CameraFollow: keeps the main camera on the player, smoothly, and inside the level.
//
// Each late update the camera eases towards the target (an exponential approach with a time
// constant of 1 / `sharpness` seconds, so the feel does not depend on the frame rate) and is
// then held inside `bounds` (world units): a view wider or taller than the bounds is centred
// on them; with a `floor` map the lower bound is the bottom of its lowest tiles. A
// camera with no target stays where it is.
//
// Depends on: engine Camera, Transform, Time.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Camera;
class Tilemap;

namespace KovaniWorld {

class CameraFollow final : public Component {
public:
    Ref<Transform> target;
    /// Per second; higher follows more tightly.
    float sharpness = 8.0f;
    /// The world rectangle the view stays inside.
    Rect bounds{-30, -52, 60, 64};
    /// The target is kept this far above the view's centre (world units), so more of the
    /// ground below shows while digging.
    float lookDown = 0.0f;
    /// When set, the view reaches down to this map's lowest row of tiles and no further, so
    /// no sky shows under the bedrock however deep the level goes.
    Ref<Tilemap> floor;

    /// Jumps to the target at once (scene start, restore).
    void SnapToTarget();
    /// Where the camera's centre goes for a wanted centre, held inside the bounds.
    Vector2 Clamp(Vector2 centre) const;

protected:
    void Start() override { SnapToTarget(); }
    void LateUpdate() override;

private:
    Vector2 Wanted() const;
};

}  // namespace KovaniWorld
