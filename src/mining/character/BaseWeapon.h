// BaseWeapon: a pickaxe in the player's hand — points along the attack stick, swings, and
// sends its attacks to the mine tile map no more often than its attack gap allows.
//
// Each of the ten pickaxes is a class with its own WEAPON_ID that takes its numbers from the
// weapon table (an id the table lacks yields its first row); rows after them are held as a
// TablePickaxe given the row's id. The swing turns the pickaxe
// +80, -160, +80 degrees over 0.2 * attack gap seconds, ending where it began; while it plays
// the pickaxe does not follow the stick.
//
// Depends on: container (KovaniApp, GameInputSystem, AttackMineMapCommand), WeaponModel,
// tween (the swing), engine Time.
#pragma once

#include <string>

#include "mining/model/TableRows.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace KovaniWorld {

class GameInputSystem;
class WeaponModel;

class BaseWeapon : public Component {
public:
    static constexpr float NEVER_ATTACKED = -999.0f;

    /// Attacks along dir when the attack gap has passed since the last attack (game time).
    void Attack(Vector2 dir);
    /// Turns the pickaxe towards the attack stick unless it swings or the stick rests.
    void UpdateWeaponPoint();
    /// This pickaxe's table row.
    const WeaponInfo& Info() const { return _info; }
    /// Whether the swing plays now.
    bool isPlayingAnim() const { return _isPlayingAnim; }
    /// Game time in seconds of the last attack (-999 before the first).
    float lastAttackTime() const { return _lastAttackTime; }

protected:
    void Awake() override;
    void Update() override { UpdateWeaponPoint(); }

    /// Fills _info from the weapon table.
    virtual void InitWeaponInfo() = 0;
    /// The swing; turns about the pickaxe's own z axis.
    virtual void PlayAttackAnim(Vector2 dir);
    /// _info = the table's row for the id (or its first row).
    void InitFromTable(const char* weaponId);

    WeaponInfo _info;
    float _lastAttackTime = NEVER_ATTACKED;
    GameInputSystem* _inputSystem = nullptr;
    WeaponModel* _weaponModel = nullptr;
    bool _isPlayingAnim = false;
};

/// A pickaxe whose row is Self::WEAPON_ID.
template <class Self>
class Pickaxe : public BaseWeapon {
protected:
    void InitWeaponInfo() override { InitFromTable(Self::WEAPON_ID); }
};

// clang-format off
class WoodWeapon final : public Pickaxe<WoodWeapon> { public: static constexpr const char* WEAPON_ID = "30000001"; };
class StoneWeapon final : public Pickaxe<StoneWeapon> { public: static constexpr const char* WEAPON_ID = "30000002"; };
class BronzeWeapon final : public Pickaxe<BronzeWeapon> { public: static constexpr const char* WEAPON_ID = "30000003"; };
class IronWeapon final : public Pickaxe<IronWeapon> { public: static constexpr const char* WEAPON_ID = "30000004"; };
class GoldWeapon final : public Pickaxe<GoldWeapon> { public: static constexpr const char* WEAPON_ID = "30000005"; };
class EmeraldWeapon final : public Pickaxe<EmeraldWeapon> { public: static constexpr const char* WEAPON_ID = "30000006"; };
class RubyWeapon final : public Pickaxe<RubyWeapon> { public: static constexpr const char* WEAPON_ID = "30000007"; };
class DiamondWeapon final : public Pickaxe<DiamondWeapon> { public: static constexpr const char* WEAPON_ID = "30000008"; };
class LowerWorldAlloyWeapon final : public Pickaxe<LowerWorldAlloyWeapon> { public: static constexpr const char* WEAPON_ID = "30000009"; };
class ObsidianWeapon final : public Pickaxe<ObsidianWeapon> { public: static constexpr const char* WEAPON_ID = "30000010"; };
// clang-format on

/// A pickaxe of a weapon row after the ten above: the row's id is given when its template is
/// built, so new pickaxes need only their table row and pictures.
class TablePickaxe final : public BaseWeapon {
public:
    /// Takes its numbers from the table's row for the id (or its first row).
    void UseRow(const std::string& weaponId) {
        _weaponId = weaponId;
        InitFromTable(_weaponId.c_str());
    }
    const std::string& weaponId() const { return _weaponId; }

protected:
    void InitWeaponInfo() override {
        if (!_weaponId.empty()) InitFromTable(_weaponId.c_str());
    }

private:
    std::string _weaponId;
};

}  // namespace KovaniWorld
