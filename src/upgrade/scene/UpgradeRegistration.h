// UpgradeRegistration: how the program plugs the weapon-upgrade game in.
//
// RegisterUpgrade (once, before the first scene loads) registers the "WeaponUpgrade" scene and
// the game's templates: the pickup "Prefab/DropItem/ItemPickupWeaponUpgrade", the damage
// number, the slot of the quick bar and of the backpack panel, and the store's option button.
// The scene's stage (ground, platforms, blocks and their drops) comes from the data file
// "Data/WeaponUpgrade/Stage"; without it the scene has a bare ground and no blocks.
//
// Depends on: every part of the weapon-upgrade game; engine SceneManager and templates.
#pragma once

class Transform;

namespace WeaponUpgrade {

/// Registers the "WeaponUpgrade" scene and the game's templates (safe to repeat).
void RegisterUpgrade();
/// Builds the scene's objects (what loading "WeaponUpgrade" runs).
void BuildWeaponUpgrade();
/// Registers the templates (part of RegisterUpgrade).
void RegisterUpgradeTemplates();
/// Builds the screen: HUD, sticks, quick bar and the panels (part of BuildWeaponUpgrade).
void BuildUpgradeScreen();

inline constexpr const char* UPGRADE_SCENE = "WeaponUpgrade";
inline constexpr int PLAYER_LAYER = 8;
inline constexpr int GROUND_LAYER = 9;
inline constexpr int BLOCK_LAYER = 10;
inline constexpr int PICKUP_LAYER = 11;

// Template paths of the scene's pooled objects.
inline constexpr const char* HIT_FX_PATH = "Prefab/FX/HitFxWeaponUpgrade";
inline constexpr const char* QUICK_SLOT_PATH = "Prefab/UI/WeaponUpgrade/QuickBarSlot";
inline constexpr const char* BACKPACK_SLOT_PATH = "Prefab/UI/WeaponUpgrade/BackpackSlot";
inline constexpr const char* STORE_BUTTON_PATH = "Prefab/UI/WeaponUpgrade/StoreOptionButton";

}  // namespace WeaponUpgrade
