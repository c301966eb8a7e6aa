// LootBoxPanel: the panel a loot box opens — one item button per item still in the box and
// the take-all button — plus the item button itself.
//
// The panel is a pooled UI object under the raid's interface canvas; the box fills it and
// binds its buttons (LootBox.h), so the panel knows nothing of boxes or the backpack.
//
// Templates (RegisterTemplates):
//   "Prefab/UI/LootBoxPanel"   LootBoxPanel (Image Brindor/Loot/Panel, LootBoxPanel)
//                                Title (Text "搜索到的物品"), btnParent (a row of buttons),
//                                pickAllBtn (Button "全部拾取 [F]")
//   "Prefab/UI/LootItemButton" LootItemButton (Image: quality background, Button,
//                                LootItemButton) with its first child icon (Image)
//
// Depends on: ui (Image, Button, layout), shell ShellUi, GoodsData.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "raid/GoodsData.h"

class Button;
class Image;
class RectTransform;

namespace Brindor {

/// One item of an open box: a button showing the item's quality background and icon.
class LootItemButton : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefab/UI/LootItemButton";
    static constexpr float SIZE = 128;  // canvas units, square

    Ref<Image> bg;                    // the button's own image: the quality background
    Ref<Image> icon;                  // its first child: the item's picture
    std::shared_ptr<GoodsData> item;  // the table's own row this button takes

    /// Shows `row` (its quality background and icon).
    void Show(std::shared_ptr<GoodsData> row);
};

class LootBoxPanel : public Component {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefab/UI/LootBoxPanel";
    /// Where the panel sits on the raid's canvas: right of the player, who stays at the
    /// centre of the screen, so it never covers the box or the player.
    static constexpr Vector2 POSITION{420, 140};
    static constexpr Vector2 SIZE{660, 380};

    Ref<Button> pickAllBtn;
    Ref<RectTransform> btnParent;

    /// Registers the panel and item button templates.
    static void RegisterTemplates();
};

}  // namespace Brindor
