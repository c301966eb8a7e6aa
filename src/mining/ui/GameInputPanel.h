// GameInputPanel: the touch layer of the mining scene — move and attack sticks, jump, restore,
// home and package buttons, and the two trader buttons that show while the player stands at
// a trader.
//
// Every frame it writes the move stick into GameInputSystem.Movement and the attack stick,
// normalised (or (0, 0) at rest), into AttackDir, and while the attack stick is pushed asks
// GameSystem to attack, so the pickaxe's attack gap alone sets the pace.
//
// For desktop players the keyboard stands in for a resting stick: A/D move, W or Space jump,
// the arrow keys point the attack stick (held: attacking that way), E opens the panel of the
// trader the player stands at, B the package panel, Escape closes the topmost panel or, with
// none open, goes home. While a panel is open only Escape acts.
//
// Children looked up by name: "MoveJoystick", "AttackJoystick" (its knob "Handle" shows the
// pickaxe's icon), "JumpBtn", "RestoreBtn", "HomeBtn", "DockerView/PackageBtn",
// "InteractionBtns/SellBtn", "InteractionBtns/WeaponBtn". Panels are made as siblings of the
// panel (children of its parent) and tagged PANEL_TAG.
//
// Depends on: platform Joystick, ui (Button, Image, Input), container (systems, events),
// PlayerModel, WeaponModel, PlayerController, host bridge, shell LoadingManager.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Button;
class Image;
class Joystick;

namespace KovaniWorld {

class GameInputSystem;
class GameSystem;

class GameInputPanel final : public Component {
public:
    static constexpr const char* PACKAGE_PANEL_PATH = "KovaniWorld/UI/PlayerPackagePanel";
    static constexpr const char* SELL_PANEL_PATH = "KovaniWorld/UI/NpcSellPanel";
    static constexpr const char* WEAPON_PANEL_PATH = "KovaniWorld/UI/WeaponPanel/NpcWeaponPanel";
    /// The tag of every panel the mining game opens over the game screen.
    static constexpr const char* PANEL_TAG = "KovaniPanel";
    /// Where the restore button puts the player, world units.
    static constexpr Vector3 RESTORE_POSITION{0, 3, 0};

    void ShowSellBtn();
    void HideSellBtn();
    void ShowWeaponBtn();
    void HideWeaponBtn();
    /// Host state 8, then the package panel.
    void ShowPlayerPackagePanel();
    /// Host state 6, then the selling panel.
    void ShowSellPanel();
    /// Host state 7, then the weapon shop panel.
    void ShowWeaponPanel();
    /// Sets the attack stick's knob to the icon of the pickaxe in hand.
    void UpdateAttackIcon();

    /// Whether a mining panel is open over the game screen.
    bool IsPanelOpen() const;
    /// Destroys the topmost open panel; false when none is open.
    bool CloseTopPanel();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    template <class T>
    T* Child(const char* path) const;
    void WireButtons();
    void OpenPanel(int hostState, const char* templatePath);
    void Restore();
    void GoHome();
    /// Keyboard axes for a resting stick from the mine's actions ("" for none), each -1..1.
    static Vector2 KeyAxes(const char* up, const char* left, const char* down, const char* right);
    void HandleKeys();

    Ref<Joystick> _moveJoystick;
    Ref<Joystick> _attackJoystick;
    Ref<Image> _attackIcon;
    Ref<Button> _jumpBtn, _restoreBtn, _homeBtn, _packageBtn, _sellBtn, _weaponBtn;
    GameInputSystem* _inputSystem = nullptr;
    GameSystem* _gameSystem = nullptr;
};

}  // namespace KovaniWorld
