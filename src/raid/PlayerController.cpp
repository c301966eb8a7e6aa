// PlayerController: sticks, targets and the player's death (see PlayerController.h).
#include "raid/PlayerController.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "raid/BackpackManager.h"
#include "raid/GameManager.h"
#include "raid/HUDView.h"
#include "raid/RaidLayers.h"
#include "raid/UIManager.h"
#include "raid/Weapon.h"
#include "shell/GameJoysticks.h"

namespace Brindor {
void PlayerController::Init() {
    // The base start runs first, and everything below builds on it. Scene look-ups that find no
    // stick leave the pointer empty, which FixedUpdate allows for.
    CharacterBase::Start();
    moveJoystick = FindFirst<FixedJoystick>(true);
    aimJoystick = FindFirst<DynamicJoystick>(true);
    faction = Faction::Allies;
    gameObject().tag = PLAYER_TAG;
    if (nameText) nameText->text = "我";
    // The row is copied by value, not shared, so later changes to the weapon's own row leave the
    // remembered one as it was.
    if (weapon && weapon->weaponData)
        defaultWeaponData = std::make_shared<WeaponData>(*weapon->weaponData);
    if (weapon) weapon->Init();  // the aim stick shows the starting weapon
}

// Copies the remembered row again, so the default stays untouched and can be given back any number
// of times. Does nothing until Init has remembered a row.
void PlayerController::WeaponInit() {
    if (!weapon || !defaultWeaponData) return;
    weapon->weaponData = std::make_shared<WeaponData>(*defaultWeaponData);
    weapon->Init();
}

void PlayerController::FixedUpdate() {
    if (moveJoystick && rb) {
        const Vector2 v = moveJoystick->GetInput();
        // The dead zone compares squared lengths, so 0.01 means a stick length of 0.1: input
        // (0.05, 0.05) gives 0.005 and counts as zero, (0.3, 0) gives 0.09 and moves. Move is
        // called either way, so a released stick arrives there as zero.
        Move(v.sqrMagnitude() > 0.01f ? v : Vector2{0, 0});
    }
    if (!aimJoystick || !weapon) return;
    const Vector2 a = aimJoystick->GetInput();
    if (a.magnitude() <= attackThreshold) return;
    weapon->UpdateWeaponPoint(a);
    if (autoAttack) weapon->Attack();
}

// Distances change as the player walks without any trigger event, so the nearest target is picked
// anew each frame.
void PlayerController::Update() {
    if (nearbyTargets.empty()) return;
    SetActiveTarget(PickBestTarget());  // does nothing while the best one is already active
}

// The raw pointer cannot tell that its object is gone; the Ref beside it can, so the pointer is
// handed out only while the Ref holds.
IInteractable* PlayerController::activeTarget() const {
    return _active.component ? _active.target : nullptr;
}

IInteractable* PlayerController::PickBestTarget() const {
    const Vector3 here = transform().position();
    IInteractable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Entry& entry : nearbyTargets) {
        if (!entry.component) continue;
        const Vector3 offset = entry.component->transform().position() - here;
        // Squared distance is enough for comparing: offsets (3, 4, 0) and (0, 5, 0) both give 25,
        // a tie. With no living entry the result stays null.
        const float distance = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
        if (distance < bestDistance) {  // strictly: a tie keeps the earlier arrival
            bestDistance = distance;
            best = entry.target;
        }
    }
    return best;
}

void PlayerController::SetActiveTarget(IInteractable* target) {
    // A target whose object is gone reads as none, but its binding on the HUD still goes.
    if (target == activeTarget() && (target || !_active.target)) return;
    // The old marker goes off before _active is overwritten, while the old target can still be
    // reached.
    if (IInteractable* old = activeTarget()) old->SetRangeMarker(false);
    _active = {};
    // A null target matches no entry, since AddInteractable refuses null, so _active then stays
    // empty and the HUD is bound to nothing.
    for (const Entry& entry : nearbyTargets) {
        if (entry.target == target && entry.component) _active = entry;
    }
    if (HUDView* hud = UIManager::Hud()) hud->BindActiveTarget(activeTarget());
    if (IInteractable* now = activeTarget(); now && !UIManager::BackpackViewOpen())
        now->SetRangeMarker(true);
}

void PlayerController::AddInteractable(IInteractable* target) {
    if (!target || !target->IsAvailable()) return;
    auto* component = dynamic_cast<Component*>(target);
    if (!component) return;  // only scene components can be near
    // A target reported twice keeps its single entry and its place in the arrival order, which
    // decides ties.
    const bool known = std::any_of(nearbyTargets.begin(), nearbyTargets.end(),
                                   [target](const Entry& e) { return e.target == target; });
    if (!known) nearbyTargets.push_back({target, component});
    SetActiveTarget(PickBestTarget());
}

void PlayerController::RemoveInteractable(IInteractable* target) {
    std::erase_if(nearbyTargets, [target](const Entry& e) { return e.target == target; });
    // Entries whose object is gone leave with any removal, so the list cannot grow stale.
    std::erase_if(nearbyTargets, [](const Entry& e) { return !e.component; });
    // Compares the stored pointer rather than activeTarget(), so a target whose object is already
    // gone still counts as active and gets replaced.
    if (target == _active.target) SetActiveTarget(PickBestTarget());
}

IInteractable* PlayerController::InteractableOf(const Collider2D& collider) {
    return collider.GetComponentInParent<IInteractable>();
}

void PlayerController::OnTriggerEnter2D(Collider2D& other) {
    if (IInteractable* target = InteractableOf(other)) AddInteractable(target);
}

void PlayerController::OnTriggerExit2D(Collider2D& other) {
    if (IInteractable* target = InteractableOf(other)) RemoveInteractable(target);
}

void PlayerController::TakeDamage(int32_t damage) {
    CharacterBase::TakeDamage(damage);
    if (HUDView* hud = UIManager::Hud()) hud->UpdateHPState();
}

// EndRaid is the gate: when it refuses, nothing below runs. Leaving for the menu comes last, after
// the host is told and the backpack has settled its losses.
void PlayerController::Die() {
    if (isDead) return;
    // The raid ends once: after an extraction or a trip home nothing can fail it again.
    if (!GameManager::EndRaid()) return;
    HostBridge::Instance().NotifyState(3);
    CharacterBase::Die();
    BackpackManager::Instance().ExtractFail();
    GameManager::LeaveToMenu();
}

}  // namespace Brindor
