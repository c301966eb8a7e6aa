// GameManager: the raid's set-up and its directory of parts, and the one place that knows
// whether the raid has ended.
//
// When the scene starts it places the chosen map (MapManager), sets the player up, gives the
// camera the player to follow and sets up the HUD. A map that fails to load logs
// "游戏初始化异常", shows the toast "地图加载失败" and goes back to "Main" instead of leaving the
// player in an empty scene.
//
// A raid ends once. The first ending (extraction, death, the home button) claims EndRaid;
// from then on damage, exit passages and the HUD's buttons are ignored, because during the
// curtain's fade the old scene still runs and a late death would otherwise fail a raid that
// was just extracted and throw away the loot saved a moment before.
//
// Depends on: Singleton (one per scene), MapManager, UIManager, CameraManager,
// PlayerController, shell LoadingManager and MessageManager.
#pragma once

#include <set>
#include <string>

#include "platform/engine/Singleton.h"

namespace Brindor {

class UIManager;
class CameraManager;
class MapManager;
class PlayerController;

class GameManager : public Singleton<GameManager, /*Persistent=*/false> {
public:
    static constexpr const char* MAP_FAILED_TOAST = "地图加载失败";

    Ref<UIManager> uiManager;
    Ref<CameraManager> cameraManager;
    Ref<PlayerController> playerController;
    Ref<MapManager> mapManager;

    /// Whether the running raid has ended (false without a raid).
    static bool RaidOver();
    /// Claims the raid's one ending: true the first time, false once it has ended. Without a
    /// raid scene (a part tried alone) every call answers true.
    static bool EndRaid();
    /// The raid's player, or null.
    static PlayerController* Player();
    /// Goes back to "Main" through the curtain once the running curtain (the one that brought
    /// the raid in may still be lifting) is done, so an ending always leaves; without a raid
    /// scene the load starts at once.
    static void LeaveToMenu();
    /// A fighter's name for this raid, unique in it: the name list's entry at `pick`, or the
    /// next free one after it; once all are taken, a name with a number ("Nessa 2").
    std::string TakeName(int pick);

protected:
    void SingletonAwake() override;

private:
    void LeaveAfterFailedLoad();
    Routine BackToMenu(bool failedLoad);

    bool _raidOver = false;
    std::set<std::string> _names;  // taken by this raid's fighters
};

}  // namespace Brindor
