// GroundChecker: the trigger area under the player's feet that tells it when it stands on
// something.
//
// Every contact that begins, and every physics step while one lasts, raises onTriggerGround
// (the player resets its jump count there). The contact count never drops below 0. Trigger
// areas (the traders') are not ground: with `ignoreTriggers` on they are not counted, so a
// player cannot jump endlessly while standing at a trader.
//
// Depends on: physics trigger callbacks, ui Event.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Event.h"

namespace KovaniWorld {

class GroundChecker : public Component {
public:
    /// Editor aid kept for the scene description: draw the trigger's outline (no effect here).
    bool debugDraw = true;
    /// Whether other trigger areas are ignored (scene setting; on in the mining scene).
    bool ignoreTriggers = true;
    /// Raised when a collider enters the area and on every physics step while one stays.
    Event<> onTriggerGround;

    /// Whether something touches the area now.
    bool IsGrounded() const { return _contactCount > 0; }

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    bool Counts(const Collider2D& other) const;

    int _contactCount = 0;
};

}  // namespace KovaniWorld
