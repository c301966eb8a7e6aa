// Bullet: flight, first hit, return (see Bullet.h).
#include "raid/Bullet.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "raid/CharacterBase.h"
#include "shell/PoolManager.h"

namespace Brindor {

// Moves a pooled bullet in a straight line until it meets a character of another faction or its
// time runs out, then gives it back to the pool. Initialize arms it for each shot by setting
// _inFlight, which flight and hits both check.
void Bullet::Awake() {
    rb = GetComponent<Rigidbody2D>();
}

void Bullet::OnEnable() {
    if (rb) rb->SetVelocity({0, 0});
}

void Bullet::Initialize(Vector2 dir, int32_t damageValue, Faction faction, float flightSpeed) {
    // A near-zero direction becomes zero, so such a bullet stays in place until its time is up.
    direction = dir.magnitude() < 0.00001f ? Vector2{0, 0} : dir.normalized();
    damage = damageValue;
    ownerFaction = faction;
    speed = flightSpeed;
    // Direction (0, 1) gives 90 - 90 = 0 degrees, and (1, 0) gives -90.
    transform().SetEulerAngles({0, 0, std::atan2(dir.y, dir.x) * RAD2DEG - 90});
    _returnAt = Time::time() + LIFE_SECONDS;
    _inFlight = true;
}

void Bullet::FixedUpdate() {
    if (!_inFlight) return;
    if (Time::time() >= _returnAt) {
        ReturnToPool();
        return;
    }
    if (rb) rb->MovePosition(rb->position() + direction * speed * Time::deltaTime());
}

void Bullet::OnTriggerEnter2D(Collider2D& other) {
    if (!_inFlight) return;  // spent by an earlier hit of this step
    CharacterBase* character = CharacterOf(other);
    if (!character || character->faction == ownerFaction) return;
    _inFlight = false;
    character->TakeDamage(damage);
    ReturnToPool();
}

void Bullet::ReturnToPool() {
    _inFlight = false;
    if (gameObject().activeSelf()) PoolManager::Instance().Push(gameObject());
}

}  // namespace Brindor
