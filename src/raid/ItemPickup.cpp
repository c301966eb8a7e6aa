// ItemPickup: holding and handing over a stack (see ItemPickup.h).
#include "raid/ItemPickup.h"

#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "raid/BackpackManager.h"
#include "raid/GameManager.h"
#include "raid/PlayerController.h"
#include "shell/PoolManager.h"

namespace Brindor {

// Given nothing, the old picture is cleared as well, since a pooled object may still carry the one
// from its last use.
void ItemPickup::Init(std::shared_ptr<InventoryItem> newItem) {
    item = std::move(newItem);
    if (!item) {
        Log::Warning("拾取物没有物品");
        if (icon) icon->sprite.reset();
        return;
    }
    Log::Debug("数量：" + std::to_string(item->count));
    if (icon) icon->sprite = item->IconSprite();
}

bool ItemPickup::IsAvailable() const {
    return item && item->count > 0;
}

void ItemPickup::Interact() {
    if (!IsAvailable()) return;
    BackpackManager& backpack = BackpackManager::Instance();
    // The stack goes in whole or not at all, and the final `false` leaves the backpack unsaved.
    const bool taken = item->IsWeapon() ? backpack.AddWeapon(item->weaponData, item->count, false)
                                        : backpack.AddItem(item->goodsData, item->count, false);
    if (!taken) return;  // the backpack showed "背包已满!"; the pickup stays
    Log::Debug((item->IsWeapon() ? "拾取武器: " : "拾取物品: ") + item->Name());
    // Emptied before the player is told, so IsAvailable already answers false during that call.
    // The log line above still needs the item, and the return to the pool comes last.
    item.reset();
    if (PlayerController* player = GameManager::Player()) player->NotifyTargetConsumed(this);
    PoolManager::Instance().Push(gameObject());
}

}  // namespace Brindor
