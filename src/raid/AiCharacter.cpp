// AiCharacter: target search and the four state handlers (see AiCharacter.h).
#include "raid/AiCharacter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Slider.h"
#include "raid/ChaseRoutes.h"
#include "raid/RaidLayers.h"
#include "raid/Weapon.h"

namespace Brindor {

// The base runs first, so the bar shows the hit points left after the hit: 30 of 120 sets it to
// 0.25. The maxHP test keeps the division from a zero.
void AiCharacter::TakeDamage(int32_t damage) {
    CharacterBase::TakeDamage(damage);
    if (hpSlider && maxHP > 0)
        hpSlider->SetValue(static_cast<float>(currentHP) / static_cast<float>(maxHP));
}

void AiCharacter::Start() {
    CharacterBase::Start();
    // A collider of another shape, or none, leaves the default radius from the header.
    if (auto* circle = dynamic_cast<CircleCollider2D*>(collider.get())) {
        const Vector3 scale = transform().lossyScale();
        // A mirrored character has a negative scale, hence the absolute values; the larger axis
        // decides. A radius of 0.3 at scale (-1, 1.2) gives 0.36.
        _bodyRadius = circle->radius * std::max(std::abs(scale.x), std::abs(scale.y));
    }
}

void AiCharacter::StartAs(Faction side, const char* tag) {
    faction = side;
    gameObject().tag = tag;
    currentState = EnemyState::Wander;
    // Without a first direction the character would stand still until wanderInterval has passed.
    PickWanderDirection();
}

void AiCharacter::Init() {
    if (hpSlider) hpSlider->SetValue(1);
    // Read before GetDefaultWeapon, so the interval comes from the weapon held up to now and not
    // from the one handed out below.
    if (weapon && weapon->weaponData) attackInterval = weapon->weaponData->attackCD;
    GetRandomSkin();
    GetDefaultWeapon();
    GetRandomName();
}

void AiCharacter::PickWanderDirection() {
    const Vector2 point = Random::insideUnitCircle();
    const float length = point.magnitude();
    // A point of (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8). A point too near the centre has
    // no usable direction, and the character stands until the next pick.
    wanderDirection = length > 0.00001f ? point / length : Vector2{0, 0};
}

void AiCharacter::SearchTarget(bool playerOnly) {
    if (playerOnly) {
        SearchPlayer();
        return;
    }
    // One list for every search, reused: the AI of a crowded map allocates nothing per frame.
    static std::vector<Collider2D*> hits;
    // Cleared before the query, so a target that died or left the circle is forgotten when nothing
    // else is found; Chase and AttackState then fall back to Wander.
    target.reset();
    Physics2D::OverlapCircleNonAlloc(Position(), detectRadius, hits,
                                     LayerMask::Of(CHARACTER_LAYER));
    for (Collider2D* hit : hits) {
        CharacterBase* other = CharacterOf(*hit);
        if (!other || other == this || other->faction == faction || other->isDead) continue;
        if (playerOnly && !other->gameObject().CompareTag(PLAYER_TAG)) continue;
        target = &other->gameObject();
        return;
    }
}

// The same choice as the search over every collider in the circle, made among the colliders
// of the characters that could be the target: the first of them in the physics engine's order
// wins, as it would among all the others. A crowd's enemies look only for the player.
void AiCharacter::SearchPlayer() {
    // Shared by all characters and refilled by each search, so the contents mean nothing after the
    // call.
    static std::vector<Collider2D*> among, hits;
    target.reset();
    among.clear();
    for (CharacterBase* other : All()) {
        if (other == this || other->faction == faction || other->isDead ||
            !other->gameObject().CompareTag(PLAYER_TAG))
            continue;
        const std::vector<Collider2D*>& own = other->OwnColliders();
        among.insert(among.end(), own.begin(), own.end());
    }
    Physics2D::OverlapCircleAmong(Position(), detectRadius, among, hits,
                                  LayerMask::Of(CHARACTER_LAYER));
    if (!hits.empty()) target = &CharacterOf(*hits.front())->gameObject();
}

// Runs one handler per call. A handler that changes currentState has its successor run on the next
// call, so a wanderer that spots a target still takes its wander step in that frame.
void AiCharacter::RunState(float dt) {
    switch (currentState) {
        case EnemyState::Wander:
            Wander(dt);
            break;
        case EnemyState::Chase:
            Chase(dt);
            break;
        case EnemyState::Attack:
            AttackState(dt);
            break;
        case EnemyState::Idle:
            Idle(dt);
            break;
    }
}

// The caller must have checked that target is set. An offset of (3, 4) gives distance 5 and
// direction (0.6, 0.8); on the very same spot the direction is zero instead of a division by zero.
float AiCharacter::TargetDistance(Vector2& direction) const {
    const Vector2 offset = Vector2(target->transform().position()) - Position();
    const float distance = offset.magnitude();
    direction = distance > 0 ? offset / distance : Vector2{0, 0};
    return distance;
}

void AiCharacter::Wander(float dt) {
    wanderTimer += dt;
    if (wanderTimer >= wanderInterval) {
        wanderTimer = 0;
        PickWanderDirection();
    }
    // Comes after the timed pick, so a fresh direction is tested against walls before the body
    // moves.
    TurnFromWalls();
    Move(wanderDirection * wanderSpeed);
    if (target) BeginChase();
}

// Starts the progress watch afresh, so time spent standing in an attack or the rest of an old
// detour does not carry over. The longest stretch is kept.
void AiCharacter::BeginChase() {
    currentState = EnemyState::Chase;
    _stuckAnchor = Position();
    _stuckSeconds = 0;
    _detourSeconds = 0;
}

void AiCharacter::TurnFromWalls() {
    ChaseRoutes* routes = ChaseRoutes::Current();
    if (!routes || wanderDirection.sqrMagnitude() < 0.01f) return;
    const Vector2 here = Position();
    auto free = [&](Vector2 dir) {
        // Tests the body's circle at one point ahead, not the whole way there; dir has unit
        // length, so the point lies WALL_LOOK away.
        return routes->grid.ClearCircle(here + dir * WALL_LOOK, _bodyRadius);
    };
    if (free(wanderDirection)) return;
    // The limit bounds the work per frame, as random picks may hit walls again and again.
    for (int i = 0; i < 8; ++i) {
        PickWanderDirection();
        if (free(wanderDirection)) return;
    }
    wanderDirection = Vector2{0, 0};  // boxed in: stand until the next interval
}

void AiCharacter::Chase(float dt) {
    if (!target) {
        currentState = EnemyState::Wander;
        return;
    }
    Vector2 direction;
    // Without a weapon the reach is 0, so only a target on the same spot counts as reached.
    if (TargetDistance(direction) <= (weapon ? weapon->Reach() : 0)) {
        // An attacker stands still: its body would otherwise slide on at the chase speed.
        Move({0, 0});
        currentState = EnemyState::Attack;
        return;
    }
    Move(ChaseWay(direction, dt) * chaseSpeed);
    // The weapon aims straight at the target even while the body walks round something.
    if (weapon) weapon->UpdateWeaponPoint(direction);
}

// A running detour goes before the route, and the route before the straight line. The watch sees
// the way really taken, also during a detour; a detour it starts is first walked in the next
// frame.
Vector2 AiCharacter::ChaseWay(Vector2 straight, float dt) {
    Vector2 way = straight;
    if (_detourSeconds > 0) {
        _detourSeconds -= dt;
        way = _detourDirection;
    } else if (ChaseRoutes* routes = ChaseRoutes::Current()) {
        if (auto round = routes->RouteRound(Position(), _bodyRadius, target->transform()))
            way = *round;
    }
    WatchForStuck(dt, way);
    return way;
}

void AiCharacter::WatchForStuck(float dt, Vector2 way) {
    const Vector2 here = Position();
    // Progress is measured from an anchor and not from frame to frame, so slow steps add up while
    // trembling on the spot does not count.
    if ((here - _stuckAnchor).magnitude() >= STUCK_DISTANCE) {
        _stuckAnchor = here;
        _stuckSeconds = 0;
        return;
    }
    _stuckSeconds += dt;
    _longestStuck = std::max(_longestStuck, _stuckSeconds);
    // With frames of 0.25 seconds the fourth reaches exactly 1 and still waits; the fifth, at
    // 1.25, starts the detour.
    if (_stuckSeconds <= STUCK_SECONDS) return;
    _stuckSeconds = 0;
    _detourDirection = WayRound(way);
    _detourSeconds = DETOUR_SECONDS;
}

Vector2 AiCharacter::WayRound(Vector2 way) {
    // Quarter turns of the way: (1, 0) gives left (0, 1) and right (0, -1). Subtracting the way
    // below adds the two diagonals that lead half backwards.
    const Vector2 left{-way.y, way.x};
    const Vector2 right{way.y, -way.x};
    const Vector2 back = way * -1.0f;
    ChaseRoutes* routes = ChaseRoutes::Current();
    if (!routes || !target) return Random::value() < 0.5f ? left : right;
    // Of the free sides, the one from which the route to the target is shortest.
    const DistanceField& field = routes->FieldTo(target->transform());
    const Vector2 here = Position();
    const float look = _bodyRadius + 0.5f;
    // Turning back remains the answer when none of the four probes is clear of walls.
    Vector2 best = back;
    float bestDistance = DistanceField::UNREACHABLE;
    for (Vector2 side : {left, right, (left - way).normalized(), (right - way).normalized()}) {
        const Vector2 probe = here + side * look;
        if (!routes->grid.ClearCircle(probe, _bodyRadius)) continue;
        float d = field.Distance(NavGrid::CellOf(probe));
        if (std::isinf(d)) d = 1e6f;     // off the route, but free: better than turning back
        // The random part can also swap sides that differ by less than half a unit: 3.0 + 0.4
        // loses to 3.2 + 0.1.
        d += Random::Range(0.0f, 0.5f);  // two equal sides: either
        if (d < bestDistance) {
            bestDistance = d;
            best = side;
        }
    }
    return best;
}

void AiCharacter::AttackState(float dt) {
    if (!target) {
        currentState = EnemyState::Wander;
        return;
    }
    Vector2 direction;
    // Strictly beyond the reach, the counterpart of the test in Chase, so a target exactly at the
    // reach does not flip the state every frame.
    if (TargetDistance(direction) > (weapon ? weapon->Reach() : 0)) {
        BeginChase();
        return;
    }
    // The timer is not reset on entering the state, so a target that steps out and back does not
    // restart the wait.
    attackTimer += dt;
    if (attackTimer >= attackInterval) {
        attackTimer = 0;
        if (weapon) weapon->Attack();
    }
    if (weapon) weapon->UpdateWeaponPoint(direction);
}

void AiCharacter::Idle(float dt) {
    // Shares its timer with Wander, so both states count towards the same interval.
    wanderTimer += dt;
    if (wanderTimer >= wanderInterval) {
        wanderTimer = 0;
        currentState = EnemyState::Wander;
        PickWanderDirection();
    }
}

}  // namespace Brindor
