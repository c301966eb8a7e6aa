// GameInputPanel: sticks, buttons, keys and the panels they open (see GameInputPanel.h).
#include "mining/ui/GameInputPanel.h"

#include "mining/character/PlayerController.h"
#include "mining/container/GameInputSystem.h"
#include "mining/container/GameSystem.h"
#include "mining/container/KovaniApp.h"
#include "mining/container/KovaniEvents.h"
#include "mining/model/PlayerModel.h"
#include "mining/model/WeaponModel.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Joystick.h"
#include "shell/KeyBindings.h"
#include "shell/LoadingManager.h"
#include "shell/PauseMenu.h"

namespace KovaniWorld {

namespace {
constexpr float UNIT_LENGTH = 0.00001f;  // shorter attack sticks count as resting
// Tested after normalising, when the squared length is about 1 or exactly 0, so it only tells a
// pushed stick from a resting one, not how far it is pushed.
constexpr float PUSHED = 0.01f;          // squared length of a pushed attack stick
constexpr int STATE_SELL = 6, STATE_WEAPON = 7, STATE_PACKAGE = 8;

// Null without a system, without a player, or when the controller is of another type; callers
// check before use.
PlayerController* Player(GameSystem* system) {
    return system ? dynamic_cast<PlayerController*>(system->PlayerController.get()) : nullptr;
}
void SetShown(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
}  // namespace

// A missing child and a child without the wanted component end the same way: a warning and null.
// The users of each reference test it, so one missing control does not stop the others.
template <class T>
T* GameInputPanel::Child(const char* path) const {
    Transform* child = transform().Find(path);
    T* found = child ? child->gameObject().GetComponent<T>() : nullptr;
    if (!found) Log::Warning(std::string("[GameInputPanel]: missing ") + path);
    return found;
}

void GameInputPanel::Awake() {
    KovaniApp& app = KovaniApp::Interface();
    _inputSystem = app.GetSystem<GameInputSystem>();
    _gameSystem = app.GetSystem<GameSystem>();
    _moveJoystick = Child<Joystick>("MoveJoystick");
    _attackJoystick = Child<Joystick>("AttackJoystick");
    _attackIcon = Child<Image>("AttackJoystick/Handle");
    _jumpBtn = Child<Button>("JumpBtn");
    _restoreBtn = Child<Button>("RestoreBtn");
    _homeBtn = Child<Button>("HomeBtn");
    _packageBtn = Child<Button>("DockerView/PackageBtn");
    _sellBtn = Child<Button>("InteractionBtns/SellBtn");
    _weaponBtn = Child<Button>("InteractionBtns/WeaponBtn");
}

// The event reports only changes, so the icon of the pickaxe already in hand is set once by hand.
// The handler captures this and therefore must be unregistered along with the panel.
void GameInputPanel::Start() {
    KovaniApp::Interface()
        .RegisterEvent<PlayerWeaponChangedEvent>(
            [this](const PlayerWeaponChangedEvent&) { UpdateAttackIcon(); })
        .UnregisterWhenDestroyed(*this);
    WireButtons();
    UpdateAttackIcon();
}

void GameInputPanel::WireButtons() {
    auto wire = [this](const Ref<Button>& button, std::function<void()> action) {
        if (button) button->onClick.AddListener(*this, std::move(action));
    };
    wire(_jumpBtn, [this] {
        if (PlayerController* player = Player(_gameSystem)) player->Jump();
    });
    wire(_restoreBtn, [this] { Restore(); });
    wire(_homeBtn, [this] { GoHome(); });
    wire(_packageBtn, [this] { ShowPlayerPackagePanel(); });
    wire(_sellBtn, [this] { ShowSellPanel(); });
    wire(_weaponBtn, [this] { ShowWeaponPanel(); });
}

// Each stick has three sources in falling priority: touch, gamepad, keyboard. A later one is read
// only while the earlier ones give exactly zero, and an open panel shuts out the last two.
// Movement and AttackDir are written even when everything rests, so no old direction stays behind.
void GameInputPanel::Update() {
    if (!_inputSystem) return;
    const bool keys = !IsPanelOpen();
    Vector2 move = _moveJoystick ? _moveJoystick->Direction() : Vector2{};
    // Only the sideways part is taken from the gamepad and the keys; vertical movement can come
    // from the touch stick alone.
    if (keys && move.sqrMagnitude() == 0) move = {Input::GetStick("left").x, 0};
    if (keys && move.sqrMagnitude() == 0) move = {KeyAxes("", "moveLeft", "", "moveRight").x, 0};
    _inputSystem->Movement = move;

    Vector2 a = _attackJoystick ? _attackJoystick->Direction() : Vector2{};
    if (keys && a.sqrMagnitude() == 0) a = Input::GetStick("right");
    if (keys && a.sqrMagnitude() == 0) a = KeyAxes("digUp", "digLeft", "digDown", "digRight");
    const float length = a.magnitude();
    // Keeps the direction and drops the strength: (0.3, 0.4) has length 0.5 and becomes (0.6,
    // 0.8). The threshold also keeps a resting stick from dividing by zero.
    _inputSystem->AttackDir = length > UNIT_LENGTH ? a / length : Vector2{0, 0};
    if (_inputSystem->AttackDir.sqrMagnitude() > PUSHED && _gameSystem)
        _gameSystem->AttackWithPlayer();

    HandleKeys();
}

// Opposite keys held together cancel to 0. Up and right give (1, 1), which is longer than 1;
// Update normalises it for the attack stick.
Vector2 GameInputPanel::KeyAxes(const char* up, const char* left, const char* down,
                                const char* right) {
    auto held = [](const char* action) {
        return *action && KeyBindings::Held(GameKeys::Mining, action) ? 1.0f : 0.0f;
    };
    return {held(right) - held(left), held(up) - held(down)};
}

void GameInputPanel::HandleKeys() {
    // One press does one thing, tried in this order: close the topmost panel, open the pause menu,
    // go home. The next step runs only if the one before returned false.
    if (Input::GetKeyDown("escape")) {
        if (!CloseTopPanel() && !PauseMenu::Open()) GoHome();
        return;
    }
    if (Input::GetKeyDown("pad b")) CloseTopPanel();  // B closes, never pauses
    // Asked again after B: a panel just closed is pending destruction and no longer counts, so the
    // game keys act in this same frame unless another panel is open.
    if (IsPanelOpen()) return;
    if (KeyBindings::Down(GameKeys::Mining, "jump")) {
        if (PlayerController* player = Player(_gameSystem)) player->Jump();
    }
    // The visible trader button is the only record of which trader the player stands at, so the
    // key follows the button's active state.
    if (KeyBindings::Down(GameKeys::Mining, "trade")) {
        if (_sellBtn && _sellBtn->gameObject().activeSelf())
            ShowSellPanel();
        else if (_weaponBtn && _weaponBtn->gameObject().activeSelf())
            ShowWeaponPanel();
    }
    if (KeyBindings::Down(GameKeys::Mining, "bag")) ShowPlayerPackagePanel();
    if (KeyBindings::Down(GameKeys::Mining, "town")) Restore();
}

// Hides the other button first, so at most one of the two trader buttons is shown.
void GameInputPanel::ShowSellBtn() {
    SetShown(_weaponBtn, false);
    SetShown(_sellBtn, true);
}

// Clears both buttons, whichever was showing; HideWeaponBtn relies on this too.
void GameInputPanel::HideSellBtn() {
    SetShown(_weaponBtn, false);
    SetShown(_sellBtn, false);
}

void GameInputPanel::ShowWeaponBtn() {
    SetShown(_sellBtn, false);
    SetShown(_weaponBtn, true);
}

void GameInputPanel::HideWeaponBtn() {
    HideSellBtn();
}

void GameInputPanel::ShowPlayerPackagePanel() {
    OpenPanel(STATE_PACKAGE, PACKAGE_PANEL_PATH);
}

void GameInputPanel::ShowSellPanel() {
    OpenPanel(STATE_SELL, SELL_PANEL_PATH);
}

void GameInputPanel::ShowWeaponPanel() {
    OpenPanel(STATE_WEAPON, WEAPON_PANEL_PATH);
}

// The host hears of the state before the panel is made. The tag is set last and is what
// IsPanelOpen and CloseTopPanel search for; a panel without it would neither block the keys nor
// close on Escape.
void GameInputPanel::OpenPanel(int hostState, const char* templatePath) {
    HostBridge::Instance().NotifyState(hostState);
    // A panel takes over from the sticks: a finger that held one must not keep digging.
    if (_moveJoystick) _moveJoystick->ResetStick();
    if (_attackJoystick) _attackJoystick->ResetStick();
    if (GameObject* panel = Instantiate(templatePath, transform().parent())) panel->tag = PANEL_TAG;
}

// Looks through the siblings, because panels are made under this object's parent. Hidden panels
// and those already waiting for destruction count as closed.
bool GameInputPanel::IsPanelOpen() const {
    Transform* parent = transform().parent();
    if (!parent) return false;
    for (int i = 0; i < parent->childCount(); ++i) {
        const GameObject& child = parent->GetChild(i).gameObject();
        if (child.CompareTag(PANEL_TAG) && child.activeSelf() && !child.isDestroyPending())
            return true;
    }
    return false;
}

bool GameInputPanel::CloseTopPanel() {
    Transform* parent = transform().parent();
    if (!parent) return false;
    // Walks from the last sibling back, since later siblings draw on top: with the package panel
    // opened first and the shop second, the shop goes first. One call closes one panel.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        GameObject& child = parent->GetChild(i).gameObject();
        if (child.CompareTag(PANEL_TAG) && child.activeSelf() && !child.isDestroyPending()) {
            Destroy(child);
            return true;
        }
    }
    return false;
}

// Without a model or a row for the current pickaxe the knob keeps the picture it has.
void GameInputPanel::UpdateAttackIcon() {
    Image* icon = _attackIcon.get();
    if (!icon) return;
    KovaniApp& app = KovaniApp::Interface();
    const auto* weapons = app.GetModel<WeaponModel>();
    const auto* player = app.GetModel<PlayerModel>();
    const WeaponInfo* row =
        weapons && player ? weapons->GetWeaponInfoFromUuid(player->CurrentWeapon()) : nullptr;
    if (row) icon->sprite = row->Icon;
}

void GameInputPanel::Restore() {
    PlayerController* player = Player(_gameSystem);
    if (!player) return;
    // Only the place changes; the body's velocity is left as it is.
    player->transform().SetPosition(RESTORE_POSITION);
}

void GameInputPanel::GoHome() {
    if (LoadingManager* loading = LoadingManager::Find()) {
        loading->Load("Main");
        return;
    }
    Log::Warning("[GameInputPanel]: no loading manager; loading Main directly");
    SceneManager::LoadScene("Main");
}

}  // namespace KovaniWorld
