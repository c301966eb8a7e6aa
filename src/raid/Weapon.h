// Weapon: the one weapon of a character, hung on a weapon point that follows its owner.
//
// The weapon point (the Weapon's parent) keeps `offsetDistance` from the owner in the aim
// direction and turns so that its own up axis points along the aim; it follows smoothly
// (UpdateWeaponPoint, fractions of moveSpeed and rotationSpeed per second, clamped to 1) or at
// once (SetWeaponPointImmediate). Everything the weapon does comes from its row: a melee row
// thrusts forward and hurts every character of another faction within `attackRange` around
// the weapon, each character once however many colliders it has (the thrust runs along the
// weapon point's up axis, the aim, whatever rows the weapon held before, with a short swing
// of SWING_DEGREES either side, and always comes back to the weapon's rest in the hand, also
// when a new attack or a new row cuts it short); a ranged row fires a pooled
// bullet from `bulletSpawnPoint` along the last aim (straight up the world's y axis when never
// aimed). Attack keeps the row's cooldown in game time.
//
// Depends on: engine, physics queries, tween (the thrust), render SpriteRenderer, shell
// PoolManager, CharacterBase, Bullet, GoodsData (WeaponData).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "raid/GoodsData.h"

class SpriteRenderer;
class Collider2D;

namespace Brindor {

class CharacterBase;

class Weapon : public Component {
public:
    static constexpr float SWING_DEGREES = 28;  // the blade turns this far either side

    std::shared_ptr<WeaponData> weaponData = std::make_shared<WeaponData>();
    Ref<CharacterBase> owner;
    float offsetDistance = 0.5f;    // world units from the owner to the weapon point
    float moveSpeed = 10;           // follow rate of the weapon point, fraction per second
    float rotationSpeed = 15;       // turn rate of the weapon point, fraction per second
    Vector2 lastDirection{0, 1};    // melee: thrust in the point's frame; ranged: last world aim
    float currentAngle = 0;         // degrees, the last aim angle
    Vector2 targetDirection{0, 1};  // the last aim input (unit length when longer than 0.1)
    Ref<SpriteRenderer> weaponIcon;
    float meleePushTime = 0.1f;  // seconds of each half of the thrust
    Ref<Transform> bulletSpawnPoint;
    float lastAttackTime = 0;  // game seconds of the last attack
    bool hasAttacked = false;  // no attack yet: the first one never waits for the cooldown
    /// The name of the row placed in the scene; looked up (once) when the owner starts, since
    /// the goods table may not be at hand while templates are built.
    std::string placedRow;

    /// Shows the row's icon on the weapon and, for the player, on the aim stick.
    void Init();
    /// Takes a fresh copy of the placed row, if one is named and the table has it.
    void ResolvePlacedRow();
    /// Follows and turns towards an aim input, smoothly.
    void UpdateWeaponPoint(Vector2 dir);
    /// The same at once.
    void SetWeaponPointImmediate(Vector2 dir);
    /// Attacks when the cooldown allows.
    void Attack();

    /// The reach the AI tests: the row's attack range plus the offset distance.
    float Reach() const;

protected:
    void Awake() override;

private:
    /// Back to the rest in the hand, any thrust under way stopped.
    void Rest();
    /// Steps 1-4 of following: the aim taken in and the goal of the weapon point.
    bool AimGoal(Vector2 dir, Vector3& goal);
    void MeleeAttack();
    void RangedAttack();

    Vector3 _rest;  // local position in the hand, where every thrust starts and ends
};

}  // namespace Brindor
