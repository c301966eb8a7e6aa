// Map: the root of one placed raid map — its level (floor and wall tile layers), its
// characters, loot-box places and exit passages — built from a Tiled level file.
//
// The lists say what the level file put where, so other parts of the raid can find them:
// `lootBoxes` holds one object per loot-box place of the object layer (the loot box itself
// when a template is registered at LOOT_BOX_PATH, else an empty marker at that spot), in file
// order. `bounds` is the level's rectangle in world units (1 unit per tile).
//
// Depends on: engine, PlayerController, Enemy, Allies, ExitPassage.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Brindor {

class PlayerController;
class Enemy;
class Allies;
class ExitPassage;

class Map : public Component {
public:
    static constexpr const char* LOOT_BOX_PATH = "Prefab/LootBox/LootBox";

    Ref<PlayerController> player;
    std::vector<Ref<Enemy>> enemies;
    std::vector<Ref<Allies>> allies;
    std::vector<Ref<ExitPassage>> exitPassages;
    std::vector<Ref<GameObject>> lootBoxes;
    Rect bounds;  // world units
};

}  // namespace Brindor
