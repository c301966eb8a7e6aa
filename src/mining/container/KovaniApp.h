// KovaniApp: the one container of the mining game, holding its models and systems.
//
// Reached through KovaniApp::Interface(); the first access anywhere creates it, registers the
// parts in the order below and initialises each once: models first (props, maps, mines,
// player, config, weapons), then the systems (GameSystem, GameInputSystem). It lives for the
// whole run, across scene loads, so models keep their state in memory; tests throw it away
// with ResetForTests().
//
// Depends on: Architecture and every model and system of the mining game.
#pragma once

#include "platform/arch/Architecture.h"

namespace KovaniWorld {

class KovaniApp final : public AppContainer<KovaniApp> {
protected:
    void Setup() override;
};

}  // namespace KovaniWorld
