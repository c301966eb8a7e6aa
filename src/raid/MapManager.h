// MapManager: picks the map the menu chose (the loading manager's loadingMapName) among the
// scene's map templates and places it from the pool.
//
// A name that no template carries, or a map whose level could not be built (no Map on the
// instance), logs "地图" + name + "加载异常！" and answers false.
//
// Depends on: engine Template, shell PoolManager and LoadingManager, Map, GameManager.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"

struct Template;

namespace Brindor {

class Map;

class MapManager : public Component {
public:
    std::vector<std::shared_ptr<Template>> maps;  // the map templates, named "Map1".."Map4"
    Ref<Map> placed;                              // the map placed by Init, or none

    /// Places the chosen map and hands its player to the GameManager.
    bool Init();
};

}  // namespace Brindor
