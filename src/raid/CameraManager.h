// CameraManager: keeps the raid camera on the player, held on the map, and shows the whole
// map on request.
//
// The camera follows the player's position (its own z kept) after every frame's physics, but
// never shows past the map's edges: along an axis where the map is wider than the view the
// view stops at the edge; where it is narrower the map is centred. `nudge` shifts the
// followed point (world units) before it is held on the map.
//
// ShowMap shows the whole map, centred, for OVERVIEW_SECONDS of real time and then goes back
// to the follow view; a second ShowMap while the overview shows does nothing. The HUD's
// MapOverview marks what matters on it.
//
// Depends on: engine Camera, Screen, Transform, routines.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Camera;

namespace Brindor {

class CameraManager : public Component {
public:
    static constexpr float OVERVIEW_SECONDS = 5;     // real time
    static constexpr float OVERVIEW_MARGIN = 1.06f;  // of the map's size, room round it

    Ref<Transform> target;
    Ref<Camera> camera;
    bool isShowing = false;
    Rect bounds;    // world units the view stays inside; empty: no limit
    Vector2 nudge;  // world units added to the followed point

    /// Follows `player` from now on, held inside `mapBounds` (world units).
    void Init(Transform& player, Rect mapBounds = {});
    /// The whole-map overview for OVERVIEW_SECONDS.
    void ShowMap();

    /// The camera centre nearest `want` whose view of half size `halfView` stays in `bounds`;
    /// on an axis where the view is larger than the bounds, their centre.
    static Vector2 HeldOnMap(Vector2 want, Vector2 halfView, Rect bounds);
    /// Half the view's width and height in world units, at the current size and screen.
    Vector2 HalfView() const;
    /// The orthographic size that shows all of `bounds` (with the margin) on this screen.
    float OverviewSize() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Routine Overview();

    float _followSize = 0;  // the size before the overview
};

}  // namespace Brindor
