// ChaseRoutes: the routes a raid's chasers walk round walls, shared by every chaser.
//
// The placed map owns one, with the level's NavGrid. A chaser whose straight line to its
// target is clear walks straight at it; otherwise it asks RouteRound, which answers from the
// distance field towards that target. There is one field per target (in practice the player,
// whom every enemy chases, and the few enemies allies hunt); a field is rebuilt when its
// target has walked onto another cell, at most every REBUILD_SECONDS of game time, and
// dropped once no chaser has asked for it for FORGET_SECONDS. So a hundred chasers of the
// player cost one rebuild a few times a second and a look-up each.
//
// Depends on: NavGrid, engine Component and Time.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "raid/NavGrid.h"

namespace Brindor {

class ChaseRoutes : public Component {
public:
    static constexpr float REBUILD_SECONDS = 0.25f;  // game time between rebuilds of a field
    static constexpr float FORGET_SECONDS = 2;       // game time a field is kept unasked

    NavGrid grid;

    /// The unit direction for a body of `radius` at `from` to walk round what stands between
    /// it and `target`; none when the straight line is clear (walk straight), when it stands
    /// on the target's cell, or when no route leads there.
    std::optional<Vector2> RouteRound(Vector2 from, float radius, Transform& target);
    /// Whether the straight walk of a body of `radius` from `from` to `to` meets no wall.
    bool ClearLine(Vector2 from, Vector2 to, float radius) const {
        return grid.ClearLine(from, to, radius);
    }
    /// The field towards `target`, built or refreshed as a chaser would need it now.
    const DistanceField& FieldTo(Transform& target);
    /// Fields built so far (rebuilds included).
    int fieldBuilds() const { return _builds; }

    /// The routes of the map the raid plays on, or null (a scene without a map).
    static ChaseRoutes* Current();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Route {
        Ref<Transform> target;
        DistanceField field;
        float builtAt = 0;  // game time
        float askedAt = 0;  // game time
    };
    void Forget(float now);

    std::vector<std::unique_ptr<Route>> _routes;
    int _builds = 0;
    float _lastSweep = 0;  // game time
};

}  // namespace Brindor
