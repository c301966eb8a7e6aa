// GameSystem: the scene references that the mining game's commands and panels need.
//
// The player character and the effects layer register themselves here when they are created;
// the handles read empty once those objects are destroyed, so between scenes both are empty.
//
// Depends on: Architecture (ArchSystem), InterfaceRef, SceneManager, HostBridge, Log.
#pragma once

#include "mining/container/IEffectLayer.h"
#include "mining/container/IPlayerCharacter.h"
#include "platform/arch/Architecture.h"
#include "platform/arch/InterfaceRef.h"

namespace KovaniWorld {

class GameSystem final : public ArchSystem {
public:
    /// The player character of the mining scene, or empty.
    InterfaceRef<IPlayerCharacter> PlayerController;
    /// The effects layer of the mining scene, or empty.
    InterfaceRef<IEffectLayer> EffectLayer;

    /// Tells the host the mining game starts (state 2) and loads "KovaniGame" directly.
    void LoadGame();
    /// Asks the player character to attack; logs and does nothing when there is none.
    void AttackWithPlayer();

protected:
    void OnInit() override {}
};

}  // namespace KovaniWorld
