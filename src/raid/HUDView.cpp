// HUDView: the raid's screen and its handlers (see HUDView.h).
#include "raid/HUDView.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "raid/BackpackManager.h"
#include "raid/BackpackUI.h"
#include "raid/CameraManager.h"
#include "raid/GameManager.h"
#include "raid/IInteractable.h"
#include "raid/PlayerController.h"
#include "raid/UIManager.h"
#include "shell/GameJoysticks.h"

namespace Brindor {

// Connects the raid's buttons to their handlers and keeps the money, health, countdown and search
// displays up to date. Init binds three buttons and fills in health and money; after that Update
// refreshes the money alone, and the other displays change when their own methods are called. The
// home button claims the raid's ending, while the other handlers that act on the raid first check
// that it is still running.
std::string FormatTenThousands(int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f万", static_cast<double>(value) / 10000.0);
    return text;
}

void FormatCountdownInto(float seconds, char (&out)[32]) {
    // A time below zero is shown as 0.00.
    std::snprintf(out, sizeof out, "%.2f秒", static_cast<double>(std::max(seconds, 0.0f)));
}

std::string FormatCountdown(float seconds) {
    char text[32];
    FormatCountdownInto(seconds, text);
    return text;
}

void HUDView::Init() {
    backpackUI = FindFirst<BackpackUI>(true);
    Ref<HUDView> self = this;
    auto bind = [&](Ref<Button>& button, void (HUDView::*handler)()) {
        if (!button) return;
        // Clearing first keeps a repeated Init from stacking handlers, which would run one press
        // twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(backHomeBtn, &HUDView::OnBackHomeBtnClick);
    bind(showMapBtn, &HUDView::OnShowMapBtnClick);
    bind(preventBugsBtn, &HUDView::OnPreventBugsBtnClick);
    UpdateHPState();
    UpdateCurrentMoneyText();
}

void HUDView::Update() {
    UpdateCurrentMoneyText();
}

void HUDView::OnBackHomeBtnClick() {
    // The claim must come first: once the raid has ended another way, a press must not reach
    // ExtractFail.
    if (!GameManager::EndRaid()) return;
    BackpackManager::Instance().ExtractFail();
    GameManager::LeaveToMenu();
    OnButtonClick();
}

void HUDView::OnShowMapBtnClick() {
    if (GameManager::RaidOver()) return;
    GameManager* game = GameManager::Find();
    if (game && game->cameraManager) game->cameraManager->ShowMap();
    OnButtonClick();
}

void HUDView::OnPreventBugsBtnClick() {
    if (GameManager::RaidOver()) return;
    if (auto* move = FindFirst<FixedJoystick>(true)) move->ResetJoystick();
    if (auto* aim = FindFirst<DynamicJoystick>(true)) aim->ResetJoystick();
}

void HUDView::UpdateCurrentMoneyText() {
    if (!currentMoneyText) return;
    const int32_t value = BackpackManager::Instance().GetTotalValue();
    // Called every frame, so the text is rebuilt only for a new total; 12345 reads as 1.23 with
    // the unit.
    if (value == _shownValue) return;
    _shownValue = value;
    currentMoneyText->text = FormatTenThousands(value);
}

void HUDView::UpdateSearchBtnState(bool state) {
    if (searchBtn) searchBtn->gameObject().SetActive(state);
}

void HUDView::UpdateHPState() {
    PlayerController* player = GameManager::Player();
    if (!player) return;
    // The check prevents a division by zero, and the casts keep the fraction: 30 of 80 gives
    // 0.375, not 0.
    if (hpSlider && player->maxHP > 0)
        hpSlider->SetValue(static_cast<float>(player->currentHP) /
                           static_cast<float>(player->maxHP));
    if (hpText) hpText->text = std::to_string(player->currentHP);
}

void HUDView::UpdateExitTimeTextState(bool state) {
    if (exitTimeText) exitTimeText->gameObject().SetActive(state);
}

void HUDView::UpdateExitTimeText(float time) {
    if (!exitTimeText) return;
    // Written in place: the countdown changes every frame and must not allocate.
    char text[32];
    FormatCountdownInto(time, text);
    exitTimeText->text.assign(text);
}

void HUDView::BindActiveTarget(IInteractable* target) {
    if (!searchBtn) return;
    // The previous target's listener goes before anything else, so a press never reaches a target
    // that was replaced or cleared.
    searchBtn->onClick.RemoveAllListeners();
    // The bare interface pointer cannot tell whether its object still exists; the Component behind
    // it can be held in a Ref. A target that is no Component is treated like none.
    auto* component = target ? dynamic_cast<Component*>(target) : nullptr;
    if (!component) {
        UpdateSearchBtnState(false);
        return;
    }
    // The open backpack view covers the button; its Hide shows it again for the target.
    UpdateSearchBtnState(!UIManager::BackpackViewOpen());
    Ref<Component> alive = component;
    searchBtn->onClick.AddListener(*this, [alive, target] {
        // Checked at the press, not at binding, since the target may be gone or the raid over by
        // then.
        if (alive && !GameManager::RaidOver()) target->Interact();
    });
}

}  // namespace Brindor
