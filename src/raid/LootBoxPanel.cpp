// LootBoxPanel: the loot panel and its item buttons (see LootBoxPanel.h).
#include "raid/LootBoxPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/ShellUi.h"

namespace Brindor {

using namespace ShellUi;

// Gives the loot panel and its item buttons their look and structure, leaving contents and click
// handling to the caller. The two builders run from registered templates and store the child
// objects in the components' fields, which Show and the panel's user then rely on. Show accepts a
// null row and clears both pictures, so a reused button keeps nothing of its former item.
void LootItemButton::Show(std::shared_ptr<GoodsData> row) {
    item = std::move(row);
    if (bg) bg->sprite = item ? item->QualityBGSprite() : nullptr;
    if (icon) icon->sprite = item ? item->IconSprite() : nullptr;
}

namespace {

void BuildItemButton(GameObject& root) {
    UI::RectOf(root)->SetSize({LootItemButton::SIZE, LootItemButton::SIZE});
    auto& button = root.AddComponent<LootItemButton>();
    button.bg = &Picture(root, "UI/Slot/Empty");
    root.AddComponent<Button>();
    // 128 less 28 leaves a 100-unit picture, with 14 units of the quality background visible on
    // each side.
    const float inner = LootItemButton::SIZE - 28;
    GameObject& icon = Box("icon", root.transform(), {{0.5f, 0.5f}, {0, 0}, {inner, inner}});
    button.icon = &Picture(icon, "");
    // Keeps the picture from catching the pointer, so the hit lands on the button's own background
    // image.
    button.icon->raycastTarget = false;
    button.icon->preserveAspect = true;
}

void BuildPanel(GameObject& root) {
    UI::RectOf(root)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, LootBoxPanel::POSITION,
                          LootBoxPanel::SIZE);
    Picture(root, "Brindor/Loot/Panel");
    auto& panel = root.AddComponent<LootBoxPanel>();
    GameObject& title = Box("Title", root.transform(), {{0.5f, 1}, {0, -46}, {600, 56}});
    Label(title, "搜索到的物品", 36, Color::white()).bold = true;
    DarkOutline(title);

    GameObject& row = Box("btnParent", root.transform(), {{0.5f, 0.5f}, {0, 6}, {600, 140}});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 20;
    layout.childAlignment = TextAnchor::MiddleCenter;
    // With size control and expansion off, each button keeps its 128 units. Three take 3 * 128 + 2
    // * 20 = 424 of the row's 600 units, and four take 572; a fifth would run past the row.
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    panel.btnParent = UI::RectOf(row);

    GameObject& pickAll = Box("pickAllBtn", root.transform(), {{0.5f, 0}, {0, 70}, {320, 92}});
    panel.pickAllBtn = &PushButton(pickAll, "UI/Button/Primary", "全部拾取 [F]", 34);
}

}  // namespace

void LootBoxPanel::RegisterTemplates() {
    UiTemplate::Register(TEMPLATE_PATH, BuildPanel);
    UiTemplate::Register(LootItemButton::TEMPLATE_PATH, BuildItemButton);
}

}  // namespace Brindor
