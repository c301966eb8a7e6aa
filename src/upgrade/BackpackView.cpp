// BackpackView: the backpack panel (see BackpackView.h).
#include "upgrade/BackpackView.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/PoolManager.h"
#include "upgrade/BackpackItemOptionUI.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/BackpackSlotUI.h"

namespace WeaponUpgrade {

// Prepares the panel once: wires the close button, parks the panel at its hidden position and
// takes one pooled slot per unit of backpack capacity. The slot list gets its length here, and
// RefreshUI later fills these slots without adding more.
void BackpackView::Init() {
    backpackItemOptionUI = FindFirst<BackpackItemOptionUI>(true);
    if (Button* close = closeBtn.get()) close->onClick.AddListener(*this, [this] { Hide(); });
    if (RectTransform* rect = viewRect.get()) {
        const float x = rect->anchoredPosition().x;
        // A designed x of 300 gives a shown position of (300, 0) and a hidden one of (-300, 0).
        // Only x is taken from the scene, and y becomes 0.
        _showPos = {x, 0};
        _hidePos = {-x, 0};
        rect->SetAnchoredPosition(_hidePos);
    }
    const int capacity = BackpackManager::Instance().capacity;
    // Emptied before the prefab check, so without a prefab RefreshUI and ClearHighlights simply
    // have no slots to visit.
    backpackSlots.clear();
    if (!backpackSlotPrefab) return;
    for (int i = 0; i < capacity; ++i) {
        GameObject& slot = PoolManager::Instance().Get(*backpackSlotPrefab);
        slot.name = "BackpackSlot" + std::to_string(i);  // scripts and tests address slots so
        slot.transform().SetParent(backpackRoot.get(), /*keepWorldPlacement=*/false);
        backpackSlots.emplace_back(slot.GetComponent<BackpackSlotUI>());
    }
}

void BackpackView::RefreshUI() {
    const std::vector<InventoryItem>& entries = BackpackManager::Instance().backpack;
    for (size_t i = 0; i < backpackSlots.size(); ++i) {
        BackpackSlotUI* slot = backpackSlots[i].get();
        if (!slot) continue;
        // Every slot is set up again, used or not: with 3 entries and 10 slots, slots 3 to 9 get
        // null, so an item that has gone does not linger.
        slot->SetupByGameBackpack(i < entries.size() ? &entries[i] : nullptr,
                                  static_cast<int32_t>(i));
    }
}

void BackpackView::ClearHighlights() {
    for (const Ref<BackpackSlotUI>& slot : backpackSlots) {
        if (slot) slot->SetHighlight(false);
    }
}

bool BackpackView::isOpen() const {
    // During the slide out the object is still active, so _closing is what makes the panel count
    // as closed and lets a toggle reopen it.
    return gameObject().activeSelf() && !_closing;
}

void BackpackView::Show() {
    EnsureFocus();  // its own slide instead of the pop-in, and the same keys and pad
    RefreshUI();
    _closing = false;
    gameObject().SetActive(true);
    Slide(_showPos.x, Ease::OutCubic, false);
    HostBridge::Instance().NotifyState(HOST_STATE_SHOWN);
}

void BackpackView::Hide() {
    _closing = true;
    Slide(_hidePos.x, Ease::InCubic, true);
}

void BackpackView::Slide(float x, Ease ease, bool deactivateAtEnd) {
    // An earlier slide must end first: two would both write x, and a leftover Hide would finish by
    // deactivating a panel that Show has just reopened.
    if (_slide) _slide->Kill();
    _slide.reset();
    RectTransform* rect = viewRect.get();
    if (!rect) {
        // With no rect there is nothing to animate, so a Hide takes effect at once.
        if (deactivateAtEnd) gameObject().SetActive(false);
        return;
    }
    Tween& tween = Tweens::Float(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float value) {
            rect->SetAnchoredPosition({value, rect->anchoredPosition().y});
        },
        x, SLIDE_SECONDS);
    tween.SetEase(ease).SetUpdate(UpdateMode::Unscaled);
    // The callback holds a Ref and checks it, because the panel may be destroyed before the slide
    // ends.
    tween.OnComplete([self = Ref<BackpackView>(this), deactivateAtEnd] {
        if (!self) return;
        self->_slide.reset();
        if (deactivateAtEnd) self->gameObject().SetActive(false);
    });
    _slide = &tween;
}

}  // namespace WeaponUpgrade
