// GameManager: the scene's start and the time bonus (see GameManager.h).
#include "upgrade/GameManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "upgrade/Bonuses.h"
#include "upgrade/CameraManager.h"
#include "upgrade/GroundStacks.h"
#include "upgrade/PlayerController.h"
#include "upgrade/UIManager.h"

namespace WeaponUpgrade {

void GameManager::Awake() {
    if (s_instance && s_instance.get() != this) {
        _duplicate = true;
        Destroy(gameObject());
        return;
    }
    s_instance = Ref<GameManager>(this);
    playerController = FindFirst<PlayerController>(true);
    uiManager = FindFirst<UIManager>(true);
    cameraManager = FindFirst<CameraManager>(true);
    ReturnGroundStacks();  // what the last run left on the ground, before the kept weapon is sought
    if (PlayerController* player = playerController.get()) {
        player->Init();
        if (CameraManager* camera = cameraManager.get()) camera->Init(player->transform());
    }
    if (UIManager* ui = uiManager.get()) ui->Init();
    AddDamage();  // the first tick comes with the scene
    InvokeRepeating([this] { AddDamage(); }, TICK_SECONDS, TICK_SECONDS);
}

void GameManager::OnDestroy() {
    // A duplicate that goes away must leave the first manager registered.
    if (!_duplicate && s_instance.get() == this) s_instance.reset();
}

void GameManager::AddDamage() {
    AddTimeGain(TIME_GAIN_STEP);
}

}  // namespace WeaponUpgrade
