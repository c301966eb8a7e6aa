// Games: registers every game's scenes and templates with the engine, in start-up order.
#include "app/Games.h"

#include "app/DriverTestScene.h"
#include "menu/MenuRegistration.h"
#include "mining/container/KovaniApp.h"
#include "mining/model/ConfigModel.h"
#include "mining/scene/MiningRegistration.h"
#include "platform/engine/SceneManager.h"
#include "raid/HUDView.h"
#include "raid/RaidTemplates.h"
#include "raid/UIManager.h"
#include "shell/GameSettings.h"
#include "shell/LoadingManager.h"
#include "shell/PauseMenu.h"
#include "shell/ShellRegistration.h"
#include "upgrade/HUDView.h"
#include "upgrade/scene/UpgradeRegistration.h"

namespace {

// Each game's pause goes home the way its own home button does.
void RegisterPauses() {
    PauseMenu::SetHome("Game", [] {
        if (Brindor::HUDView* hud = Brindor::UIManager::Hud()) hud->OnBackHomeBtnClick();
    });
    PauseMenu::SetHome("KovaniGame", [] {
        if (LoadingManager* loading = LoadingManager::Find()) loading->Load("Main");
    });
    PauseMenu::SetHome("WeaponUpgrade", [] { WeaponUpgrade::HUDView::GoHome(); });
}

// The mine plays through sources of its own, whose volumes its config model keeps.
void FollowVolumesInTheMine() {
    static bool following = false;
    if (following) return;
    following = true;
    GameSettings::AddAudioListener([](float music, float effects) {
        auto* config = KovaniWorld::KovaniApp::Interface().GetModel<KovaniWorld::ConfigModel>();
        if (!config) return;
        config->bgmVolume.SetValue(music);
        config->seVolume.SetValue(effects);
    });
}

}  // namespace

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
    RegisterPauses();
    FollowVolumesInTheMine();
}

const char* StartSceneName() {
    return SceneManager::IsRegistered("health") ? "health" : "DriverTest";
}
