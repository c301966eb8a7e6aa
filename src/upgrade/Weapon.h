// Weapon: the equipped weapon in the player's hand — its picture, its cool-down and its hits.
//
// `weaponData` is the equipped record, shared with the backpack entry it came from, so the
// quick bar can tell which entry is equipped by identity and the record outlives any change
// of the backpack's list. Attack swings at most once per `attackCD` of game time: it plays
// the "CharacterAttack" clip stretched to one cool-down and adds the weapon's damage to the
// attack bonus, hit or miss. Every new contact of the weapon's trigger with a block is one
// hit of the player's current damage, also one made while walking; a weapon held still in a
// block counts its first contact only. The hand shows the weapon's side-view sprite
// ("WeaponUpgrade/Weapon/<name>" beside the icon "WeaponUpgrade/Icon/<name>"; the icon
// itself when there is none) and its physics outlines give the hit shape.
//
// Depends on: GoodsData, Bonuses, engine Animator and Sprite, physics, render SpriteRenderer.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "upgrade/GoodsData.h"

class SpriteRenderer;
class Collider2D;

namespace WeaponUpgrade {

class PlayerController;

class Weapon : public Component {
public:
    static constexpr const char* ATTACK_CLIP = "CharacterAttack";

    std::shared_ptr<const WeaponData> weaponData;  // the equipped record
    Ref<SpriteRenderer> weaponIcon;
    float meleePushTime = 0.1f;  // no rule reads it

    /// Shows the current weapon in the hand and on the aim stick; finds the attack clip.
    void Init();
    /// One swing, unless the cool-down since the last one has not passed.
    void Attack();
    /// The sprite the hand shows for the current weapon (null without one).
    std::shared_ptr<Sprite> HandSprite() const;
    /// Game time of the last swing.
    float lastAttackTime() const { return _lastAttackTime; }

protected:
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    PlayerController* Player() const;

    float _lastAttackTime = 0;
    float _attackClipLength = 0;  // seconds of "CharacterAttack" at speed 1; 0 when none
};

}  // namespace WeaponUpgrade
