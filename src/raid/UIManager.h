// UIManager: the raid's user interface — the HUD and the backpack view — set up once the
// map and the player are in place.
//
// `backpackView` is the view that slides in with the whole backpack; while it is open (its
// object active) the player's active target gets no range marker.
//
// Depends on: Singleton (one per scene), HUDView, shell View.
#pragma once

#include "platform/engine/Singleton.h"

class View;

namespace Brindor {

class HUDView;

class UIManager : public Singleton<UIManager, /*Persistent=*/false> {
public:
    Ref<HUDView> hudView;
    Ref<View> backpackView;  // the scene's BackpackView, found by Init

    /// Finds the HUD and the backpack view (inactive included) and sets them up, HUD first.
    void Init();
    /// Whether the backpack view of the running raid is open.
    static bool BackpackViewOpen();
    /// The running raid's HUD, or null outside a raid.
    static HUDView* Hud();
};

}  // namespace Brindor
