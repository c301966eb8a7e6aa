// PlayerController: the player's character — steered by the move stick, aiming and firing
// with the aim stick, and acting on the nearest interactable thing.
//
// Every physics step it moves by the move stick, and while the aim input is longer than
// attackThreshold it turns the weapon that way and (with autoAttack) attacks. Its
// interaction area collects available IInteractables that enter it, in order of arrival; the
// nearest of them (the earlier one on a tie) is the active target, which the HUD's search
// button acts on. Its death ends the raid as a failure: host state 3, the death mark, the
// discardable items lost, back to "Main" — once, and only while the raid has not ended.
//
// Depends on: CharacterBase, Weapon, IInteractable, shell joysticks, LoadingManager,
// BackpackManager, GameManager, UIManager (HUD).
#pragma once

#include <memory>
#include <vector>

#include "raid/CharacterBase.h"
#include "raid/IInteractable.h"

namespace Brindor {

class FixedJoystick;
class DynamicJoystick;

class PlayerController : public CharacterBase {
public:
    Ref<FixedJoystick> moveJoystick;
    Ref<DynamicJoystick> aimJoystick;
    bool autoAttack = true;
    float attackThreshold = 0.1f;  // aim input length that must be exceeded to aim and attack
    std::shared_ptr<WeaponData> defaultWeaponData;  // the row the raid started with

    /// Set-up by the raid once the map is in place: full hit points, the sticks, side and tag,
    /// the label "我", the starting row remembered.
    void Init();
    /// Gives the weapon back the row the raid started with.
    void WeaponInit();

    void TakeDamage(int32_t damage) override;
    void Die() override;

    /// Takes a target out of the nearby list; a new active one is picked if it was active.
    void RemoveInteractable(IInteractable* target);
    /// What a used-up target calls: the same as RemoveInteractable.
    void NotifyTargetConsumed(IInteractable* target) { RemoveInteractable(target); }
    /// Adds an available target (once) and picks the best one.
    void AddInteractable(IInteractable* target);
    /// The thing the search button acts on, or null.
    IInteractable* activeTarget() const;
    /// The nearby targets in order of arrival (dead ones included until the next pick).
    size_t nearbyCount() const { return nearbyTargets.size(); }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    void FixedUpdate() override;
    void Update() override;

private:
    struct Entry {
        IInteractable* target = nullptr;
        Ref<Component> component;  // the target's own component: it tests false once gone
    };

    IInteractable* PickBestTarget() const;
    void SetActiveTarget(IInteractable* target);
    static IInteractable* InteractableOf(const Collider2D& collider);

    std::vector<Entry> nearbyTargets;
    Entry _active;
};

}  // namespace Brindor
