// MoneyBlock: the player's money on the game screen, with a rising "+ amount" whenever it
// grows and a button that offers 100 money for a rewarded video.
//
// Children looked up by name: "MoneyText", "AddMoneyBtn". A fall of money changes the text
// without an effect. The video's reward goes straight to PlayerModel.AddMoney(100).
//
// Depends on: container (PlayerModel, events), Effects (MoneyEffect), host bridge, ui.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"

class Button;
class Text;
struct Template;

namespace KovaniWorld {

class PlayerModel;

class MoneyBlock final : public Component {
public:
    static constexpr const char* MONEY_EFFECT_PATH = "KovaniWorld/UI/MoneyEffect";
    static constexpr int32_t VIDEO_REWARD = 100;

    /// Shows the current money, with a money effect for a rise since it was last shown.
    void UpdateView();

protected:
    void Awake() override;
    void Start() override;

private:
    Ref<Text> _moneyText;
    Ref<Button> _addMoneyBtn;
    int32_t _lastMoney = -999;
    PlayerModel* _playerModel = nullptr;
    std::shared_ptr<Template> _moneyEffect;
};

/// The mining start panel: tells the host the panel is up (state 1) and starts the game.
class MainMenuPanel final : public Component {
protected:
    void Awake() override;
    void Start() override;

private:
    Ref<Button> _startBtn;
};

}  // namespace KovaniWorld
