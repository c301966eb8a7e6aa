// Weapon: showing, swinging and hitting (see Weapon.h).
#include "upgrade/Weapon.h"

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "shell/GameJoysticks.h"
#include "upgrade/Block.h"
#include "upgrade/Bonuses.h"
#include "upgrade/PlayerController.h"

namespace WeaponUpgrade {
namespace {

/// "WeaponUpgrade/Icon/StonePickaxe" -> "WeaponUpgrade/Weapon/StonePickaxe".
std::string HandSpritePath(const std::string& icon) {
    // The slashes on both sides match a whole folder name. A path without it comes back unchanged,
    // which HandSprite takes to mean there is no separate hand picture.
    const std::string folder = "/Icon/";
    const size_t at = icon.find(folder);
    if (at == std::string::npos) return icon;
    return icon.substr(0, at) + "/Weapon/" + icon.substr(at + folder.size());
}

}  // namespace

PlayerController* Weapon::Player() const {
    return gameObject().GetComponentInParent<PlayerController>();
}

std::shared_ptr<Sprite> Weapon::HandSprite() const {
    if (!weaponData || weaponData->icon.empty()) return nullptr;
    const std::string hand = HandSpritePath(weaponData->icon);
    // The file is looked for first, so a weapon without a side view falls back to its icon without
    // a load attempt.
    if (hand != weaponData->icon && !Resources::FindFile(hand, {".png"}).empty())
        return Resources::Load<Sprite>(hand);
    return weaponData->LoadIcon();
}

// Can be run again after `weaponData` changes; with no weapon it clears both the hand and the
// stick picture.
void Weapon::Init() {
    if (!weaponIcon) weaponIcon = gameObject().GetComponent<SpriteRenderer>();
    if (SpriteRenderer* renderer = weaponIcon.get()) renderer->sprite = HandSprite();
    PlayerController* player = Player();
    if (!player) return;
    if (DynamicJoystick* aim = player->aimJoystick.get()) {
        if (Image* icon = aim->weaponIcon.get())
            icon->sprite = weaponData ? weaponData->LoadIcon() : nullptr;
    }
    if (Animator* animator = player->animator.get()) {
        for (const AnimationClipInfo& clip : animator->animationClips()) {
            if (clip.name != ATTACK_CLIP) continue;
            _attackClipLength = clip.length;
            break;
        }
    }
}

void Weapon::Attack() {
    if (!weaponData) return;
    const float now = Time::time();
    // A refused call leaves the stored time as it was, so repeated presses do not push the next
    // swing back.
    if (now - _lastAttackTime < weaponData->attackCD) return;
    _lastAttackTime = now;
    Log::Info("攻击");
    PlayerController* player = Player();
    if (Animator* animator = player ? player->animator.get() : nullptr) {
        animator->SetBool("Run", false);
        animator->SetBool("Idle", false);
        animator->SetBool("Jump", false);
        // One attack animation lasts exactly one cool-down.
        if (_attackClipLength > 0)
            animator->SetFloat("AttackSpeed", _attackClipLength / weaponData->attackCD);
        // The speed is set before the trigger so that the swing starts at the right rate: a 0.5 s
        // clip with a cool-down of 0.25 s plays at speed 2.
        animator->SetTrigger("Attack");
    }
    // Reached by each accepted swing, even when there is no player or animator to show it.
    AddAttackBonus(weaponData->damage);
}

void Weapon::OnTriggerEnter2D(Collider2D& other) {
    Block* block = other.gameObject().GetComponent<Block>();
    PlayerController* player = Player();
    // The damage is read at the moment of contact, not when the swing began.
    if (block && player) block->TakeDamage(player->damage());
}

}  // namespace WeaponUpgrade
