// RaidKeys: F, M and Escape in a raid (see RaidKeys.h).
#include "raid/RaidKeys.h"

#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "raid/GameManager.h"
#include "raid/HUDView.h"

namespace Brindor {

void RaidKeys::Start() {
    Ref<RaidKeys> self = this;
    if (confirmBtn)
        confirmBtn->onClick.AddListener(*this, [self] {
            if (!self) return;
            if (self->confirmPanel) self->confirmPanel->SetActive(false);
            if (self->hud) self->hud->OnBackHomeBtnClick();
        });
    if (cancelBtn)
        cancelBtn->onClick.AddListener(*this, [self] {
            if (self && self->confirmPanel) self->confirmPanel->SetActive(false);
        });
    if (confirmPanel) confirmPanel->SetActive(false);
}

void RaidKeys::ToggleConfirm() {
    if (!confirmPanel) return;
    confirmPanel->SetActive(!confirmPanel->activeSelf());
}

void RaidKeys::Update() {
    if (GameManager::RaidOver()) return;
    if (Input::GetKeyDown("escape")) ToggleConfirm();
    if (!hud) return;
    if (Input::GetKeyDown("f") && hud->searchBtn &&
        hud->searchBtn->gameObject().activeInHierarchy())
        hud->searchBtn->Press();
    if (Input::GetKeyDown("m")) hud->OnShowMapBtnClick();
}

}  // namespace Brindor
