// PlayerController: the digger — runs with the move stick, jumps twice before it must touch
// something again, and holds the pickaxe that is the player model's current one.
//
// It registers itself as GameSystem.PlayerController when created. The pickaxe is made from
// the template "KovaniWorld/Weapon/" + the row's WeaponName under the child "Hand" and is
// replaced in the same frame whenever the current pickaxe changes. Children looked up by
// name: "GroundChecker" (with a GroundChecker), "Hand", and optionally "Body" (an Animator
// with the states Idle, Run and Jump, and a SpriteRenderer that faces the way it runs).
//
// Depends on: BaseCharacter, GroundChecker, BaseWeapon, container (systems, events),
// PlayerModel, WeaponModel, engine templates and Animator, render SpriteRenderer.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "mining/character/BaseCharacter.h"
#include "mining/container/IPlayerCharacter.h"

class Animator;
struct Template;
class SpriteRenderer;

namespace KovaniWorld {

class GameInputSystem;
class GameSystem;
class PlayerModel;
class WeaponModel;
struct WeaponInfo;
class GroundChecker;
class BaseWeapon;

class PlayerController final : public BaseCharacter, public IPlayerCharacter {
public:
    /// Jumps are allowed while the count is at most this, which allows two.
    static constexpr uint32_t MAX_JUMP_COUNT = 1;
    static constexpr float DEFAULT_JUMP_FORCE = 5.0f;
    static constexpr const char* WEAPON_TEMPLATE_PATH = "KovaniWorld/Weapon/";

    /// Sets the vertical velocity to the jump force unless the jumps are used up.
    void Jump();
    /// Swings the pickaxe along GameInputSystem.AttackDir (placing one first if none).
    void Attack() override;
    /// Puts the player model's current pickaxe in the hand, replacing what is there.
    void SetWeapon();

    /// World units per second a jump starts with.
    void SetJumpForce(float unitsPerSecond) { _jumpForce = unitsPerSecond; }
    uint32_t jumpCount() const { return _jumpCount; }
    /// The pickaxe in hand, or null.
    BaseWeapon* weapon() const { return _weapon.get(); }
    /// The hand the pickaxe hangs under (null without a "Hand" child).
    Transform* hand() const { return _hand.get(); }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The look of a pickaxe row; the first row's when the row has none (logged once).
    std::shared_ptr<Template> PickaxeTemplate(const WeaponInfo& row);
    void Animate();

    uint32_t _jumpCount = 0;
    // The physics reports a step's contacts as they stood before the step moved the bodies,
    // so the first report after a jump still sees the ground just left; it must not give the
    // jumps back. Set by Jump, moved to _skipGroundReports by the next fixed step.
    std::set<std::string> _missingTemplates;  // pickaxe ids whose missing look was reported
    bool _jumpedSinceLastStep = false;
    bool _skipGroundReports = false;
    float _jumpForce = DEFAULT_JUMP_FORCE;
    GameInputSystem* _inputSystem = nullptr;
    GameSystem* _gameSystem = nullptr;
    PlayerModel* _playerModel = nullptr;
    WeaponModel* _weaponModel = nullptr;
    Ref<GroundChecker> _groundChecker;
    Ref<Transform> _hand;
    Ref<BaseWeapon> _weapon;
    Ref<Animator> _animator;
    Ref<SpriteRenderer> _bodyRenderer;
};

}  // namespace KovaniWorld
