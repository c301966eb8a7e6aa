// Bullet: a pooled shot that flies straight and hurts the first character of another faction
// it touches.
//
// Its kinematic body moves by position every physics step; its trigger (BULLET_LAYER) meets
// only character bodies, so walls and pickups never stop it, and characters of the firing
// side are passed through. A bullet is spent by its first hit: two characters entered in one
// physics step take damage once, and the bullet goes back to the pool once. Unspent, it goes
// back after LIFE_SECONDS of game time.
//
// Depends on: physics (Rigidbody2D, triggers), shell PoolManager, CharacterBase.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "raid/GoodsData.h"

class Rigidbody2D;

namespace Brindor {

class Bullet : public Component {
public:
    static constexpr float LIFE_SECONDS = 3;  // game time until an unspent bullet returns

    Vector2 direction;  // unit flight direction
    float speed = 15;   // world units per second
    int32_t damage = 1;
    Faction ownerFaction = Faction::Enemy;
    Ref<Rigidbody2D> rb;

    /// Sends the bullet off: unit direction ((0, 0) when dir is shorter than 0.00001), its
    /// damage, side and speed; turned along its flight; back to the pool after LIFE_SECONDS.
    void Initialize(Vector2 dir, int32_t damage, Faction faction, float speed);
    /// Back to the pool now (nothing happens for a bullet already back).
    void ReturnToPool();
    /// Whether the bullet is in flight (initialised and not yet returned).
    bool inFlight() const { return _inFlight; }

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    // The return is a deadline checked each step rather than a scheduled call, so a shot
    // allocates nothing.
    float _returnAt = 0;  // game seconds
    bool _inFlight = false;
};

}  // namespace Brindor
