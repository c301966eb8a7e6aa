// PlayerController: the weapon-upgrade player — running, jumping, swinging and its damage.
//
// Every physics step, in this order: the ground check (a circle at the feet against the
// ground layers), movement from the move stick (running when |x| > 0.1, facing the sign of
// any non-zero x, animation state left alone while a swing runs), then the attack decision:
// with auto attack on, swing whenever not running; otherwise swing while the aim stick is
// held (or, on a desktop, the attack key or mouse button) and not running. A jump is an
// upward impulse of 15 from the ground only; it clears the grounded state at once, so two
// presses before the next physics step give one jump. The damage per hit follows the bonus
// rule of Bonuses.h. The animation events of the player's clips call AttackStateOpen,
// AttackStateClose, PlayMoveSound and PlayAttackSound by name.
//
// Depends on: Weapon, Bonuses, GoodsDataManager, shell joysticks, PlayerPrefsManager and
// AudioManager, engine Animator, physics.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "upgrade/GoodsData.h"

class Collider2D;
class Rigidbody2D;

namespace WeaponUpgrade {

class FixedJoystick;
class DynamicJoystick;
class Weapon;

class PlayerController : public Component, public AnimationEventReceiver {
public:
    static constexpr float JUMP_IMPULSE = 15.0f;
    static constexpr const char* DEFAULT_WEAPON = "木镐";

    Ref<FixedJoystick> moveJoystick;
    Ref<DynamicJoystick> aimJoystick;
    float moveSpeed = 2;
    bool isMoving = false;
    Ref<Rigidbody2D> rb;
    Ref<Animator> animator;
    bool autoAttack = false;
    bool attackDrag = false;
    float attackThreshold = 0.1f;  // no rule reads it
    bool isAttacking = false;
    Ref<Weapon> weapon;
    std::shared_ptr<const WeaponData> defaultWeaponData;
    Ref<Transform> groundCheck;
    float groundCheckRadius = 0.1f;
    int groundLayer = 0;  // layer mask
    bool isGrounded = false;
    float baseDamage = 1;
    /// Held by desktop controls (attack key, mouse button): swings like a held aim stick.
    bool attackHeld = false;

    /// Scene start: components, sticks, the "Player" tag, the weapon and auto attack kept from
    /// the last visit (the default weapon when the backpack no longer holds it).
    void Init();
    /// Equips the default weapon and rebuilds the hit shape from its sprite.
    void WeaponInit();
    /// Equips a record (a backpack entry's), rebuilds the hit shape from its sprite and keeps
    /// the choice for the next visit (KeptChoices).
    void Equip(std::shared_ptr<const WeaponData> record);
    /// The hit shape of the weapon's collider, from the sprite its renderer shows.
    void RebuildHitShape();
    void Jump();
    void AttackStateOpen() { isAttacking = true; }
    void AttackStateClose() { isAttacking = false; }
    void PlayMoveSound();
    void PlayAttackSound();
    /// The damage of one hit now.
    float damage() const;

    bool OnAnimationEvent(std::string_view function) override;

protected:
    void FixedUpdate() override;

private:
    void Hold(std::shared_ptr<const WeaponData> record);
    void CheckGround();
    void Move();
    void DecideAttack();
    void SetAnimationState(bool running);

    std::vector<Collider2D*> _groundHits;  // what the last ground check found
};

}  // namespace WeaponUpgrade
