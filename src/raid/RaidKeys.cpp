// RaidKeys: F, M and Escape in a raid (see RaidKeys.h).
#include "raid/RaidKeys.h"

#include "platform/engine/GamePause.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Input.h"
#include "raid/BackpackUI.h"
#include "raid/BackpackView.h"
#include "raid/GameManager.h"
#include "raid/HUDView.h"
#include "raid/LootBox.h"
#include "raid/PlayerController.h"
#include "raid/UIManager.h"
#include "shell/KeyBindings.h"

namespace Brindor {

void RaidKeys::Start() {
    // The listeners hold a Ref, not a bare this, so a click after the component is gone finds it
    // false and does nothing.
    Ref<RaidKeys> self = this;
    if (confirmBtn)
        confirmBtn->onClick.AddListener(*this, [self] {
            if (!self) return;
            // Closing first gives back the input capture and the pause before the home handler
            // runs.
            self->CloseConfirm();
            if (self->hud) self->hud->OnBackHomeBtnClick();
        });
    if (cancelBtn)
        cancelBtn->onClick.AddListener(*this, [self] {
            if (self) self->CloseConfirm();
        });
    // The panel's active flag is the only record of whether the question is open, so it has to
    // start hidden.
    if (confirmPanel) confirmPanel->SetActive(false);
}

void RaidKeys::ToggleConfirm() {
    if (isConfirmOpen())
        CloseConfirm();
    else
        OpenConfirm();
}

bool RaidKeys::isConfirmOpen() const {
    return confirmPanel && confirmPanel->activeSelf();
}

void RaidKeys::OpenConfirm() {
    if (!confirmPanel) return;
    confirmPanel->transform().SetAsLastSibling();  // above any open loot panel
    confirmPanel->SetActive(true);
    GamePause::Hold(CONFIRM_PAUSE);
    // Zero means no capture is held. Opening twice must not push a second one, as its handle would
    // overwrite the first, which could then never be popped.
    if (_capture != 0) return;
    // Every touch goes to the question's layer and every key here: Escape is "no".
    Ref<RaidKeys> self = this;
    _capture = Input::PushModalCapture(*confirmPanel, [self](const KeyEvent& key) {
        if (self && key.down && key.name == "escape") self->CloseConfirm();
    });
}

void RaidKeys::CloseConfirm() {
    if (confirmPanel) confirmPanel->SetActive(false);
    if (_capture != 0) Input::PopModalCapture(_capture);
    // Cleared so that neither a second close nor OnDestroy pops the same capture again.
    _capture = 0;
    GamePause::Release(CONFIRM_PAUSE);
}

// Destroyed with the question still open, the component would otherwise leave its capture and
// pause behind.
void RaidKeys::OnDestroy() {
    if (_capture != 0) Input::PopModalCapture(_capture);
    GamePause::Release(CONFIRM_PAUSE);
}

void RaidKeys::Search() {
    // A box whose panel is open takes everything on the second press.
    PlayerController* player = GameManager::Player();
    // Stays null when there is no player or the active target is not a loot box. Update has
    // checked hud before calling here.
    auto* target = player ? dynamic_cast<LootBox*>(player->activeTarget()) : nullptr;
    if (LootBox* open = LootBox::OpenBox(target)) {
        open->PickAll();
        return;
    }
    // The key goes through the button, and only while that is visible in the hierarchy, so it does
    // no more than a tap could.
    if (hud->searchBtn && hud->searchBtn->gameObject().activeInHierarchy()) hud->searchBtn->Press();
}

void RaidKeys::ToggleBackpack() {
    UIManager* ui = UIManager::Find();
    auto* view = ui ? dynamic_cast<BackpackView*>(ui->backpackView.get()) : nullptr;
    if (!view) return;
    // A view that is still closing counts as closed, so a press during that time shows it again.
    if (view->isOpen() && !view->isClosing())
        view->Hide();
    else
        view->Show();
}

void RaidKeys::EquipByNumber() {
    if (!hud->backpackUI) return;
    static constexpr const char* DIGITS[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // Slots count from 0: key "1" taps slot 0 and "9" taps slot 8.
    for (int slot = 0; slot < 9; ++slot) {
        if (Input::GetKeyDown(DIGITS[slot])) hud->backpackUI->TapSlot(slot);
    }
}

void RaidKeys::Update() {
    if (GameManager::RaidOver()) return;
    // With the question closed, Escape opens it only when no focus group is current; an open
    // question can be closed regardless. The return keeps other keys of that frame from acting
    // too.
    if (Input::GetKeyDown("escape") && (isConfirmOpen() || !FocusGroup::Current())) {
        ToggleConfirm();
        return;
    }
    if (isConfirmOpen() || !hud) return;  // the question takes every key until answered
    if (KeyBindings::Down(GameKeys::Raid, "search")) Search();
    if (KeyBindings::Down(GameKeys::Raid, "map")) hud->OnShowMapBtnClick();
    if (KeyBindings::Down(GameKeys::Raid, "backpack")) ToggleBackpack();
    if (hud->backpackUI && KeyBindings::Down(GameKeys::Raid, "equipNext"))
        hud->backpackUI->EquipNext(1);
    if (hud->backpackUI && KeyBindings::Down(GameKeys::Raid, "equipPrevious"))
        hud->backpackUI->EquipNext(-1);
    EquipByNumber();
}

}  // namespace Brindor
