// CharacterBase: what every fighter of a raid shares — hit points, movement through its 2D
// body, a weapon, a faction, a look, a name label, floating hit numbers and a death mark.
//
// The creation step (Awake) finds the body (gravity off) and the collider, loads the two
// effect templates and the looks under "EmojiSkin"; the start step (Start) fills the hit
// points and puts the weapon to the character's right. TakeDamage never leaves the hit points
// below 0 and kills at 0; Die runs once (a second call does nothing): a death mark from the
// pool where the character stood, and the character's own object back to the pool, which
// switches it off. Once the raid has ended (GameManager::RaidOver) damage is ignored, so the
// fade of the curtain cannot end the raid a second time.
//
// Every character is listed (All) from its making to its end; OwnColliders keeps the colliders
// CharacterOf answers it for, so a search for a few characters can ask the physics about those
// alone.
//
// The character's object carries the Rigidbody2D and the body collider on CHARACTER_LAYER;
// its children are "Skin" (the look), "WeaponPoint/Weapon" and "UI/nameText" (the world
// label whose parent also carries the hit numbers).
//
// Depends on: physics (Rigidbody2D, Collider2D), render SpriteRenderer, ui Text, shell
// PoolManager, Weapon, GoodsData (Faction).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"
#include "raid/GoodsData.h"

class Rigidbody2D;
class Collider2D;
class SpriteRenderer;
class Text;
struct Template;

namespace Brindor {

class Weapon;

class CharacterBase : public Component {
public:
    CharacterBase();
    ~CharacterBase() override;

    static constexpr const char* DIE_FX_PATH = "Prefab/FX/DieFx";
    static constexpr const char* HIT_FX_PATH = "Prefab/FX/HitFx";
    static constexpr const char* SKINS_FOLDER = "EmojiSkin";
    static const std::array<const char*, 40> randomNames;

    int32_t maxHP = 10;
    int32_t currentHP = 0;  // never below 0
    float moveSpeed = 3;    // world units per second for a move of length 1
    bool isDead = false;
    Ref<Rigidbody2D> rb;
    Ref<Collider2D> collider;
    Ref<Weapon> weapon;
    Faction faction = Faction::Enemy;
    Ref<SpriteRenderer> skin;
    std::shared_ptr<Template> dieFx;
    std::shared_ptr<Template> hitFx;
    std::vector<std::shared_ptr<Sprite>> skins;
    Ref<Text> nameText;

    /// Takes hit points (not below 0), shows the hit number and dies at 0.
    virtual void TakeDamage(int32_t damage);
    /// Leaves a death mark and returns the character to the pool; only the first call counts.
    virtual void Die();

    /// Sets the body's velocity to dir x moveSpeed, or stops it for a dir shorter than 0.1.
    void Move(Vector2 dir);
    /// Shows a random name of randomNames on the label.
    void GetRandomName();
    /// Shows a random look of skins.
    void GetRandomSkin();
    /// Gives the weapon a fresh copy of the fist row "拳头" (kept as it is, logged, without one).
    void GetDefaultWeapon();

    /// The character's position in the plane.
    Vector2 Position() const;

    /// Every character that exists, in the order they were made.
    static const std::vector<CharacterBase*>& All();
    /// The colliders CharacterOf answers this character for (its object's and its
    /// descendants' that no closer character claims), found again when its tree changed.
    const std::vector<Collider2D*>& OwnColliders();

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<Collider2D*> _ownColliders;
    uint64_t _ownCollidersStamp = 0;  // the tree stamp they were found at; 0: not yet
};

/// The character a collider belongs to (on its object or a parent), or null.
CharacterBase* CharacterOf(const Collider2D& collider);

}  // namespace Brindor
