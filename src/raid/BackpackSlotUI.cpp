// BackpackSlotUI: a stack's slot (see BackpackSlotUI.h).
#include "raid/BackpackSlotUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "shell/ShellUi.h"

namespace Brindor {

using namespace ShellUi;

// Logs nothing, unlike the two raid variants. A null item is accepted and draws the empty slot,
// whose tap still reaches onClick.
void BackpackSlotUI::Setup(std::shared_ptr<InventoryItem> item, int index, ClickHandler onClick) {
    Present(std::move(item), index, std::move(onClick));
}

void BackpackSlotUI::SetupByGame(std::shared_ptr<InventoryItem> item, int index,
                                 ClickHandler onClick) {
    if (!item) Log::Debug("无数据");
    Present(std::move(item), index, std::move(onClick));
}

void BackpackSlotUI::SetupByGameBackpack(std::shared_ptr<InventoryItem> item, int index,
                                         ClickHandler onClick) {
    // The log has to read item here, because the std::move into Present further down leaves the
    // parameter empty.
    if (item)
        Log::Debug(std::string("武器：") + (item->IsWeapon() ? "True" : "False"));
    else
        Log::Debug("无数据");
    Present(std::move(item), index, std::move(onClick));
}

// The stack is stored before Draw, which reads currentItem. Each set-up also switches the
// highlight off, so a caller that wants a slot lit must light it again afterwards, as
// BackpackUI::UpdateBackpackUI does.
void BackpackSlotUI::Present(std::shared_ptr<InventoryItem> item, int index, ClickHandler onClick) {
    currentItem = std::move(item);
    slotIndex = index;
    Draw();
    SetHighlight(false);
    if (Button* button = GetComponent<Button>()) {
        // Slots are set up again after each backpack change; without this, every redraw would add
        // a listener and one tap would run several handlers.
        button->onClick.RemoveAllListeners();
        Ref<BackpackSlotUI> self = this;
        button->onClick.AddListener(*this, [self, onClick] {
            if (self && onClick) onClick(self->slotIndex, *self);
        });
    }
}

// Each of the three parts may be null and is then skipped, so a slot lacking one still draws the
// others.
void DrawSlotContent(const InventoryItem* item, Image* bg, Image* icon, Text* countText) {
    const bool filled = item != nullptr;
    if (bg) {
        bg->sprite = filled ? item->BackgroundSprite() : nullptr;
        bg->SetEnabled(filled);  // an image without a picture would draw a flat box
    }
    if (icon) {
        icon->sprite = filled ? item->IconSprite() : nullptr;
        icon->gameObject().SetActive(filled);
    }
    if (countText) {
        countText->text = filled ? std::to_string(item->count) : "";
        countText->gameObject().SetActive(filled);
    }
}

void BackpackSlotUI::Draw() {
    DrawSlotContent(currentItem.get(), bg.get(), icon.get(), countText.get());
}

// slotIndex and the listener stay as they were, so a tap on a cleared slot still calls the
// handler, which must cope with a null GetItem().
void BackpackSlotUI::Clear() {
    currentItem.reset();
    Draw();
    SetHighlight(false);
}

void BackpackSlotUI::SetHighlight(bool active) {
    if (outline) outline->SetActive(active);
}

bool BackpackSlotUI::isHighlighted() const {
    return outline && outline->activeSelf();
}

void BackpackSlotUI::RegisterTemplate(const char* path, std::function<void(GameObject&)> extra) {
    // extra is captured by value because the builder can run long after this call has returned.
    UiTemplate::Register(path, [extra](GameObject& root) {
        UI::RectOf(root)->SetSize({SIZE, SIZE});
        Picture(root, "UI/Slot/Empty");
        root.AddComponent<Button>();
        auto& slot = root.AddComponent<BackpackSlotUI>();
        // With SIZE 150 the background is 144 square, which leaves a 3 unit rim of the empty-slot
        // picture, and the icon is 110 square.
        GameObject& bg = Box("bg", root.transform(), {{0.5f, 0.5f}, {0, 0}, {SIZE - 6, SIZE - 6}});
        slot.bg = &Picture(bg, "");
        // The child pictures take no taps, so the root's picture with the Button receives them.
        slot.bg->raycastTarget = false;
        GameObject& icon =
            Box("icon", root.transform(), {{0.5f, 0.5f}, {0, 6}, {SIZE - 40, SIZE - 40}});
        slot.icon = &Picture(icon, "");
        slot.icon->raycastTarget = false;
        slot.icon->preserveAspect = true;
        // The count is drawn over the highlight frame, so a selected stack still shows it.
        GameObject& outline = Fill("outline", root.transform());
        Picture(outline, "UI/Slot/Highlight").raycastTarget = false;
        slot.outline = &outline;
        GameObject& count = Box("countText", root.transform(), {{1, 0}, {-52, 28}, {80, 36}});
        slot.countText = &Label(count, "", 28, Color::white(), TextAnchor::LowerRight);
        DarkOutline(count);
        if (extra) extra(root);
        // Comes last because Draw and SetHighlight skip references that are still unset; run
        // earlier, it would leave the highlight frame showing.
        slot.Clear();
    });
}

}  // namespace Brindor
