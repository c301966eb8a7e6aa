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
    RegisterModel(std::make_unique<PropModel>());
    RegisterModel(std::make_unique<MapModel>());
    RegisterModel(std::make_unique<MineModel>());
    RegisterModel(std::make_unique<PlayerModel>());
    RegisterModel(std::make_unique<ConfigModel>());
    RegisterModel(std::make_unique<WeaponModel>());
    RegisterSystem(std::make_unique<GameSystem>());
    RegisterSystem(std::make_unique<GameInputSystem>());
}

}  // namespace KovaniWorld
