#include "app/Games.h"

#include "app/DriverTestScene.h"
#include "menu/MenuRegistration.h"
#include "mining/container/GameSystem.h"
#include "mining/scene/MiningRegistration.h"
#include "platform/engine/SceneManager.h"
#include "platform/host/HostBridge.h"
#include "shell/MessageManager.h"
#include "shell/PlayerPrefsManager.h"
#include "shell/ShellRegistration.h"
#include "upgrade/Services.h"

namespace {

// The upgrade game reaches the shell's toast bar and money only through its service table.
void WireUpgradeServices() {
    WeaponUpgrade::Services& services = WeaponUpgrade::CurrentServices();
    services.showToast = [](const std::string& text) {
        if (MessageManager* toast = MessageManager::Instance()) toast->ShowMessage(text);
    };
    services.getMoney = [] { return PlayerPrefsManager::Instance()->weaponUpgrademoneyNum(); };
    services.setMoney = [](int32_t value) {
        PlayerPrefsManager::Instance()->SetWeaponUpgrademoneyNum(value);
    };
    services.writeMoney = [](int32_t value) {
        PlayerPrefsManager::Instance()->WriteWeaponUpgrademoneyNum(value);
    };
}

// The mining game tells the host about its scene changes through this seam.
void WireMiningHost() {
    KovaniWorld::GameSystem::SetHostStateNotifier(
        [](int code) { HostBridge::Instance().NotifyState(code); });
}

}  // namespace

void RegisterGames(const AppOptions& options) {
    RegisterDriverTestScene();
    // A run started in a named scene (--scene) stays there instead of passing the notice.
    RegisterShell({options.channel, options.rightsHolder, options.projectType,
                   /*startupRedirect=*/options.scene.empty()});
    // The full menu hub replaces the shell's placeholder "Main".
    Brindor::RegisterMenu(options.projectType);
    WireUpgradeServices();
    WireMiningHost();
    KovaniWorld::RegisterMining();
}

const char* StartSceneName() {
    return SceneManager::IsRegistered("health") ? "health" : "DriverTest";
}
