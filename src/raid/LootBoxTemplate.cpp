// LootBoxTemplate: the loot box as it stands in a map (see LootBox.h for what it does).
//
// "Prefab/LootBox/LootBox" is a 1.2 x 1.2 world-unit crate:
//   LootBox (LootBox, BoxCollider2D: the trigger the player's interaction area meets, on
//            INTERACTABLE_LAYER; switched off once the box is empty)
//     Body (BoxCollider2D on the walls' layer: characters walk round the crate)
//     icon (SpriteRenderer, one of the looks "Brindor/Loot/Box1".."Box4")
//     rangeTip (SpriteRenderer "Brindor/Loot/RangeTip", under the crate; starts hidden)
//     TipCanvas (world-space canvas above the crate)
//       lootEmptyTipText (Text "已搜空", starts hidden)
// The panel and item button templates come from LootBoxPanel.h; whoever places a box gives
// it the raid's interface canvas (uiCanvas) before its first frame.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/LootBox.h"
#include "raid/LootBoxPanel.h"
#include "raid/RaidLayers.h"
#include "shell/ShellUi.h"

namespace Brindor {
namespace {

constexpr int BOX_LOOKS = 4;
constexpr float BOX_SIZE = 1.2f;           // world units
constexpr float TIP_CANVAS_SCALE = 0.01f;  // world units per canvas unit
constexpr int BOX_SORTING_ORDER = 5;       // above the floor, below the characters

SpriteRenderer& WorldSprite(GameObject& object, const std::string& path, int order) {
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = Resources::Load<Sprite>(path);
    sprite.sortingOrder = order;
    return sprite;
}

void BuildTip(GameObject& root, LootBox& box) {
    GameObject& canvasObject = UI::Create("TipCanvas", &root.transform());
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    UI::RectOf(canvasObject)->SetSize({240, 80});
    canvasObject.transform().SetLocalPosition({0, BOX_SIZE * 0.85f, 0});
    canvasObject.transform().SetLocalScale({TIP_CANVAS_SCALE, TIP_CANVAS_SCALE, 1});
    GameObject& tip = ShellUi::Fill("lootEmptyTipText", canvasObject.transform());
    Text& text = ShellUi::Label(tip, "已搜空", 40, Color::white());
    text.bold = true;
    text.raycastTarget = false;
    ShellUi::DarkOutline(tip);
    tip.SetActive(false);
    box.lootEmptyTipText = &text;
}

void BuildBox(GameObject& root) {
    auto& box = root.AddComponent<LootBox>();
    root.layer = INTERACTABLE_LAYER;
    auto& trigger = root.AddComponent<BoxCollider2D>();
    trigger.size = {BOX_SIZE, BOX_SIZE};
    trigger.isTrigger = true;
    GameObject& body = GameObject::Create("Body", &root.transform());
    body.AddComponent<BoxCollider2D>().size = {BOX_SIZE * 0.9f, BOX_SIZE * 0.8f};

    GameObject& range = GameObject::Create("rangeTip", &root.transform());
    WorldSprite(range, "Brindor/Loot/RangeTip", BOX_SORTING_ORDER - 1);
    range.SetActive(false);
    box.rangeTip = &range;

    GameObject& look = GameObject::Create("icon", &root.transform());
    box.icon = &WorldSprite(look, "Brindor/Loot/Box1", BOX_SORTING_ORDER);
    for (int i = 1; i <= BOX_LOOKS; ++i) {
        if (auto sprite = Resources::Load<Sprite>("Brindor/Loot/Box" + std::to_string(i)))
            box.icons.push_back(sprite);
    }
    BuildTip(root, box);
    box.lootBoxPanelPrefab = Templates::Find(LootBoxPanel::TEMPLATE_PATH);
    box.lootItemButtonPrefab = Templates::Find(LootItemButton::TEMPLATE_PATH);
}

}  // namespace

void LootBox::RegisterTemplates() {
    LootBoxPanel::RegisterTemplates();
    Templates::Register(TEMPLATE_PATH, BuildBox);
}

}  // namespace Brindor
