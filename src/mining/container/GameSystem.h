// GameSystem: the scene references that the mining game's commands and panels need.
//
// The player character and the effects layer register themselves here when they are created;
// the handles read empty once those objects are destroyed, so between scenes both are empty.
//
// Depends on: Architecture (ArchSystem), InterfaceRef, SceneManager, Log. The host bridge does
// not exist yet: its state notification goes through SetHostStateNotifier.
#pragma once

#include <functional>

#include "mining/container/IEffectLayer.h"
#include "mining/container/IPlayerCharacter.h"
#include "platform/arch/Architecture.h"
#include "platform/arch/InterfaceRef.h"

namespace KovaniWorld {

class GameSystem final : public ArchSystem {
public:
    using HostStateNotifier = std::function<void(int code)>;

    /// The player character of the mining scene, or empty.
    InterfaceRef<IPlayerCharacter> PlayerController;
    /// The effects layer of the mining scene, or empty.
    InterfaceRef<IEffectLayer> EffectLayer;

    /// Tells the host the mining game starts (state 2) and loads "KovaniGame" directly.
    void LoadGame();
    /// Asks the player character to attack; logs and does nothing when there is none.
    void AttackWithPlayer();

    /// Where host state notifications go (the host bridge wires itself here; empty: nowhere).
    static void SetHostStateNotifier(HostStateNotifier notifier);

protected:
    void OnInit() override {}
};

}  // namespace KovaniWorld
