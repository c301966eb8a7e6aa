// MiningRegistration: how the program plugs the mining game in.
//
// RegisterMining (once, before the first scene loads) registers the "KovaniGame" scene and
// every template of the mining game: the panels and items under "KovaniWorld/UI/...", the
// effects, the money block, the start panel "KovaniWorld/UI/MainMenuPanel" and the audio
// controller "KovaniWorld/Controller/AudioController". The ten pickaxe templates are named
// after the weapon table's rows ("KovaniWorld/Weapon/" + WeaponName), so they are registered
// from the table when the scene is built (RegisterWeaponTemplates), not at start-up.
//
// Depends on: every part of the mining game; engine SceneManager and templates.
#pragma once

namespace KovaniWorld {

class WeaponModel;

/// Registers the "KovaniGame" scene and the mining templates (safe to repeat).
void RegisterMining();
/// Registers "KovaniWorld/Weapon/" + WeaponName for each of the ten pickaxe rows of the table.
void RegisterWeaponTemplates(const WeaponModel& weapons);
/// Builds the mining scene's objects (what loading "KovaniGame" runs).
void BuildKovaniGame();
/// Registers the UI and controller templates (part of RegisterMining).
void RegisterMiningTemplates();

/// Scene settings shared with tests and the benchmark.
inline constexpr const char* KOVANI_SCENE = "KovaniGame";
inline constexpr int PLAYER_LAYER = 8;
inline constexpr int NPC_LAYER = 9;

}  // namespace KovaniWorld
