// BackpackSlotUI: the one slot of every stack list — the backpack and the stash on the
// menu's stash screen, the raid's backpack views. It shows a stack (its quality background,
// icon and count) or nothing, with a highlight frame.
//
// Every set-up variant draws the same way and differs only in what a tap does: the caller
// hands its tap handler in, so this file knows nothing of the screens that use it. A new
// variant is a public Setup... that calls Present with its own handler. The slot derives
// from View for the shared click sound.
//
// The slot template (RegisterTemplate; "Prefab/UI/BackpackSlot" unless another path names
// it, so each list's slots carry the list's own name) is a 150x150 box:
//   BackpackSlot (Image UI/Slot/Empty, Button, BackpackSlotUI)
//     bg (Image), icon (Image), countText (Text, lower right), outline (UI/Slot/Highlight)
//
// Depends on: shell View, ui (Image, Text, Button), GoodsData.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "raid/GoodsData.h"
#include "shell/View.h"

class Image;
class Text;
class Button;

namespace Brindor {

/// Shows a stack in a slot's quality background, icon and count; an empty slot (null item)
/// shows none of them. Every slot of the backpack and the stash draws through this.
void DrawSlotContent(const InventoryItem* item, Image* bg, Image* icon, Text* countText);

class BackpackSlotUI : public View {
public:
    /// What a tap on the slot does: gets the slot's index and the slot.
    using ClickHandler = std::function<void(int index, BackpackSlotUI& slot)>;

    static constexpr const char* TEMPLATE_PATH = "Prefab/UI/BackpackSlot";
    static constexpr float SIZE = 150;  // canvas units, square

    Ref<Image> bg;
    Ref<Image> icon;
    Ref<Text> countText;
    Ref<GameObject> outline;  // the highlight frame
    std::shared_ptr<InventoryItem> currentItem;
    int slotIndex = -1;

    /// The stash screen's variant: shows `item` (or nothing) at `index`; a tap calls
    /// `onClick` (the screen's OnClickSlot for the slot's side).
    void Setup(std::shared_ptr<InventoryItem> item, int index, ClickHandler onClick);
    /// The raid's backpack bar's variant (a tap equips or unequips); logs "无数据" for an
    /// empty slot.
    void SetupByGame(std::shared_ptr<InventoryItem> item, int index, ClickHandler onClick);
    /// The raid's backpack view's variant (a tap opens the options); logs "无数据" for an
    /// empty slot and "武器：True" or "武器：False" for a stack.
    void SetupByGameBackpack(std::shared_ptr<InventoryItem> item, int index, ClickHandler onClick);
    /// Shows nothing and switches the highlight off (the tap handler stays).
    void Clear();
    /// Shows or hides the highlight frame.
    void SetHighlight(bool active);
    /// The stack shown, or null.
    const std::shared_ptr<InventoryItem>& GetItem() const { return currentItem; }
    /// Whether the highlight frame is shown.
    bool isHighlighted() const;

    /// Registers the slot template at `path`; its copies are named after the path's last part.
    /// `extra` adds a list's own decorations to each copy (after the slot's own children).
    static void RegisterTemplate(const char* path = TEMPLATE_PATH,
                                 std::function<void(GameObject&)> extra = {});

protected:
    /// Draws `item` (or nothing) at `index`, highlight off, and rebinds the tap to `onClick`.
    void Present(std::shared_ptr<InventoryItem> item, int index, ClickHandler onClick);

private:
    void Draw();
};

}  // namespace Brindor
