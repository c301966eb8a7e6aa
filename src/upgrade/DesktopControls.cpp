// DesktopControls: keys and the held mouse button (see DesktopControls.h).
#include "upgrade/DesktopControls.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Input.h"
#include "shell/KeyBindings.h"
#include "shell/PauseMenu.h"
#include "upgrade/BackpackUI.h"
#include "upgrade/BackpackView.h"
#include "upgrade/GameManager.h"
#include "upgrade/HUDView.h"
#include "upgrade/InfoView.h"
#include "upgrade/PlayerController.h"
#include "upgrade/StoreView.h"
#include "upgrade/UIManager.h"

namespace WeaponUpgrade {

void AttackArea::OnPointerDown(PointerEventData& eventData) {
    // Only the mouse: a finger resting on the stage is a hand holding the phone, not a swing
    // (touch swings with the aim stick).
    if (eventData.pointerId != MOUSE_POINTER) return;
    _pointer = eventData.pointerId;
}

void AttackArea::OnPointerUp(PointerEventData& eventData) {
    // If pointer 1 presses and then pointer 2, lifting 1 changes nothing; lifting 2 ends the hold.
    if (eventData.pointerId == _pointer) _pointer = NONE;
}

void DesktopControls::TogglePanel(::View* view) {
    if (!view) return;
    // An active panel that is still animating matches neither branch, so the key press is ignored.
    if (view->gameObject().activeSelf() && !view->isAnimating()) {
        view->Hide();
    } else if (!view->gameObject().activeSelf()) {
        view->Show();
    }
}

void DesktopControls::Update() {
    GameManager* game = GameManager::Instance();
    PlayerController* player = game ? game->playerController.get() : nullptr;
    if (player) {
        if (KeyBindings::Down(GameKeys::Crafting, "jump")) player->Jump();
        player->attackHeld =
            KeyBindings::Held(GameKeys::Crafting, "attack") || (attackArea && attackArea->held());
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (KeyBindings::Down(GameKeys::Crafting, "backpack") && ui->backpackView) {
        BackpackView* panel = ui->backpackView.get();
        if (panel->isOpen()) {
            panel->Hide();
        } else {
            panel->Show();
        }
    }
    if (ui->backpackUI && KeyBindings::Down(GameKeys::Crafting, "equipNext"))
        ui->backpackUI->EquipNext(1);
    if (ui->backpackUI && KeyBindings::Down(GameKeys::Crafting, "equipPrevious"))
        ui->backpackUI->EquipNext(-1);
    if (KeyBindings::Down(GameKeys::Crafting, "store")) TogglePanel(ui->storeView.get());
    if (KeyBindings::Down(GameKeys::Crafting, "info")) TogglePanel(ui->infoView.get());
    // An open panel takes Escape itself (its focus closes it); otherwise Escape pauses.
    if (Input::GetKeyDown("escape") && !FocusGroup::Current() && !PauseMenu::Open())
        HUDView::GoHome();
}

}  // namespace WeaponUpgrade
