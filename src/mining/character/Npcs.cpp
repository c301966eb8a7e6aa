// SellNpc and WeaponNpc: the traders' trigger areas (see Npcs.h).
#include "mining/character/Npcs.h"

#include "mining/character/PlayerController.h"
#include "mining/ui/GameInputPanel.h"
#include "platform/physics/Collider2D.h"

namespace KovaniWorld {

// Turns the player's entry into and exit from a trader's area into show and hide calls for that
// trader's button. Start keeps a panel the scene has set and searches only when there is none;
// without a panel the callbacks do nothing.
void TraderArea::Start() {
    if (!_gameInputPanel) _gameInputPanel = FindFirst<GameInputPanel>();
}

// Asks the collider's own object, so a child's collider does not pass as the player.
bool TraderArea::IsPlayer(const Collider2D& other) {
    return other.gameObject().GetComponent<PlayerController>() != nullptr;
}

void SellNpc::OnTriggerEnter2D(Collider2D& other) {
    if (IsPlayer(other) && _gameInputPanel) _gameInputPanel->ShowSellBtn();
}

void SellNpc::OnTriggerExit2D(Collider2D& other) {
    if (IsPlayer(other) && _gameInputPanel) _gameInputPanel->HideSellBtn();
}

void WeaponNpc::OnTriggerEnter2D(Collider2D& other) {
    if (IsPlayer(other) && _gameInputPanel) _gameInputPanel->ShowWeaponBtn();
}

void WeaponNpc::OnTriggerExit2D(Collider2D& other) {
    if (IsPlayer(other) && _gameInputPanel) _gameInputPanel->HideWeaponBtn();
}

}  // namespace KovaniWorld
