// Wires the games into the engine: every scene and template of every game is registered
// here, once, before the first scene loads.
#pragma once

#include "app/AppOptions.h"

/// Registers the scenes and templates of all games (and the driver's test scene).
void RegisterGames(const AppOptions& options);
/// The scene a run starts in when --scene does not say.
const char* StartSceneName();
