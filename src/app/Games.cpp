// Games: registers every game's scenes and templates with the engine, in start-up order.
#include "app/Games.h"

#include "app/DriverTestScene.h"
#include "menu/MenuRegistration.h"
#include "mining/scene/MiningRegistration.h"
#include "platform/engine/SceneManager.h"
#include "raid/RaidTemplates.h"
#include "shell/ShellRegistration.h"
#include "upgrade/scene/UpgradeRegistration.h"

void RegisterGames(const AppOptions& options) {
    RegisterDriverTestScene();
    // A run started in a named scene (--scene) stays there instead of passing the notice.
    RegisterShell({options.channel, options.rightsHolder, options.projectType,
                   /*startupRedirect=*/options.scene.empty()});
    // The full menu hub replaces the shell's placeholder "Main".
    Brindor::RegisterMenu(options.projectType);
    Brindor::RegisterRaid();
    KovaniWorld::RegisterMining();
    WeaponUpgrade::RegisterUpgrade();
}

const char* StartSceneName() {
    return SceneManager::IsRegistered("health") ? "health" : "DriverTest";
}
