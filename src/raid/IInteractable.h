// IInteractable: what the player can act on with the HUD's search button.
//
// Implemented by ItemPickup and by loot boxes. The player's interaction area (a trigger on
// INTERACT_LAYER, RaidLayers.h) collects available interactables that enter it, looking for
// this interface on the collider's object and then on its parents, so an implementer's
// trigger collider sits on INTERACTABLE_LAYER on the implementer's object or a child of it.
// The nearest one becomes the player's active target; the HUD binds its search button to
// that target's Interact. An implementer that is used up tells the player through
// PlayerController::NotifyTargetConsumed (and stops answering IsAvailable with true).
// Implementers are scene components (the player keeps them by their component's lifetime
// and measures distances from its position).
#pragma once

namespace Brindor {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    /// Acts on the thing (opens a box, picks an item up).
    virtual void Interact() = 0;
    /// Whether it can still be acted on.
    virtual bool IsAvailable() const = 0;
    /// Shows or hides a marker that says "this is what the search button acts on" (a loot
    /// box's range tip); things without a marker ignore it.
    virtual void SetRangeMarker(bool /*shown*/) {}
};

}  // namespace Brindor
