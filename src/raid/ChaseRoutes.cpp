// ChaseRoutes: shared distance fields per chased target (see ChaseRoutes.h).
#include "raid/ChaseRoutes.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Brindor {
namespace {

// Answers chasers from distance fields cached per target. RouteRound tries the straight line first
// and asks FieldTo only when that is blocked; FieldTo finds or adds the target's route, refreshes
// it if due and stamps the time, which Forget later uses to drop idle ones.
Ref<ChaseRoutes> s_current;

}  // namespace

ChaseRoutes* ChaseRoutes::Current() {
    return s_current.get();
}

void ChaseRoutes::Awake() {
    s_current = this;
}

void ChaseRoutes::OnDestroy() {
    // Leaves the pointer alone if another instance has since taken over.
    if (s_current.get() == this) s_current.reset();
}

const DistanceField& ChaseRoutes::FieldTo(Transform& target) {
    const float now = Time::time();
    // Sweeps before the search, since erasing would invalidate the iterator found below.
    Forget(now);
    auto found = std::find_if(_routes.begin(), _routes.end(),
                              [&](const auto& route) { return route->target.get() == &target; });
    Route* route = found != _routes.end() ? found->get() : nullptr;
    if (!route) {
        _routes.push_back(std::make_unique<Route>());
        route = _routes.back().get();
        route->target = target;
    }
    route->askedAt = now;
    const Vector2Int goal = NavGrid::CellOf(Vector2(target.position()));
    const bool moved = route->field.goal() != goal;
    // A field built at 10.0 s whose target changes cell at 10.1 s is still served with its old
    // goal until 10.25 s.
    if (!route->field.built() || (moved && now - route->builtAt >= REBUILD_SECONDS)) {
        route->field.Build(grid, goal);
        route->builtAt = now;
        ++_builds;
    }
    return route->field;
}

std::optional<Vector2> ChaseRoutes::RouteRound(Vector2 from, float radius, Transform& target) {
    if (grid.ClearLine(from, Vector2(target.position()), radius)) return std::nullopt;
    return FieldTo(target).Steer(grid, from, radius);
}

void ChaseRoutes::Forget(float now) {
    if (now - _lastSweep < FORGET_SECONDS) return;
    _lastSweep = now;
    std::erase_if(_routes, [now](const auto& route) {
        return !route->target || now - route->askedAt > FORGET_SECONDS;
    });
}

}  // namespace Brindor
