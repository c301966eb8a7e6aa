// StashSlotUI: a stash slot (see StashSlotUI.h).
#include "menu/StashSlotUI.h"

#include "menu/InventoryStashView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "raid/BackpackSlotUI.h"
#include "shell/ShellUi.h"

namespace Brindor {

// Fills a stash slot from an item, routes its tap to the stash screen and registers the template
// for such slots. Setup can run again on the same slot: it replaces the item and index, redraws,
// drops the highlight and rebinds the button. The tap handler reads slotIndex when it fires, so it
// reports the latest index.
void StashSlotUI::Setup(std::shared_ptr<InventoryItem> item, int index) {
    currentItem = std::move(item);
    slotIndex = index;
    DrawSlotContent(currentItem.get(), bg.get(), icon.get(), countText.get());
    SetHighlight(false);
    if (auto* button = GetComponent<Button>()) {
        // Without this, a refilled slot would report one tap several times.
        button->onClick.RemoveAllListeners();
        Ref<StashSlotUI> self = this;
        button->onClick.AddListener(*this, [self] {
            if (self && InventoryStashView::Instance)
                InventoryStashView::Instance->OnClickStashSlot(self->slotIndex, self.get());
        });
    }
}

void StashSlotUI::SetHighlight(bool active) {
    if (outline) outline->SetActive(active);
}

bool StashSlotUI::isHighlighted() const {
    return outline && outline->activeSelf();
}

void StashSlotUI::RegisterTemplate() {
    using namespace ShellUi;
    UiTemplate::Register(TEMPLATE_PATH, [](GameObject& root) {
        const float size = BackpackSlotUI::SIZE;
        UI::RectOf(root)->SetSize({size, size});
        Picture(root, "UI/Slot/Empty");
        root.AddComponent<Button>();
        auto& slot = root.AddComponent<StashSlotUI>();
        slot.bg =
            &Picture(Box("bg", root.transform(), {{0.5f, 0.5f}, {0, 0}, {size - 6, size - 6}}), "");
        // Background, icon and frame ignore raycasts, leaving the tap to the root picture, where
        // the button sits.
        slot.bg->raycastTarget = false;
        slot.icon = &Picture(
            Box("icon", root.transform(), {{0.5f, 0.5f}, {0, 6}, {size - 40, size - 40}}), "");
        slot.icon->raycastTarget = false;
        slot.icon->preserveAspect = true;
        // The count is drawn over the highlight frame, so a selected stack still shows it.
        GameObject& outline = Fill("outline", root.transform());
        Picture(outline, "UI/Slot/Highlight").raycastTarget = false;
        slot.outline = &outline;
        GameObject& count = Box("countText", root.transform(), {{1, 0}, {-52, 28}, {80, 36}});
        slot.countText = &Label(count, "", 28, Color::white(), TextAnchor::LowerRight);
        DarkOutline(count);
        // Starts the template as an empty slot with its frame hidden; -1 marks it as having no
        // place in the list yet.
        slot.Setup(nullptr, -1);
    });
}

}  // namespace Brindor
