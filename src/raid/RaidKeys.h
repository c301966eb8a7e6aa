// RaidKeys: the keyboard of desktop players in a raid, beside the sticks' own keys (W/A/S/D
// move, the arrows aim and fire).
//
// F acts on the active target (the search button) and, while a loot panel is open, takes
// everything from it; Tab opens and closes the backpack view; 1-9 equip the weapon in that
// slot of the backpack bar; M starts the overview zoom, Escape asks
// "返回主页？本局未撤离的可丢弃物品将丢失" in a small panel whose confirm button runs the HUD's
// home handler (Escape again or the cancel button closes it). The HUD's own home button
// stays as it is: one tap goes home.
//
// Depends on: ui Input and Button, HUDView, BackpackUI, BackpackView, LootBox, UIManager.
#pragma once

#include "platform/engine/Component.h"

class Button;

namespace Brindor {

class HUDView;

class RaidKeys : public Component {
public:
    static constexpr const char* CONFIRM_TEXT = "返回主页？本局未撤离的可丢弃物品将丢失";

    Ref<HUDView> hud;
    Ref<GameObject> confirmPanel;
    Ref<Button> confirmBtn;
    Ref<Button> cancelBtn;

    /// Opens or closes the home confirmation.
    void ToggleConfirm();
    /// F: takes everything from the open loot panel, or else acts on the active target.
    void Search();
    /// Tab: opens or closes the backpack view.
    void ToggleBackpack();

protected:
    void Start() override;
    void Update() override;

private:
    /// 1-9: taps that slot of the backpack bar (equips the weapon there).
    void EquipByNumber();
};

}  // namespace Brindor
