// Weapon: showing, swinging and hitting (see Weapon.h).
#include "upgrade/Weapon.h"

#include <cmath>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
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
    // The search takes the first "/Icon/" in the path. A path without it comes back unchanged,
    // which HandSprite reads as there being no separate hand picture.
    const std::string folder = "/Icon/";
    const size_t at = icon.find(folder);
    if (at == std::string::npos) return icon;
    return icon.substr(0, at) + "/Weapon/" + icon.substr(at + folder.size());
}

}  // namespace

// Looked up anew on each call and null when no parent carries a PlayerController, so each caller
// tests the result.
PlayerController* Weapon::Player() const {
    return gameObject().GetComponentInParent<PlayerController>();
}

std::shared_ptr<Sprite> Weapon::HandSprite() const {
    if (!weaponData || weaponData->icon.empty()) return nullptr;
    const std::string hand = HandSpritePath(weaponData->icon);
    // The file is looked for before loading, so a weapon without a side view falls back to its
    // icon.
    if (hand != weaponData->icon && !Resources::FindFile(hand, {".png"}).empty())
        return Resources::Load<Sprite>(hand);
    return weaponData->LoadIcon();
}

// A renderer set beforehand is kept. The hand sprite is set before the player is looked up, so it
// shows even without one.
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
            // Attack divides this by the cool-down: a 0.5 s clip with an attackCD of 0.25 plays at
            // speed 2.
            _attackClipLength = clip.length;
            break;
        }
    }
}

void Weapon::Attack() {
    if (!weaponData) return;
    const float now = Time::time();
    if (now - _lastAttackTime < weaponData->attackCD) return;
    _lastAttackTime = now;
    Log::Debug("攻击");
    PlayerController* player = Player();
    if (Animator* animator = player ? player->animator.get() : nullptr) {
        // Cleared before the trigger, so no old Run or Jump flag is left to pull the animator out
        // of Idle once the attack ends.
        animator->SetBool("Run", false);
        animator->SetBool("Idle", false);
        animator->SetBool("Jump", false);
        // One attack animation lasts exactly one cool-down.
        if (_attackClipLength > 0)
            animator->SetFloat("AttackSpeed", _attackClipLength / weaponData->attackCD);
        animator->SetTrigger("Attack");
    }
    // Comes before StartSwing, which can already deal hits because the starting pose is tested at
    // once.
    AddAttackBonus(weaponData->damage);
    StartSwing();
}

void Weapon::CapturePose(WeaponPose& pose) const {
    const Transform& own = transform();
    // The parent is the joint the attack clip rotates; a weapon without a parent turns about
    // itself.
    const Transform* pivot = own.parent() ? own.parent() : &own;
    const Vector3 hand = pivot->position();
    pose.pivot = {hand.x, hand.y};
    pose.mirrored = std::abs(own.eulerAngles().y - 180) < 1;
    const PolygonCollider2D* blade = gameObject().GetComponent<PolygonCollider2D>();
    const int paths = blade ? blade->pathCount() : 0;
    // Without a collider this empties the list, so no outline of an earlier pose stays in the
    // reused buffer.
    pose.outlines.resize(static_cast<size_t>(paths));
    const Affine2D toWorld = own.localToWorld();
    for (int p = 0; p < paths; ++p) {
        const std::vector<Vector2>& local = blade->GetPath(p);
        std::vector<Vector2>& world = pose.outlines[static_cast<size_t>(p)];
        world.resize(local.size());
        for (size_t i = 0; i < local.size(); ++i) {
            // The collider's offset is in local units, so it is added before the transform to
            // world space.
            const Vector3 at = toWorld.Apply(
                Vector3{local[i].x + blade->offset.x, local[i].y + blade->offset.y, 0});
            world[i] = {at.x, at.y};
        }
    }
}

// Needs _lastAttackTime already set to this swing's start, since the end time is counted from it.
void Weapon::StartSwing() {
    CapturePose(_pose);
    const auto hit = [this](Block& block) { HitBlock(block); };
    // A swing that follows at once finishes its own motion first.
    if (_swinging) _sweep.SweepTo(_pose, blockLayers, hit);
    _swinging = true;
    _swingEnd = _lastAttackTime + weaponData->attackCD;
    // Follows the closing sweep because it forgets the blocks hit so far; a block struck by the
    // old swing can be hit again by the new one.
    _sweep.Begin(_pose, blockLayers, hit);
}

// Sweeps before testing for the end, so the last step's motion still counts. With _swingEnd at
// 10.5 and a step of 0.02, the first step at or after 10.52 is swept and then ends the swing.
void Weapon::FixedUpdate() {
    if (!_swinging) return;
    CapturePose(_pose);
    _sweep.SweepTo(_pose, blockLayers, [this](Block& block) { HitBlock(block); });
    // The animation may start a step after the swing and so end a step after its cool-down.
    if (Time::time() >= _swingEnd + Time::fixedDeltaTime()) _swinging = false;
}

// Damage is read at each hit rather than stored at the swing's start; without a player the block
// takes none.
void Weapon::HitBlock(Block& block) {
    if (PlayerController* player = Player()) block.TakeDamage(player->damage());
}

void Weapon::OnTriggerEnter2D(Collider2D& other) {
    if (_swinging) return;  // the sweep counts what a swing touches
    if (Block* block = other.gameObject().GetComponent<Block>()) HitBlock(*block);
}

}  // namespace WeaponUpgrade
