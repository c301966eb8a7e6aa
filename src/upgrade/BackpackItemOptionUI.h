// BackpackItemOptionUI: the item panel of the backpack panel — look at an entry, equip a
// weapon, or discard the whole stack as a pickup at the player's feet.
//
// Discard takes the stack out of the backpack first and lays the pickup down only when that
// removal succeeded, with the count the backpack held (a stale copy shown earlier can never
// duplicate a stack). Dropping a weapon asks first (确定丢弃 / 取消 on the panel); a material
// stack goes at once. Equipping rebuilds the hit shape from the weapon's sprite.
//
// Keys and the pad go on where the panel is: it opens with the focus on 装备 (丢弃 for a
// material), the question on 取消, and closing gives the focus back to the slot it was opened
// from.
//
// Depends on: GoodsData, BackpackManager, ItemPickup, PlayerController, BackpackUI,
// BackpackView, shell PoolManager, ui (Image, Text, Button, FocusGroup).
#pragma once

#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "upgrade/GoodsData.h"

class Button;
class FocusGroup;
class Image;
class Selectable;
class Text;
struct Template;

namespace WeaponUpgrade {

class BackpackItemOptionUI : public Component {
public:
    Ref<Image> icon;
    Ref<Text> nameText;
    Ref<Text> infoText;
    Ref<Button> equipBtn;
    Ref<Button> discardBtn;
    Ref<Button> closeBtn;
    Ref<GameObject> confirmDrop;  // the question before a weapon is dropped
    Ref<Text> confirmText;
    Ref<Button> confirmBtn;
    Ref<Button> cancelBtn;
    std::shared_ptr<Template> dropObj;

    /// Shows the panel for `item` (nothing happens without one).
    void Show(const InventoryItem* item);
    void Hide();
    void Equip();
    /// The discard button: asks first for a weapon, drops a material stack at once.
    void AskDiscard();
    /// Drops the whole stack at the player's feet.
    void Discard();
    bool asking() const;
    const InventoryItem* currentItem() const { return _currentItem ? &*_currentItem : nullptr; }

protected:
    void Awake() override;

private:
    void ShowQuestion(bool shown);
    /// The focus of the backpack panel's keys and pad, or null.
    FocusGroup* Focus() const;
    void FocusOn(Selectable* target) const;

    std::optional<InventoryItem> _currentItem;
    Ref<Selectable> _opener;  // what had the focus when the panel opened
};

}  // namespace WeaponUpgrade
