// Weapon: the equipped weapon in the player's hand — its picture, its cool-down and its hits.
//
// `weaponData` is the equipped record, shared with the backpack entry it came from, so the
// quick bar can tell which entry is equipped by identity and the record outlives any change
// of the backpack's list. Attack swings at most once per `attackCD` of game time: it plays
// the "CharacterAttack" clip stretched to one cool-down and adds the weapon's damage to the
// attack bonus, hit or miss. A swing lasts one cool-down (and the physics step after it, so
// the animation's last frame belongs to it) and hits every block its outline passes through
// once, wherever the player stands and whatever the weapon's shape (SwingSweep), each with the
// player's current damage. Outside a swing a new contact of the weapon's trigger with a block
// (walking into it) is one hit; a contact that begins within a swing is the swing's. The
// hand shows the weapon's side-view sprite
// ("WeaponUpgrade/Weapon/<name>" beside the icon "WeaponUpgrade/Icon/<name>"; the icon
// itself when there is none) and its physics outlines give the hit shape.
//
// Depends on: GoodsData, Bonuses, SwingSweep, engine Animator and Sprite, physics, render
// SpriteRenderer.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/physics/Physics2D.h"
#include "upgrade/GoodsData.h"
#include "upgrade/SwingSweep.h"

class SpriteRenderer;
class Collider2D;

namespace WeaponUpgrade {

class Block;
class PlayerController;

class Weapon : public Component {
public:
    static constexpr const char* ATTACK_CLIP = "CharacterAttack";

    std::shared_ptr<const WeaponData> weaponData;  // the equipped record
    Ref<SpriteRenderer> weaponIcon;
    float meleePushTime = 0.1f;  // no rule reads it
    /// Layers whose blocks a swing can hit.
    int blockLayers = LayerMask::ALL_LAYERS;

    /// Shows the current weapon in the hand and on the aim stick; finds the attack clip.
    void Init();
    /// One swing, unless the cool-down since the last one has not passed.
    void Attack();
    /// The sprite the hand shows for the current weapon (null without one).
    std::shared_ptr<Sprite> HandSprite() const;
    /// Game time of the last swing.
    float lastAttackTime() const { return _lastAttackTime; }
    /// Whether a swing is under way (its hits come from the sweep, not from contacts).
    bool swinging() const { return _swinging; }
    /// The weapon's outline now, in world units (empty without a polygon collider).
    void CapturePose(WeaponPose& pose) const;

protected:
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    PlayerController* Player() const;
    void StartSwing();
    void HitBlock(Block& block);

    SwingSweep _sweep;
    WeaponPose _pose;  // kept to reuse its room every step
    bool _swinging = false;
    float _swingEnd = 0;  // game time the swing's cool-down ends

    float _lastAttackTime = 0;
    float _attackClipLength = 0;  // seconds of "CharacterAttack" at speed 1; 0 when none
};

}  // namespace WeaponUpgrade
