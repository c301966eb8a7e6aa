// Weapon: following the aim, melee thrusts and ranged shots (see Weapon.h).
#include "raid/Weapon.h"

#include <cmath>

#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "raid/Bullet.h"
#include "raid/CharacterBase.h"
#include "raid/GoodsDataManager.h"
#include "raid/PlayerController.h"
#include "raid/RaidLayers.h"
#include "raid/RaidSounds.h"
#include "shell/GameJoysticks.h"
#include "shell/PoolManager.h"

namespace Brindor {
namespace {

// Characters hit by the melee attack now under way; reused so an attack allocates nothing.
std::vector<Collider2D*> s_meleeHits;
// Shared by every weapon like the hit list above, so its contents count only within one
// MeleeAttack call, which clears it before filling it.
std::vector<CharacterBase*> s_meleeCharacters;

// Turns by a fraction of the shorter way round. The difference is brought into the range above
// -180 up to 180: from 350 to 10 gives -340, then +20, so a fraction of 0.5 returns 360, the same
// heading as 0. The result itself is not wrapped.
float AngleTowards(float from, float to, float fraction) {
    float difference = std::fmod(to - from, 360.0f);
    if (difference <= -180) difference += 360;
    if (difference > 180) difference -= 360;
    return from + difference * fraction;
}

}  // namespace

// The rest position is read once, before any thrust has moved the transform; Rest and both halves
// of the thrust rely on it.
void Weapon::Awake() {
    _rest = transform().localPosition();
}

void Weapon::Rest() {
    Transform& self = transform();
    // The tweens go first, since one still running would move the weapon away again after the
    // reset.
    Tweens::KillAll(&self);
    self.SetLocalPosition(_rest);
    self.SetLocalEulerAngles({0, 0, 0});
}

void Weapon::Init() {
    Rest();  // a new row never keeps the old one's thrust
    if (!weaponData) return;
    std::shared_ptr<Sprite> icon = weaponData->IconSprite();
    if (weaponIcon) weaponIcon->sprite = icon;
    if (owner && owner->gameObject().CompareTag(PLAYER_TAG)) {
        if (auto* player = dynamic_cast<PlayerController*>(owner.get())) {
            if (player->aimJoystick && player->aimJoystick->weaponIcon)
                player->aimJoystick->weaponIcon->sprite = icon;
        }
    }
}

void Weapon::ResolvePlacedRow() {
    if (placedRow.empty()) return;
    if (auto row =
            GoodsDataManager::Instance().goodsDataScriptObject.GetWeaponDataByName(placedRow))
        weaponData = std::move(row);
    // Cleared even when the table has no such row, so later calls return at once and weaponData
    // stays as it was.
    placedRow.clear();
}

// Attack range is measured from the weapon, which itself sits offsetDistance away from the owner:
// a range of 1.5 with the default 0.5 reaches 2 units. Without a row only the offset remains.
float Weapon::Reach() const {
    return (weaponData ? weaponData->attackRange : 0) + offsetDistance;
}

// Returns false without touching the goal when there is no owner. Both ways of following go
// through here, so they share the same aim state and differ only in how fast the point gets there.
bool Weapon::AimGoal(Vector2 dir, Vector3& goal) {
    if (!owner) return false;
    targetDirection = dir;
    // The test is on the squared length, so inputs of 0.1 or shorter are not normalized and leave
    // lastDirection alone. A ranged weapon therefore keeps its last real aim when the stick is let
    // go.
    if (dir.sqrMagnitude() > 0.01f) {
        dir = dir.normalized();
        targetDirection = dir;
        if (weaponData && weaponData->weaponAttackType == WeaponAttackType::Ranged)
            lastDirection = dir;
    }
    const float angle = std::atan2(dir.y, dir.x) * RAD2DEG;
    currentAngle = angle;
    const Vector2 centre = owner->Position();
    Vector2 offset = Vector2{std::cos(angle * DEG2RAD), std::sin(angle * DEG2RAD)} * offsetDistance;
    offset = Vector2::ClampMagnitude(offset, offsetDistance);
    goal = {centre.x + offset.x, centre.y + offset.y, 0};
    return true;
}

void Weapon::UpdateWeaponPoint(Vector2 dir) {
    Vector3 goal;
    if (!AimGoal(dir, goal)) return;
    Transform* point = transform().parent();
    if (!point) return;
    const float dt = Time::deltaTime();
    // With the default speed of 10, a frame of 0.02 s closes 0.2 of the remaining gap. The clamp
    // makes frames longer than 0.1 s land on the goal instead of overshooting it.
    const float follow = std::clamp(moveSpeed * dt, 0.0f, 1.0f);
    Vector3 at = Vector3::Lerp(point->position(), goal, follow);
    at.z = 0;
    point->SetPosition(at);
    // The 90 degrees come off because the point's up axis, not its right axis, must follow the
    // aim: aiming right is 0 degrees, and a turn of -90 brings up round to the right.
    const float goalAngle = std::atan2(targetDirection.y, targetDirection.x) * RAD2DEG - 90;
    const float turn = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
    const float now = point->eulerAngles().z;
    point->SetEulerAngles({0, 0, AngleTowards(now, goalAngle, turn)});
}

// Uses no frame time, so the point is in place after one call. Like the smooth version it needs
// both an owner and a parent transform, though the aim is already stored when only the parent is
// absent.
void Weapon::SetWeaponPointImmediate(Vector2 dir) {
    Vector3 goal;
    if (!AimGoal(dir, goal)) return;
    Transform* point = transform().parent();
    if (!point) return;
    point->SetPosition(goal);
    point->SetEulerAngles({0, 0, std::atan2(targetDirection.y, targetDirection.x) * RAD2DEG - 90});
}

void Weapon::Attack() {
    if (!weaponData) return;
    const float now = Time::time();
    // With a cooldown of 0.5, an attack at 10.0 s blocks one at 10.4 s and allows one at 10.5 s.
    // The time is noted before the attack runs, so a ranged attack that finds no bullet template
    // still uses up the cooldown.
    if (hasAttacked && now - lastAttackTime < weaponData->attackCD) return;
    hasAttacked = true;
    lastAttackTime = now;
    if (weaponData->weaponAttackType == WeaponAttackType::Ranged)
        RangedAttack();
    else
        MeleeAttack();
}

// Damage lands within this call, while the thrust and swing play out over the following frames
// purely as a picture.
void Weapon::MeleeAttack() {
    Transform& self = transform();
    Rest();
    // Along the weapon point's up axis, which the aim turns: lastDirection holds a ranged
    // row's world aim and would send a later melee row's thrust sideways.
    const Vector3 end = _rest + Vector3{0, 1, 0} * weaponData->attackRange;
    // The way back starts where the way out ends. The tweens die with the transform, which
    // this component lives on, so the call never outlives it; capturing only `this` keeps the
    // callback small enough to cost no allocation.
    Tweens::LocalMove(self, end, meleePushTime).OnComplete([this] {
        Tweens::LocalMove(transform(), _rest, meleePushTime);
    });
    // The blade starts at +28 degrees, sweeps to -28 during the way out and returns to 0 during
    // the way back, in step with the thrust.
    self.SetLocalEulerAngles({0, 0, SWING_DEGREES});
    Tweens::Rotate(self, -SWING_DEGREES, meleePushTime).OnComplete([this] {
        Tweens::Rotate(transform(), 0, meleePushTime);
    });

    // Each character counts once, however many of its colliders lie in the circle.
    Physics2D::OverlapCircleNonAlloc(Vector2(self.position()), weaponData->attackRange, s_meleeHits,
                                     LayerMask::Of(CHARACTER_LAYER));
    s_meleeCharacters.clear();
    for (Collider2D* hit : s_meleeHits) {
        CharacterBase* character = CharacterOf(*hit);
        // A weapon without an owner has no faction to compare, so it swings but hurts nobody.
        if (!character || !owner || character->faction == owner->faction) continue;
        if (std::find(s_meleeCharacters.begin(), s_meleeCharacters.end(), character) !=
            s_meleeCharacters.end())
            continue;
        s_meleeCharacters.push_back(character);
    }
    // Damage waits until the list is complete, so nothing TakeDamage sets off can disturb the
    // reading of the hits.
    for (CharacterBase* character : s_meleeCharacters)
        character->TakeDamage(weaponData->damage);
    RaidSounds::PlaySwing(self.position());
}

void Weapon::RangedAttack() {
    std::shared_ptr<Template> bullet = weaponData->BulletTemplate();
    if (!bullet || !bulletSpawnPoint || !owner) return;
    Vector2 d = lastDirection;
    // Guards the normalization below: a direction of almost no length would give no usable
    // heading.
    if (d.sqrMagnitude() < 0.001f) d = {0, 1};
    GameObject& shot =
        PoolManager::Instance().Get(*bullet, bulletSpawnPoint->position(), {0, 0, 0});
    Bullet* flying = shot.GetComponent<Bullet>();
    if (!flying) return;
    // A pooled bullet may have flown before, so direction, damage, faction and speed are handed
    // over on every shot.
    flying->Initialize(d.normalized(), weaponData->damage, owner->faction, weaponData->bulletSpeed);
    RaidSounds::PlayShot(bulletSpawnPoint->position());
}

}  // namespace Brindor
