// MoneyScreen: what the two money screens of the menu (black market, selling) share.
//
// Both find the hub, close through their own close handler and route their add-money button to
// the hub's rewarded video, then show the current money. The handlers hold the screen by Ref,
// so a click that arrives after the screen is gone does nothing.
#pragma once

#include "menu/MainView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Brindor {

/// Finds the hub and wires the screen's close and add-money buttons (TScreen has mainView,
/// closeBtn, addMoneyBtn and OnCloseBtnClick).
template <class TScreen>
void WireMoneyScreen(TScreen& screen) {
    screen.mainView = FindFirst<MainView>(true);
    Ref<TScreen> self = &screen;
    if (screen.closeBtn) {
        screen.closeBtn->onClick.AddListener(screen, [self] {
            if (self) self->OnCloseBtnClick();
        });
    }
    if (screen.addMoneyBtn) {
        screen.addMoneyBtn->onClick.AddListener(screen, [self] {
            if (self && self->mainView) self->mainView->AddMoneyByVideo();
        });
    }
    if (screen.mainView) screen.mainView->UpdateMoneyText();
}

}  // namespace Brindor
