// RaidLayers: the physics layers and tags of the campus raid, and which layers meet.
//
// Walls sit on the default layer. Character bodies meet walls, each other, bullets and exit
// passages; bullets meet only character bodies (so they fly through walls and
// each other); the player's interaction area meets only interactable things (pickups, loot
// boxes), so a bullet or a passage never mistakes it for the player's body. A loot box or
// any other IInteractable puts its trigger on INTERACTABLE_LAYER to be found by the player
// (only the interaction area meets that layer, so the player's body never reports it); a
// solid part that characters bump into goes on the default layer, like a wall.
// The raid's layers are numbers the other games leave alone, so its matrix touches nothing
// of theirs.
#pragma once

namespace Brindor {

inline constexpr int CHARACTER_LAYER = 16;     // bodies of the player, enemies and allies
inline constexpr int BULLET_LAYER = 17;        // flying bullets (kinematic triggers)
inline constexpr int INTERACT_LAYER = 18;      // the player's interaction area
inline constexpr int INTERACTABLE_LAYER = 19;  // pickups and loot boxes
inline constexpr int ZONE_LAYER = 20;          // exit passages

inline constexpr const char* PLAYER_TAG = "Player";
inline constexpr const char* ENEMY_TAG = "Enemy";
inline constexpr const char* ALLIES_TAG = "Allies";

/// Names the raid's layers and sets which of them meet (safe to repeat).
void SetupRaidLayers();

}  // namespace Brindor
