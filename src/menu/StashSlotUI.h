// StashSlotUI: one slot of the stash list — the stack's quality background, icon and count,
// or nothing, with a highlight frame; a tap goes to the stash screen.
//
// The slot template "Prefab/UI/StashSlot" (RegisterTemplate) has the same shape as the
// backpack slot: StashSlot (Image, Button, StashSlotUI) with bg, icon, countText, outline.
//
// Depends on: ui, raid GoodsData, the stash screen.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "raid/GoodsData.h"

class Image;
class Text;

namespace Brindor {

class StashSlotUI : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefab/UI/StashSlot";

    Ref<Image> icon, bg;
    Ref<Text> countText;
    Ref<GameObject> outline;
    std::shared_ptr<InventoryItem> currentItem;
    int slotIndex = -1;

    /// Shows `item` (or nothing) at `index`, highlight off; a tap calls the stash screen's
    /// OnClickStashSlot.
    void Setup(std::shared_ptr<InventoryItem> item, int index);
    /// Shows or hides the highlight frame.
    void SetHighlight(bool active);
    bool isHighlighted() const;
    const std::shared_ptr<InventoryItem>& GetItem() const { return currentItem; }

    /// Registers the slot template at TEMPLATE_PATH.
    static void RegisterTemplate();
};

}  // namespace Brindor
