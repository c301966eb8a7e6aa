// BackpackItemOptionUI: the options of one backpack stack, opened from the backpack view —
// its picture, name and value, and the buttons equip (weapons only), discard and close.
//
// Equipping puts the weapon in the player's hand and marks its slot in the HUD's bar; the
// stack stays in the backpack. Discarding takes the whole stack out of the backpack (not
// saved: the raid's end saves) and drops it as one pickup at the player's feet, whatever
// its row's canDiscard says; a discarded weapon that was in hand gives the player the
// starting weapon back. Both close the panel.
//
// Depends on: shell View, BackpackManager, BackpackUI (equip helpers), ItemPickup,
// GameManager (the player), PlayerController, UIManager (HUD and backpack view), PoolManager.
#pragma once

#include <memory>

#include "raid/GoodsData.h"
#include "shell/View.h"

class Button;
class Image;
class Text;
struct Template;

namespace Brindor {

class BackpackItemOptionUI : public View {
public:
    Ref<Image> icon;
    Ref<Image> bg;
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<Button> equipBtn;
    Ref<Button> discardBtn;
    Ref<Button> closeBtn;
    std::shared_ptr<Template> dropObj;  // the pickup template
    std::shared_ptr<InventoryItem> currentItem;

    /// Shows `item`'s options; nothing happens for none.
    void Show(std::shared_ptr<InventoryItem> item);
    /// Hides the panel and forgets the item.
    void Hide() override;
    /// Equips the weapon shown (goods: nothing), then hides.
    void OnEquipBtnClick();
    /// Drops the whole stack shown at the player's feet, then hides.
    void OnDiscardBtnClick();

protected:
    void Awake() override;

private:
    void DropAtPlayer(const std::shared_ptr<InventoryItem>& item);
    void RefreshViews();
};

/// "价值【1500】": the value line of the options panel.
std::string PriceLine(int32_t price);

}  // namespace Brindor
