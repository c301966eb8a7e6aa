// GameSystem: starting the mining scene and the player's attack (see GameSystem.h).
#include "mining/container/GameSystem.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/HostBridge.h"

namespace KovaniWorld {

namespace {
constexpr int HOST_STATE_GAME_START = 2;
}  // namespace

void GameSystem::LoadGame() {
    HostBridge::Instance().NotifyState(HOST_STATE_GAME_START);
    SceneManager::LoadScene("KovaniGame");
}

void GameSystem::AttackWithPlayer() {
    IPlayerCharacter* player = PlayerController.get();
    if (!player) {
        Log::Info("[GameSystem]: PlayerController is null");
        return;
    }
    player->Attack();
}

}  // namespace KovaniWorld
