// ItemPickup: a backpack item lying on the stage (what the backpack panel's discard leaves).
//
// Init arms it with an item and its count and keeps its trigger off for 7 s, so the player
// who dropped it does not take it straight back. After that the first touch by an object
// tagged "Player" puts the item into the backpack (saved) and gives the pickup back to the
// pool; a full backpack leaves it lying. It is collected once, however many of the player's
// colliders touch it in the same step. A pickup still lying there when the scene goes away
// (the player went home, or quit) puts its stack back into the backpack (saved), so nothing
// dropped is lost by leaving; while it lies there it is listed in the save (GroundStacks), so
// not even a crash loses it.
//
// Depends on: GoodsData, BackpackManager, physics Collider2D, render SpriteRenderer, tween,
// shell PoolManager.
#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"
#include "upgrade/GoodsData.h"

class Collider2D;
class SpriteRenderer;

namespace WeaponUpgrade {

class ItemPickup : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefab/DropItem/ItemPickupWeaponUpgrade";
    static constexpr float ARM_SECONDS = 7.0f;

    Ref<SpriteRenderer> icon;
    Ref<Collider2D> collider;  // its own trigger, taken at every Init
    std::optional<InventoryItem> item;

    /// Holds `newItem` and makes the pickup collectable after ARM_SECONDS.
    void Init(const InventoryItem& newItem);
    /// Whether it holds an item of a count above 0.
    bool IsAvailable() const { return item && item->count > 0; }
    /// Enables the trigger.
    void ShowCollider();

protected:
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnDestroy() override;

private:
    TweenRef _arming;
};

}  // namespace WeaponUpgrade
