// MoneyBlock and MainMenuPanel (see MoneyBlock.h).
#include "mining/ui/MoneyBlock.h"

#include "mining/container/GameSystem.h"
#include "mining/container/KovaniApp.h"
#include "mining/container/KovaniEvents.h"
#include "mining/model/PlayerModel.h"
#include "mining/ui/Effects.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace KovaniWorld {

namespace {
// Returns null without a warning when the child or its component is missing; callers test for it.
template <class T>
T* ChildOf(const Component& owner, const char* name) {
    Transform* child = owner.transform().Find(name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}
constexpr int STATE_START_PANEL = 1;
}  // namespace

void MoneyBlock::Awake() {
    _moneyText = ChildOf<Text>(*this, "MoneyText");
    _addMoneyBtn = ChildOf<Button>(*this, "AddMoneyBtn");
    _playerModel = KovaniApp::Interface().GetModel<PlayerModel>();
    _moneyEffect = Templates::Find(MONEY_EFFECT_PATH);
}

// Takes the current balance as the baseline without a pop-up, so only later changes count as
// gains: starting at 100, a change to 130 shows 30, not 130.
void MoneyBlock::Start() {
    KovaniApp::Interface()
        .RegisterEvent<PlayerModelChangedEvent>(
            [this](const PlayerModelChangedEvent&) { UpdateView(); })
        .UnregisterWhenDestroyed(*this);
    if (_addMoneyBtn) {
        _addMoneyBtn->onClick.AddListener(*this, [this] {
            // The video's callback can arrive after this block is gone. It therefore holds a Ref,
            // which then tests false, rather than the raw pointer, and no money is added.
            Ref<MoneyBlock> self(this);
            HostBridge::Instance().ShowRewardedVideo(*this, [self] {
                if (self && self->_playerModel) self->_playerModel->AddMoney(VIDEO_REWARD);
            });
        });
    }
    if (!_playerModel) return;
    _lastMoney = _playerModel->Money();
    if (_moneyText) _moneyText->text = std::to_string(_lastMoney);
}

void MoneyBlock::UpdateView() {
    if (!_playerModel) return;
    const int32_t money = _playerModel->Money();
    // Only a rise makes an effect; a drop or an unchanged balance just refreshes the text.
    if (money > _lastMoney && _moneyEffect) {
        GameObject& object = Instantiate(*_moneyEffect, &transform());
        auto* effect = object.GetComponent<MoneyEffect>();
        if (effect && gameObject().activeInHierarchy()) {
            // Widened: a rise from a very low to a very high amount overflows int32.
            const int64_t rise = static_cast<int64_t>(money) - _lastMoney;
            // Going from -2,000,000,000 to 2,000,000,000 is a rise of 4,000,000,000, which is
            // shown as 2,147,483,647.
            effect->SetContent(rise > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rise));
            effect->Show();
        }
    }
    if (_moneyText) _moneyText->text = std::to_string(money);
    // Stored after drops as well, so each rise is measured from the latest balance: 100, then 40,
    // then 60 shows 20, where a baseline left at 100 would show nothing.
    _lastMoney = money;
}

void MainMenuPanel::Awake() {
    _startBtn = ChildOf<Button>(*this, "StartBtn");
}

// The host is notified even when the start button is missing.
void MainMenuPanel::Start() {
    HostBridge::Instance().NotifyState(STATE_START_PANEL);
    if (!_startBtn) return;
    _startBtn->onClick.AddListener(*this, [] {
        // The system is looked up at the click, so the listener captures nothing, and a click
        // without a system does nothing.
        if (auto* system = KovaniApp::Interface().GetSystem<GameSystem>()) system->LoadGame();
    });
}

}  // namespace KovaniWorld
