// InventoryItemButton: one selling-screen entry — a goods' quality background, icon, name,
// unit price and the count the backpack holds, under a mask that greys it out while there
// is nothing to sell.
//
// The entry template "Prefab/UI/InventoryItemButton" (RegisterTemplate) is a button card:
//   InventoryItemButton (Image, Button, InventoryItemButton)
//     qualityBG, icon (Images), name, price (Texts), num (count badge), mask (Image)
//
// Depends on: ui, raid (GoodsData, BackpackManager).
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "raid/GoodsData.h"

class Image;
class Text;

namespace Brindor {

class InventoryItemButton : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefab/UI/InventoryItemButton";
    static constexpr float HEIGHT = 132;  // canvas units
    static constexpr float GREYED_ALPHA = 0.4f;

    std::shared_ptr<GoodsData> goodsData;
    Ref<Text> name, price, num;
    Ref<Image> qualityBG, icon;
    Ref<Image> mask;  // alpha 0 while the entry can be sold, 0.4 while it cannot

    /// Shows `data` with the count of the backpack's stack of its name ("0" without one).
    void Init(std::shared_ptr<GoodsData> data);

    /// Registers the entry template at TEMPLATE_PATH.
    static void RegisterTemplate();
};

/// The backpack's first goods stack of that name, or null.
std::shared_ptr<InventoryItem> BackpackStackOf(const std::string& goodsName);

}  // namespace Brindor
