// ExitPassage: the countdown of an extraction zone (see ExitPassage.h).
#include "raid/ExitPassage.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "raid/BackpackManager.h"
#include "raid/CharacterBase.h"
#include "raid/GameManager.h"
#include "raid/HUDView.h"
#include "raid/RaidLayers.h"
#include "raid/UIManager.h"

namespace Brindor {
// The tag is read from the character's object, not the collider's, so a collider on a child object
// counts too.
bool ExitPassage::IsPlayers(const Collider2D& collider) {
    const CharacterBase* character = CharacterOf(collider);
    return character && character->gameObject().CompareTag(PLAYER_TAG);
}

void ExitPassage::ShowCountdown(bool shown) {
    HUDView* hud = UIManager::Hud();
    // Without a HUD only the display is skipped; the countdown itself goes on in Update.
    if (!hud) return;
    hud->UpdateExitTimeTextState(shown);
    // The text is computed from timer, so callers reset timer first: on entry it shows 10 - 0 = 10
    // with the default extractTime.
    if (shown) hud->UpdateExitTimeText(extractTime - timer);
}

void ExitPassage::OnTriggerEnter2D(Collider2D& other) {
    if (!IsPlayers(other)) return;
    // A collider already listed is ignored. A duplicate entry would survive the single erase on
    // exit and keep the player counted as inside.
    if (std::find(_playerColliders.begin(), _playerColliders.end(), &other) !=
        _playerColliders.end())
        return;
    _playerColliders.push_back(&other);
    if (_playerColliders.size() > 1) return;  // the player was inside already
    playerInside = true;
    timer = 0;
    ShowCountdown(true);
}

void ExitPassage::OnTriggerExit2D(Collider2D& other) {
    // Leaving is matched by address alone, without asking for the tag again, so whatever was
    // counted on entry can be removed.
    const auto found = std::find(_playerColliders.begin(), _playerColliders.end(), &other);
    if (found == _playerColliders.end()) return;
    _playerColliders.erase(found);
    if (!_playerColliders.empty()) return;  // another of the player's colliders is inside
    playerInside = false;
    timer = 0;
    ShowCountdown(false);
}

void ExitPassage::Update() {
    if (!playerInside || GameManager::RaidOver()) return;
    timer += Time::deltaTime();
    if (HUDView* hud = UIManager::Hud()) hud->UpdateExitTimeText(extractTime - timer);
    if (timer < extractTime) return;
    // Cleared before the claim, so the next Update stops at its first test. EndRaid answers true
    // only to the first claimant in a raid, which keeps a lost claim from reaching ExtractSuccess.
    playerInside = false;
    if (GameManager::EndRaid()) BackpackManager::Instance().ExtractSuccess();
}

}  // namespace Brindor
