// MapManager: choosing and placing the map (see MapManager.h).
#include "raid/MapManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "raid/GameManager.h"
#include "raid/Map.h"
#include "shell/LoadingManager.h"
#include "shell/PoolManager.h"

namespace Brindor {

// Finds the template carrying the chosen map's name, places it from the pool and publishes its
// player; without a loading manager the name falls back to "Map1".
bool MapManager::Init() {
    LoadingManager* loading = LoadingManager::Find();
    const std::string name = loading ? loading->loadingMapName : "Map1";
    for (const auto& tpl : maps) {
        if (!tpl || tpl->name != name) continue;
        GameObject& instance = PoolManager::Instance().Get(*tpl);
        Map* map = instance.GetComponent<Map>();
        // A matching map without a player ends the search at the error below, leaving `placed`
        // unchanged.
        if (!map || !map->player) break;
        placed = map;
        if (GameManager* game = GameManager::Find()) game->playerController = map->player;
        return true;
    }
    Log::Error("地图" + name + "加载异常！");
    return false;
}

}  // namespace Brindor
