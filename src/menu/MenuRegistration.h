// MenuRegistration: how the program plugs the menu in.
//
// RegisterMenu (after the shell's registration, before the first scene loads) registers the
// menu scene "Main" with the full hub — replacing the shell's placeholder of that name —
// and the entry and slot templates the menu's screens take from the object pool.
//
// Depends on: the menu's scene and screens, raid BackpackSlotUI, engine SceneManager.
#pragma once

namespace Brindor {

/// Registers "Main" and the menu's templates; `projectType` (0 mining, 1 campus, 2 upgrade)
/// picks the featured game, anything else is logged and features the campus game.
void RegisterMenu(int projectType = 1);

}  // namespace Brindor
