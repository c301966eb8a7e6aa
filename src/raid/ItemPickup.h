// ItemPickup: a stack lying on the floor (a boss's drop, an item discarded from the
// backpack) that the player picks up whole with the search button.
//
// The template "Prefab/DropItem/ItemPickup" is a root with a trigger circle on
// INTERACTABLE_LAYER and the sprite "icon" showing the row's picture. Picking up adds the
// whole stack to the backpack without saving; when the backpack refuses (it shows "背包已满!")
// the pickup stays and stays the player's target. A pickup set up with nothing is not
// available and shows nothing.
//
// Depends on: IInteractable, BackpackManager, PlayerController (via GameManager), shell
// PoolManager, render SpriteRenderer.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "raid/GoodsData.h"
#include "raid/IInteractable.h"

class SpriteRenderer;

namespace Brindor {

class ItemPickup : public Component, public IInteractable {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefab/DropItem/ItemPickup";

    Ref<SpriteRenderer> icon;
    std::shared_ptr<InventoryItem> item;

    /// Holds `newItem` (or nothing) and shows its row's picture.
    void Init(std::shared_ptr<InventoryItem> newItem);
    /// Puts the whole stack into the backpack; on success tells the player and goes back to
    /// the pool.
    void Interact() override;
    /// A stack of at least one piece is held.
    bool IsAvailable() const override;
};

}  // namespace Brindor
