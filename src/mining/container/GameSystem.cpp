#include "mining/container/GameSystem.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace KovaniWorld {

namespace {
GameSystem::HostStateNotifier& Notifier() {
    static GameSystem::HostStateNotifier notifier;
    return notifier;
}
constexpr int HOST_STATE_GAME_START = 2;
}  // namespace

void GameSystem::SetHostStateNotifier(HostStateNotifier notifier) {
    Notifier() = std::move(notifier);
}

void GameSystem::LoadGame() {
    if (Notifier()) Notifier()(HOST_STATE_GAME_START);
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
