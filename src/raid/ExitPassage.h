// ExitPassage: an extraction zone — staying inside for extractTime seconds extracts.
//
// It counts the player's colliders inside its trigger, not trigger events, so a player with
// two colliders neither restarts the countdown when the second one enters nor stops it when
// only one of them leaves. Leaving resets the countdown to the full extractTime; the HUD shows
// the time left while the player is inside. Extraction happens once per raid, and not at all
// once the raid has ended another way. Passages of one map count independently.
//
// The passage's object carries a trigger BoxCollider2D on ZONE_LAYER (no body) and a
// "Marker" sprite that shows the zone on the floor.
//
// Depends on: physics triggers, CharacterBase, BackpackManager, GameManager, UIManager (HUD).
#pragma once

#include <vector>

#include "platform/engine/Component.h"

class Collider2D;

namespace Brindor {

class ExitPassage : public Component {
public:
    float extractTime = 10;  // seconds inside needed
    float timer = 0;         // seconds inside so far
    bool playerInside = false;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    void Update() override;

private:
    static bool IsPlayers(const Collider2D& collider);
    void ShowCountdown(bool shown);

    std::vector<const Collider2D*> _playerColliders;  // compared only, never dereferenced
};

}  // namespace Brindor
