// AiCharacter: target search and the four state handlers (see AiCharacter.h).
#include "raid/AiCharacter.h"

#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Slider.h"
#include "raid/RaidLayers.h"
#include "raid/Weapon.h"

namespace Brindor {

// Drives a computer-controlled fighter by picking a target, then moving or attacking according to
// currentState. SearchTarget must run before RunState in a frame, because the handlers read target
// to choose the next state. A transition only sets currentState, so the new handler first runs at
// the next RunState call. Wander and Idle share wanderTimer, while AttackState keeps its own
// attackTimer.
void AiCharacter::TakeDamage(int32_t damage) {
    CharacterBase::TakeDamage(damage);
    // The casts keep the fraction: 30 of 120 hit points give 0.25, where integer division would
    // give 0. A maxHP of 0 skips the bar instead of dividing by it.
    if (hpSlider && maxHP > 0)
        hpSlider->SetValue(static_cast<float>(currentHP) / static_cast<float>(maxHP));
}

void AiCharacter::StartAs(Faction side, const char* tag) {
    faction = side;
    gameObject().tag = tag;
    currentState = EnemyState::Wander;
    PickWanderDirection();
}

void AiCharacter::Init() {
    if (hpSlider) hpSlider->SetValue(1);
    // Read before GetDefaultWeapon runs, so the interval is that of the weapon held on entry;
    // without one, attackInterval keeps its value.
    if (weapon && weapon->weaponData) attackInterval = weapon->weaponData->attackCD;
    GetRandomSkin();
    GetDefaultWeapon();
    GetRandomName();
}

void AiCharacter::PickWanderDirection() {
    const Vector2 point = Random::insideUnitCircle();
    const float length = point.magnitude();
    // The point (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8). A point too near the centre
    // gives no direction, and the character stands until the next pick.
    wanderDirection = length > 0.00001f ? point / length : Vector2{0, 0};
}

void AiCharacter::SearchTarget(bool playerOnly) {
    // One list for every search, reused: the AI of a crowded map allocates nothing per frame.
    static std::vector<Collider2D*> hits;
    // Cleared on every search, so a target that died or left the circle is gone before the state
    // handlers look at it.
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

void AiCharacter::RunState(float dt) {
    switch (currentState) {
        case EnemyState::Wander:
            Wander(dt);
            break;
        case EnemyState::Chase:
            Chase();
            break;
        case EnemyState::Attack:
            AttackState(dt);
            break;
        case EnemyState::Idle:
            Idle(dt);
            break;
    }
}

// Needs a target: callers test it first. Two bodies at the same spot give distance 0 and a zero
// direction rather than a division by zero.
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
    Move(wanderDirection * wanderSpeed);
    if (target) currentState = EnemyState::Chase;
}

void AiCharacter::Chase() {
    if (!target) {
        currentState = EnemyState::Wander;
        return;
    }
    Vector2 direction;
    // Without a weapon the reach is 0, so only a target at the very same position counts as
    // reached.
    if (TargetDistance(direction) <= (weapon ? weapon->Reach() : 0)) {
        // An attacker stands still: its body would otherwise slide on at the chase speed.
        Move({0, 0});
        currentState = EnemyState::Attack;
        return;
    }
    Move(direction * chaseSpeed);
    if (weapon) weapon->UpdateWeaponPoint(direction);
}

void AiCharacter::AttackState(float dt) {
    if (!target) {
        currentState = EnemyState::Wander;
        return;
    }
    Vector2 direction;
    // Strictly beyond, where Chase attacks at or below the reach: a target exactly at the reach
    // stays under attack instead of flipping between the states.
    if (TargetDistance(direction) > (weapon ? weapon->Reach() : 0)) {
        currentState = EnemyState::Chase;
        return;
    }
    // Leaving the state does not reset the timer. With an interval of 2 and 1.5 seconds gathered,
    // a character that chases and returns swings after another 0.5 seconds.
    attackTimer += dt;
    if (attackTimer >= attackInterval) {
        attackTimer = 0;
        if (weapon) weapon->Attack();
    }
    if (weapon) weapon->UpdateWeaponPoint(direction);
}

// Does not look at target; one found meanwhile is acted on only after the wait has led back to
// Wander.
void AiCharacter::Idle(float dt) {
    wanderTimer += dt;
    if (wanderTimer >= wanderInterval) {
        wanderTimer = 0;
        currentState = EnemyState::Wander;
        PickWanderDirection();
    }
}

}  // namespace Brindor
