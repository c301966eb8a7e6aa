// RaidTemplates: the templates of the raid — the three characters, the two effects, the
// pickup, the bullet and the four maps — and the scene "Game".
//
// Character templates ("Prefab/Character/Player", ".../Enemy", ".../Allies") share one body:
//   <root> (Rigidbody2D, CircleCollider2D on CHARACTER_LAYER, the character component)
//     Ring (faction-coloured ring on the floor), Skin (the face)
//     WeaponPoint / Weapon (Weapon, its sprite) / BulletSpawnPoint
//     UI (world-space canvas) / nameText, hpSlider (enemies and allies)
// The player also has "InteractArea", a trigger circle on INTERACT_LAYER.
//
// Depends on: every raid component, engine templates, physics, render, ui, shell.
#pragma once

namespace Brindor {

inline constexpr const char* PLAYER_PATH = "Prefab/Character/Player";
inline constexpr const char* ENEMY_PATH = "Prefab/Character/Enemy";
inline constexpr const char* ALLIES_PATH = "Prefab/Character/Allies";
inline constexpr const char* BULLET_PATH = "Prefab/Bullet/Bullet";
inline constexpr const char* MAP_PATH_PREFIX = "Prefab/Map/";      // + "Map1".."Map4"
inline constexpr const char* LEVEL_PATH_PREFIX = "Brindor/Maps/";  // + "Map1".. (.tmj files)
inline constexpr const char* RAID_SCENE = "Game";

/// The starting weapon rows placed in the characters' weapons.
inline constexpr const char* PLAYER_WEAPON = "粉笔弹";
inline constexpr const char* ENEMY_WEAPON = "扫把";
inline constexpr const char* ALLY_WEAPON = "木尺";

/// Registers the character, effect, pickup and bullet templates.
void RegisterRaidTemplates();
/// Registers the map templates "Map1".."Map4", each built from its level file.
void RegisterRaidMaps();
/// Registers every template and the scene "Game".
void RegisterRaid();

}  // namespace Brindor
