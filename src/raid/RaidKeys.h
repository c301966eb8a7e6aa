// RaidKeys: the keyboard of desktop players in a raid, beside the sticks' own keys (W/A/S/D
// move, the arrows aim and fire).
//
// F acts on the active target (the search button), M starts the overview zoom, Escape asks
// "返回主页？本局未撤离的可丢弃物品将丢失" in a small panel whose confirm button runs the HUD's
// home handler (Escape again or the cancel button closes it). The HUD's own home button
// stays as it is: one tap goes home.
//
// Depends on: ui Input and Button, HUDView.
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

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Brindor
