// KovaniApp: the mining game's container and what it holds (see KovaniApp.h).
#include "mining/container/KovaniApp.h"

#include <memory>

#include "mining/container/GameInputSystem.h"
#include "mining/container/GameSystem.h"
#include "mining/map/MapModel.h"
#include "mining/model/ConfigModel.h"
#include "mining/model/MineModel.h"
#include "mining/model/PlayerModel.h"
#include "mining/model/PropModel.h"
#include "mining/model/WeaponModel.h"

namespace KovaniWorld {

void KovaniApp::Setup() {
    // Models initialise in this order: the weapon table comes before the player's saved
    // pickaxes, which are checked against it.
    RegisterModel(std::make_unique<WeaponModel>());
    RegisterModel(std::make_unique<PropModel>());
    RegisterModel(std::make_unique<MapModel>());
    RegisterModel(std::make_unique<MineModel>());
    RegisterModel(std::make_unique<PlayerModel>());
    RegisterModel(std::make_unique<ConfigModel>());
    RegisterSystem(std::make_unique<GameSystem>());
    RegisterSystem(std::make_unique<GameInputSystem>());
}

}  // namespace KovaniWorld
