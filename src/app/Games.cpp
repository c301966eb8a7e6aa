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
#include "shell/FirstHints.h"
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

// What each game's first-time overlay says, per input.
void RegisterHints() {
    using H = FirstHints::Hint;
    FirstHints::Register(
        "Game", GameKeys::Raid,
        {H{"移动", "moveUp moveLeft moveDown moveRight", "", "左摇杆", "左下摇杆"},
         H{"瞄准并射击", "aimUp aimLeft aimDown aimRight", "", "右摇杆", "右下摇杆"},
         H{"搜索 / 全部拾取", "search", "", "", "搜索按钮"},
         H{"背包", "backpack", "", "", "背包按钮"}, H{"地图", "map", "", "", "地图按钮"},
         H{"拿起武器", "", "1-9", "", "点背包栏里的武器"}, H{"暂停", "", "", "Start", ""},
         H{"回主页（丢失携带的物品）", "", "Esc", "", "主页按钮"},
         H{"站在绿色出口直到倒计时结束即可撤离", "", "-", "-", "-"}});
    FirstHints::Register(
        "KovaniGame", GameKeys::Mining,
        {H{"左右走", "moveLeft moveRight", "", "左摇杆", "左下摇杆"},
         H{"跳（空中可再跳一次）", "jump", "", "", "跳按钮"},
         H{"挖", "digUp digLeft digDown digRight", "", "右摇杆", "右下摇杆"},
         H{"在商人旁交易", "trade", "", "", "商人按钮"}, H{"背包", "bag", "", "", "背包按钮"},
         H{"回到地面", "town", "", "", "回城按钮"}, H{"暂停", "", "Esc", "Start", ""}});
    FirstHints::Register(
        "WeaponUpgrade", GameKeys::Crafting,
        {H{"左右跑", "moveLeft moveRight", "", "左摇杆", "左下摇杆"},
         H{"跳", "jump", "", "", "跳按钮"}, H{"挥动武器", "attack", "", "X / 右摇杆", "右下摇杆"},
         H{"商店：合成武器", "store", "", "", "商店按钮"},
         H{"背包", "backpack", "", "", "背包按钮"}, H{"信息", "info", "", "", "信息按钮"},
         H{"暂停", "", "Esc", "Start", ""}});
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
    RegisterHints();
}

const char* StartSceneName() {
    return SceneManager::IsRegistered("health") ? "health" : "DriverTest";
}
