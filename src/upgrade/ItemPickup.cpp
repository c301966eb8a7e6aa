// ItemPickup: arming and collecting a dropped item (see ItemPickup.h).
#include "upgrade/ItemPickup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "shell/PoolManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/GroundStacks.h"

namespace WeaponUpgrade {

void ItemPickup::Init(const InventoryItem& newItem) {
    collider = gameObject().GetComponent<Collider2D>();
    if (Collider2D* area = collider.get()) area->SetEnabled(false);
    item = newItem;
    Log::Debug("数量：" + std::to_string(newItem.count));
    if (SpriteRenderer* renderer = icon.get()) {
        renderer->sprite =
            newItem.IsWeapon() ? newItem.weaponData->LoadIcon() : newItem.goodsData->LoadIcon();
    }
    // A pickup reused from the pool forgets the arming of its earlier life.
    if (_arming) _arming->Kill();
    _arming = Tweens::DelayedCall(
        ARM_SECONDS,
        [self = Ref<ItemPickup>(this)] {
            if (self) self->ShowCollider();
        },
        false, &gameObject());
}

void ItemPickup::ShowCollider() {
    if (Collider2D* area = collider.get()) area->SetEnabled(true);
}

void ItemPickup::OnDestroy() {
    if (!IsAvailable()) return;
    const InventoryItem left = *item;
    item.reset();
    BackpackManager* backpack = BackpackManager::Find();
    LiftFromGround(left);  // saved with the backpack that takes it back
    const bool added =
        backpack &&
        (left.IsWeapon() ? backpack->AddWeapon(*left.weaponData, left.count, /*autoSave=*/true)
                         : backpack->AddItem(*left.goodsData, left.count, /*autoSave=*/true));
    if (!added) LayOnGround(left);  // still listed: the next scene start tries again
    if (added) {
        Log::Info("WeaponUpgrade: " + left.Name() + " x" + std::to_string(left.count) +
                  " left on the ground went back into the backpack");
    } else {
        Log::Warning("WeaponUpgrade: " + left.Name() + " x" + std::to_string(left.count) +
                     " left on the ground could not go back into the backpack");
    }
}

void ItemPickup::OnTriggerEnter2D(Collider2D& other) {
    if (!IsAvailable() || other.gameObject().tag != "Player") return;
    BackpackManager& backpack = BackpackManager::Instance();
    const InventoryItem taken = *item;
    LiftFromGround(taken);  // saved with the backpack that takes it
    const bool added = taken.IsWeapon()
                           ? backpack.AddWeapon(*taken.weaponData, taken.count, /*autoSave=*/true)
                           : backpack.AddItem(*taken.goodsData, taken.count, /*autoSave=*/true);
    if (!added) {  // a full backpack leaves it lying
        LayOnGround(taken);
        return;
    }
    Log::Debug((taken.IsWeapon() ? "拾取武器: " : "拾取物品: ") + taken.Name());
    // Emptied first: a second collider of the player touching in the same step finds nothing.
    item.reset();
    if (Collider2D* area = collider.get()) area->SetEnabled(false);
    PoolManager::Instance().Push(gameObject());
}

}  // namespace WeaponUpgrade
