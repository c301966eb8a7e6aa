#include "app/Games.h"

#include "app/DriverTestScene.h"
#include "platform/engine/SceneManager.h"

void RegisterGames(const AppOptions& /*options*/) {
    RegisterDriverTestScene();
}

const char* StartSceneName() {
    return SceneManager::IsRegistered("health") ? "health" : "DriverTest";
}
