// HUDView: the weapon-upgrade HUD — damage and money texts, the action buttons, the quick bar.
//
// The texts follow their values every frame after all updates (rebuilt only when a value
// changed): "攻击力：" with the damage per hit as a whole number, "丹药：" with the money. The
// add-money button asks the host for a rewarded video, which adds 1000 when watched to the end; the
// home button goes back to the menu through the curtain.
//
// Depends on: View, PlayerController, GameManager, BackpackUI, UIManager, StoreView, InfoView,
// shell (PlayerPrefsManager, LoadingManager, joysticks), host bridge, ui.
#pragma once

#include <cstdint>

#include "shell/View.h"

class Button;
class Text;

namespace WeaponUpgrade {

class BackpackUI;

class HUDView : public View {
public:
    static constexpr int REWARD_MONEY = 1000;
    static constexpr const char* AUTO_ON = "自动\n攻击:开";
    static constexpr const char* AUTO_OFF = "自动\n攻击:关";

    Ref<Text> damageText;
    Ref<Text> moneyText;
    Ref<Button> storeBtn;
    Ref<Button> autoAttackBtn;
    Ref<Button> jumpBtn;
    Ref<Button> backHomeBtn;
    Ref<Button> showInfoBtn;
    Ref<Button> addMoneyBtn;
    Ref<BackpackUI> backpackUI;

    void Init() override;
    /// Click sound, then back to the menu.
    void OnBackHomeBtnClick();
    /// Puts both sticks back to rest (for a button that frees a stuck stick).
    void OnPreventBugsBtnClick();
    /// What the buttons do, callable from desktop keys as well.
    void ToggleAutoAttack();
    void OpenStore();
    void OpenInfo();
    void AskForMoney();
    static void GoHome();

protected:
    void LateUpdate() override;

private:
    /// The auto-attack button's caption for the player's switch now.
    void ShowAutoAttack();

    float _shownDamage = -1;  // the values the texts show now
    int32_t _shownMoney = -1;
};

}  // namespace WeaponUpgrade
