// CameraFollow: smooth, bounded following (see CameraFollow.h).
#include "mining/scene/CameraFollow.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Tilemap.h"

namespace KovaniWorld {

// Reads the target unchecked, so both callers return early on a null target before calling this.
Vector2 CameraFollow::Wanted() const {
    const Vector3 p = target->position();
    return {p.x, p.y - lookDown};
}

Vector2 CameraFollow::Clamp(Vector2 centre) const {
    const Camera* camera = GetComponent<Camera>();
    const float halfH = camera ? camera->orthographicSize : 5.0f;
    const float halfW = halfH * (camera ? camera->aspect() : 16.0f / 9.0f);
    auto hold = [](float c, float lo, float hi, float half) {
        // A span no wider than the view cannot satisfy both edges, so its middle is used: lo 0, hi
        // 8 and half 5 give 4, where the clamp below would give 5.
        if (hi - lo <= 2 * half) return (lo + hi) / 2;
        return std::fmax(lo + half, std::fmin(hi - half, c));
    };
    float bottom = bounds.yMin();
    if (floor) {
        const CellBounds cells = floor->cellBounds();
        // The level's own floor, deeper or shallower than the default rectangle: a deep
        // level must not leave the digger below the view.
        if (!cells.empty) bottom = floor->CellToWorld(cells.min).y;
    }
    return {hold(centre.x, bounds.xMin(), bounds.xMax(), halfW),
            hold(centre.y, bottom, bounds.yMax(), halfH)};
}

void CameraFollow::SnapToTarget() {
    if (!target) return;
    const Vector2 c = Clamp(Wanted());
    // Only x and y follow the target; the camera keeps its own depth.
    transform().SetPosition({c.x, c.y, transform().position().z});
}

void CameraFollow::LateUpdate() {
    if (!target) return;
    const Vector3 now = transform().position();
    const Vector2 wanted = Wanted();
    // Exponential decay makes the easing independent of frame rate, apart from clamping: two
    // frames of 0.05 s leave the same remaining distance as one of 0.1 s. With sharpness 5, 0.1 s
    // covers about 39% of the gap.
    const float k = 1 - std::exp(-sharpness * Time::deltaTime());
    const Vector2 c = Clamp({now.x + (wanted.x - now.x) * k, now.y + (wanted.y - now.y) * k});
    transform().SetPosition({c.x, c.y, now.z});
}

}  // namespace KovaniWorld
