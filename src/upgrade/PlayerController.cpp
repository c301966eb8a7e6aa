// PlayerController: ground check, movement, attack decision and damage (see the header).
#include "upgrade/PlayerController.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/AudioManager.h"
#include "shell/GameJoysticks.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/Bonuses.h"
#include "upgrade/GoodsDataManager.h"
#include "upgrade/KeptChoices.h"
#include "upgrade/Weapon.h"

namespace WeaponUpgrade {

// Drives the player from the two sticks, the weapon in hand and the kept choices. Init finds the
// components and restores weapon and switch; after that each physics step checks the ground,
// moves, then decides on a swing, and each stage reads what the one before it set: isGrounded
// picks the animation and isMoving blocks the swing. Animation events come back through
// OnAnimationEvent and set isAttacking, which stops Move from changing the animation. Equip both
// holds a record and stores its name, while Hold only puts it in hand.
void PlayerController::Init() {
    rb = gameObject().GetComponent<Rigidbody2D>();
    animator = gameObject().GetComponent<Animator>();
    moveJoystick = FindFirst<FixedJoystick>(true);
    aimJoystick = FindFirst<DynamicJoystick>(true);
    if (!weapon) {
        auto weapons = gameObject().GetComponentsInChildren<Weapon>(true);
        if (!weapons.empty()) weapon = weapons.front();
    }
    gameObject().tag = "Player";
    std::optional<WeaponData> row =
        GoodsDataManager::Instance().GetWeaponDataByName(DEFAULT_WEAPON);
    // A missing row gives a default-built record, so defaultWeaponData is not null once Init has
    // run.
    defaultWeaponData = std::make_shared<const WeaponData>(row ? *row : WeaponData{});
    // The weapon and the switch of the last visit, if the backpack still holds that weapon.
    const std::string kept = KeptWeaponName();
    std::shared_ptr<const WeaponData> record = HeldRecordOf(kept);
    // Hold rather than Equip: a weapon that was found is already the kept one, so nothing needs
    // storing.
    Hold(record ? record : defaultWeaponData);
    if (!record && !kept.empty()) KeepWeapon(*defaultWeaponData);  // logged once, not each visit
    autoAttack = KeptAutoAttack();
}

// Needs Init first; before it defaultWeaponData is null, and Equip would hold that null and keep
// no name.
void PlayerController::WeaponInit() {
    Equip(defaultWeaponData);
}

void PlayerController::Equip(std::shared_ptr<const WeaponData> record) {
    // Passed as a copy, not moved, because the next line still reads the record.
    Hold(record);
    if (record) KeepWeapon(*record);
}

void PlayerController::Hold(std::shared_ptr<const WeaponData> record) {
    Weapon* held = weapon.get();
    if (!held) return;
    // The record goes in before Init, and the hit shape comes last because it is built from the
    // sprite the icon shows by then.
    held->weaponData = std::move(record);
    held->Init();
    RebuildHitShape();
}

void PlayerController::RebuildHitShape() {
    Weapon* held = weapon.get();
    SpriteRenderer* renderer = held ? held->weaponIcon.get() : nullptr;
    if (!renderer || !renderer->sprite) return;  // keeps the previous shape
    auto colliders = gameObject().GetComponentsInChildren<PolygonCollider2D>(true);
    if (colliders.empty()) return;
    colliders.front()->SetPathsFromSprite(*renderer->sprite);
}

void PlayerController::FixedUpdate() {
    CheckGround();
    Move();
    DecideAttack();
}

void PlayerController::CheckGround() {
    // Without a groundCheck child the player's own position serves as the feet.
    const Transform* feet = groundCheck ? groundCheck.get() : &transform();
    const Vector3 at = feet->position();
    // Into a kept list: the check runs every physics step and must not allocate.
    Physics2D::OverlapCircleNonAlloc({at.x, at.y}, groundCheckRadius, _groundHits, groundLayer);
    isGrounded = !_groundHits.empty();
}

void PlayerController::Move() {
    Rigidbody2D* body = rb.get();
    FixedJoystick* stick = moveJoystick.get();
    if (!body || !stick) return;
    const float x = stick->GetInput().x;
    // Squaring drops the sign, so one test covers both directions: x = -0.5 gives 0.25 and runs, x
    // = 0.05 gives 0.0025 and stands still, though it still turns the player below.
    const bool running = x * x > 0.01f;
    // Only the horizontal part is replaced; the vertical speed is passed back so that jumps and
    // falls go on. At moveSpeed 2, x = -0.5 gives -1.
    body->SetVelocity({running ? x * moveSpeed : 0.0f, body->velocity().y});
    if (!isAttacking) SetAnimationState(running);
    // Updated during a swing as well, since DecideAttack reads it later in the same step.
    isMoving = running;
    if (x > 0) transform().SetLocalEulerAngles({0, 0, 0});
    if (x < 0) transform().SetLocalEulerAngles({0, 180, 0});
}

void PlayerController::SetAnimationState(bool running) {
    Animator* anim = animator.get();
    if (!anim) return;
    // Exactly one of the three flags is true after this: in the air it is Jump, whatever the stick
    // says.
    anim->SetBool("Run", isGrounded && running);
    anim->SetBool("Idle", isGrounded && !running);
    anim->SetBool("Jump", !isGrounded);
}

void PlayerController::DecideAttack() {
    Weapon* held = weapon.get();
    if (!held) return;
    // While running, auto attack falls through to the aim code, which still refreshes attackDrag
    // but does not swing either.
    if (autoAttack && !isMoving) {
        held->Attack();
        return;
    }
    const DynamicJoystick* aim = aimJoystick.get();
    const Vector2 input = aim ? aim->GetInput() : Vector2{};
    // Any non-zero aim counts, with no dead zone as in Move.
    attackDrag = input.x * input.x + input.y * input.y > 0 || attackHeld;
    if (attackDrag && !isMoving) held->Attack();
}

void PlayerController::Jump() {
    Rigidbody2D* body = rb.get();
    if (!body || !isGrounded) return;
    Log::Debug("跳跃");
    body->AddForce({0, JUMP_IMPULSE}, ForceMode2D::Impulse);
    // Off the ground from now on: a second press before the next step must not jump again.
    isGrounded = false;
}

void PlayerController::PlayMoveSound() {
    AudioManager* audio = AudioManager::Find();
    if (audio && audio->sound && audio->characterMove)
        audio->sound->PlayOneShot(audio->characterMove);
}

void PlayerController::PlayAttackSound() {
    AudioManager* audio = AudioManager::Find();
    if (audio && audio->sound && audio->characterAttack)
        audio->sound->PlayOneShot(audio->characterAttack);
}

float PlayerController::damage() const {
    const PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const Weapon* held = weapon.get();
    // With no weapon or no record in hand, the weapon's part counts as 1.
    const float weaponDamage = held && held->weaponData ? held->weaponData->damage : 1.0f;
    return DamagePerHit(baseDamage, prefs.attackBouns(), prefs.timeGain(), prefs.medalBonus(),
                        weaponDamage);
}

bool PlayerController::OnAnimationEvent(std::string_view function) {
    if (function == "AttackStateOpen") {
        AttackStateOpen();
    } else if (function == "AttackStateClose") {
        AttackStateClose();
    } else if (function == "PlayMoveSound") {
        PlayMoveSound();
    } else if (function == "PlayAttackSound") {
        PlayAttackSound();
    } else {
        // Tells the caller that the name is not one of this receiver's events.
        return false;
    }
    return true;
}

}  // namespace WeaponUpgrade
