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
// The question is modal: while it is open the raid is paused (GamePause under
// CONFIRM_PAUSE: characters, bullets, countdowns and effects stand still) and holds an input
// capture: touches reach only its own layer and keys only it (Escape says no), until it is
// answered.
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
    static constexpr const char* CONFIRM_PAUSE = "raid-home-question";

    Ref<HUDView> hud;
    Ref<GameObject> confirmPanel;
    Ref<Button> confirmBtn;
    Ref<Button> cancelBtn;

    /// Opens or closes the home confirmation.
    void ToggleConfirm();
    /// Opens the home confirmation and pauses the raid until it is answered.
    void OpenConfirm();
    /// Closes it and resumes the raid.
    void CloseConfirm();
    bool isConfirmOpen() const;
    /// F: takes everything from the open loot panel, or else acts on the active target.
    void Search();
    /// Tab: opens or closes the backpack view.
    void ToggleBackpack();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// 1-9: taps that slot of the backpack bar (equips the weapon there).
    void EquipByNumber();

    int _capture = 0;  // the question's input capture while it is open
};

}  // namespace Brindor
