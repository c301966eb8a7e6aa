// GameManager: the raid's start-up and its one ending (see GameManager.h).
#include "raid/GameManager.h"

#include "platform/engine/Log.h"
#include "raid/BackpackManager.h"
#include "raid/CameraManager.h"
#include "raid/CharacterBase.h"
#include "raid/DifficultyData.h"
#include "raid/GoodsDataManager.h"
#include "raid/Map.h"
#include "raid/MapManager.h"
#include "raid/PlayerController.h"
#include "raid/RaidRecord.h"
#include "raid/UIManager.h"
#include "shell/LoadingManager.h"
#include "shell/MessageManager.h"

namespace Brindor {

bool GameManager::RaidOver() {
    GameManager* game = Find();
    return game && game->_raidOver;
}

bool GameManager::EndRaid() {
    GameManager* game = Find();
    if (!game) return true;
    if (game->_raidOver) return false;
    game->_raidOver = true;
    return true;
}

PlayerController* GameManager::Player() {
    GameManager* game = Find();
    return game ? game->playerController.get() : nullptr;
}

void GameManager::SingletonAwake() {
    // The map's characters read the tables while they are built; the holders come first.
    GoodsDataManager::Instance();
    DifficultyDataManager::Instance();
    BackpackManager::Instance();
    uiManager = FindFirst<UIManager>(true);
    cameraManager = FindFirst<CameraManager>(true);
    mapManager = FindFirst<MapManager>(true);
    if (!mapManager || !mapManager->Init() || !playerController) {
        Log::Error("游戏初始化异常");
        LeaveAfterFailedLoad();
        return;
    }
    playerController->Init();
    if (cameraManager)
        cameraManager->Init(playerController->transform(),
                            mapManager->placed ? mapManager->placed->bounds : Rect{});
    if (uiManager) uiManager->Init();
    LoadingManager* loading = LoadingManager::Find();
    RaidRecord::Begin(loading ? loading->loadingMapName : "",
                      DifficultyDataManager::Instance().currentLevelDifficulty);
}

void GameManager::LeaveAfterFailedLoad() {
    _raidOver = true;  // nothing of this raid may end it again
    StartCoroutine(BackToMenu(/*failedLoad=*/true));
}

std::string GameManager::TakeName(int pick) {
    const auto& names = CharacterBase::randomNames;
    const size_t count = names.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string name = names[(static_cast<size_t>(std::max(pick, 0)) + i) % count];
        if (_names.insert(name).second) return name;
    }
    const std::string base = names[static_cast<size_t>(std::max(pick, 0)) % count];
    for (int n = 2;; ++n) {
        std::string name = base + " " + std::to_string(n);
        if (_names.insert(name).second) return name;
    }
}

void GameManager::LeaveToMenu() {
    if (GameManager* game = Find()) {
        game->StartCoroutine(game->BackToMenu(/*failedLoad=*/false));
        return;
    }
    if (LoadingManager* loading = LoadingManager::Find()) loading->Load("Main");
}

Routine GameManager::BackToMenu(bool failedLoad) {
    // A curtain still running (the one that brought this scene in may be lifting) would
    // refuse a second load and leave the ended raid on screen; the load waits for it.
    co_await WaitWhile(std::function<bool()>([] {
        LoadingManager* loading = LoadingManager::Find();
        return loading && loading->isLoading();
    }));
    if (failedLoad) ShowToast(MAP_FAILED_TOAST);
    if (LoadingManager* loading = LoadingManager::Find()) loading->Load("Main");
}

}  // namespace Brindor
