// HUDView: buttons and texts of the HUD (see HUDView.h).
#include "upgrade/HUDView.h"
#include "upgrade/BigNumber.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/GameJoysticks.h"
#include "shell/LoadingManager.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/BackpackUI.h"
#include "upgrade/GameManager.h"
#include "upgrade/InfoView.h"
#include "upgrade/KeptChoices.h"
#include "upgrade/PlayerController.h"
#include "upgrade/StoreView.h"
#include "upgrade/UIManager.h"

namespace WeaponUpgrade {
namespace {

// Connects the HUD's buttons to their actions and keeps the damage and money texts in step with
// their values. Init adds the listeners once; after that, presses run the action methods and
// LateUpdate refreshes the texts. The player is looked up through the GameManager at each use
// instead of being kept, and it may be null, so each caller checks it. The auto-attack state lives
// in the player, and the button's caption is only a picture of it.
PlayerController* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->playerController.get() : nullptr;
}

// A button that is not set is skipped, so a HUD without it still gets its other listeners.
void Bind(const Ref<Button>& button, const Component& owner, std::function<void()> action) {
    if (Button* b = button.get()) b->onClick.AddListener(owner, std::move(action));
}

}  // namespace

void HUDView::Init() {
    backpackUI = FindFirst<BackpackUI>(true);
    Bind(storeBtn, *this, [this] {
        OnButtonClick();
        OpenStore();
    });
    Bind(autoAttackBtn, *this, [this] {
        OnButtonClick();
        ToggleAutoAttack();
    });
    Bind(jumpBtn, *this, [this] {
        OnButtonClick();
        if (PlayerController* player = Player()) player->Jump();
    });
    Bind(backHomeBtn, *this, [] { GoHome(); });
    Bind(showInfoBtn, *this, [this] {
        OnButtonClick();
        OpenInfo();
    });
    Bind(addMoneyBtn, *this, [this] {
        OnButtonClick();
        AskForMoney();
    });
    // Auto attack may come on from the last visit; the scene's caption says off.
    if (const PlayerController* player = Player(); player && player->autoAttack) ShowAutoAttack();
}

// Flips the player's switch first, because both the kept choice and the caption are taken from the
// new value. Without a player nothing is flipped or kept.
void HUDView::ToggleAutoAttack() {
    PlayerController* player = Player();
    if (!player) return;
    player->autoAttack = !player->autoAttack;
    KeepAutoAttack(player->autoAttack);
    ShowAutoAttack();
}

// Reads the switch from the player instead of taking it as an argument, so Init and
// ToggleAutoAttack can share it.
void HUDView::ShowAutoAttack() {
    const PlayerController* player = Player();
    Button* button = autoAttackBtn.get();
    if (!player || !button) return;
    if (Text* caption = button->gameObject().GetComponentInChildren<Text>(true))
        caption->text = player->autoAttack ? AUTO_ON : AUTO_OFF;
}

void HUDView::OpenStore() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->storeView) ui->storeView->Show();
}

void HUDView::OpenInfo() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->infoView) ui->infoView->Show();
}

// The money is added inside the callback, not by the press itself. The callback captures nothing
// of this view, so it does not use the view's members when it runs.
void HUDView::AskForMoney() {
    HostBridge::Instance().ShowRewardedVideo(
        *this, [] { PlayerPrefsManager::Instance().GetWeaponUpgradeMoney(REWARD_MONEY); });
}

void HUDView::GoHome() {
    if (LoadingManager* loading = LoadingManager::Find()) loading->Load("Main");
}

void HUDView::OnBackHomeBtnClick() {
    OnButtonClick();
    GoHome();
}

// Each stick is checked separately, so one that is missing does not keep the other from being
// reset.
void HUDView::OnPreventBugsBtnClick() {
    PlayerController* player = Player();
    if (!player) return;
    if (FixedJoystick* move = player->moveJoystick.get()) move->ResetJoystick();
    if (DynamicJoystick* aim = player->aimJoystick.get()) aim->ResetJoystick();
}

void HUDView::LateUpdate() {
    // The texts follow the values every frame; they are rebuilt only when a value changed, so
    // a frame at rest makes no new strings.
    const PlayerController* player = Player();
    // Without a player the damage counts as 0, and the text shows that instead of an old value.
    const float damage = player ? player->damage() : 0.0f;
    // The shown value is recorded only when a text was written, so a text that is set later still
    // gets its value. Going from 3 to 3 writes nothing; 3 to 4 rebuilds the text. An empty text is
    // filled even when the value is unchanged.
    if (Text* text = damageText.get(); text && (damage != _shownDamage || text->text.empty())) {
        text->text = "攻击力：" + BigNumberText(static_cast<double>(damage));
        _shownDamage = damage;
    }
    const int32_t money = PlayerPrefsManager::Instance().weaponUpgrademoneyNum();
    if (Text* text = moneyText.get(); text && (money != _shownMoney || text->text.empty())) {
        text->text = "丹药：" + BigNumberText(money);
        _shownMoney = money;
    }
}

}  // namespace WeaponUpgrade
