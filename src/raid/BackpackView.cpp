// BackpackView: the sliding backpack (see BackpackView.h).
#include "raid/BackpackView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/host/HostBridge.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "raid/BackpackItemOptionUI.h"
#include "raid/BackpackManager.h"
#include "raid/BackpackSlotUI.h"
#include "raid/GameManager.h"
#include "raid/HUDView.h"
#include "raid/IInteractable.h"
#include "raid/PlayerController.h"
#include "raid/UIManager.h"
#include "shell/PoolManager.h"

namespace Brindor {

// The slots are made once here, one per place of the capacity at that moment; RefreshUI later only
// changes what they show.
void BackpackView::Init() {
    backpackItemOptionUI = FindFirst<BackpackItemOptionUI>(true);
    if (closeBtn) {
        closeBtn->onClick.RemoveAllListeners();
        Ref<BackpackView> self = this;
        closeBtn->onClick.AddListener(*this, [self] {
            if (self) self->Hide();
        });
    }
    if (viewRect) {
        // The shown place is taken from where the panel was laid out, so it must be read before
        // the panel is parked below. A panel laid out at x 300 shows at 300 and hides at -300,
        // both with y 0.
        showPos = {viewRect->anchoredPosition().x, 0};
        hidePos = {-showPos.x, 0};
        viewRect->SetAnchoredPosition(hidePos);
    }
    // Without a container or slot template the view can still slide, but has no slots.
    if (!backpackRoot || !backpackSlotPrefab) return;
    const int32_t capacity = BackpackManager::Instance().capacity;
    backpackSlots.clear();
    for (int32_t i = 0; i < capacity; ++i) {
        GameObject& object = PoolManager::Instance().Get(*backpackSlotPrefab);
        object.transform().SetParent(backpackRoot.get(), false);
        if (BackpackSlotUI* slot = object.GetComponent<BackpackSlotUI>())
            backpackSlots.push_back(slot);
    }
}

void BackpackView::ShowSearchButton(bool shown) {
    if (HUDView* hud = UIManager::Hud()) hud->UpdateSearchBtnState(shown);
}

// The slots are refreshed on each opening because FollowBackpack ignores changes while the view is
// closed. StopSlide has to come before the new slide: a Hide still under way would otherwise
// switch the view off at its end.
void BackpackView::Show() {
    EnsureFocus();  // its own slide instead of the pop-in, and the same keys and pad
    ShowSearchButton(false);
    RefreshUI();
    StopSlide();
    _closing = false;
    gameObject().SetActive(true);
    Slide(showPos, Ease::OutCubic, false);
    HostBridge::Instance().NotifyState(HOST_STATE_OPENED);
}

// The search button returns at once if the player has a target now; a target met during the slide
// is handled when the slide completes.
void BackpackView::Hide() {
    PlayerController* player = GameManager::Player();
    if (player && player->activeTarget()) ShowSearchButton(true);
    StopSlide();
    _closing = true;
    if (backpackItemOptionUI && backpackItemOptionUI->gameObject().activeSelf())
        backpackItemOptionUI->Hide();
    Slide(hidePos, Ease::InCubic, true);
}

bool BackpackView::isOpen() const {
    return gameObject().activeSelf();
}

// Also drops the map entry, so the map does not keep a pointer to a killed sequence.
void BackpackView::StopSlide() {
    if (!viewRect) return;
    auto it = activeSequences.find(viewRect->gameObject().GetInstanceID());
    if (it == activeSequences.end()) return;
    if (it->second) it->second->Kill();
    activeSequences.erase(it);
}

// Only the x of the target is used; y stays as it is. The tween starts from the panel's current x,
// so reversing halfway does not jump, though it still takes the full SLIDE_SECONDS. Callers run
// StopSlide first, or two sequences would move the same panel.
void BackpackView::Slide(Vector2 to, Ease ease, bool switchOffAtEnd) {
    if (!viewRect) {
        // With no panel to move there is no completion to wait for, so hiding takes effect
        // immediately.
        if (switchOffAtEnd) gameObject().SetActive(false);
        return;
    }
    RectTransform& rect = *viewRect;
    const uint64_t key = rect.gameObject().GetInstanceID();
    Sequence& slide = Tweens::Sequence(&rect.gameObject());
    slide.Append(Tweens::Float(
                     &rect, [&rect] { return rect.anchoredPosition().x; },
                     [&rect](float x) {
                         rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
                     },
                     to.x, SLIDE_SECONDS)
                     .SetEase(ease));
    // Unscaled time keeps the slide running while the game's time scale is zero.
    slide.SetUpdate(UpdateMode::Unscaled).OnComplete([this, key, switchOffAtEnd] {
        activeSequences.erase(key);
        if (!switchOffAtEnd) return;
        _closing = false;
        gameObject().SetActive(false);
        // A target met while the view slid out was held back; it shows now.
        PlayerController* player = GameManager::Player();
        // The target is asked for again here, because the one seen when Hide began may have
        // changed during the slide.
        if (IInteractable* target = player ? player->activeTarget() : nullptr) {
            ShowSearchButton(true);
            target->SetRangeMarker(true);
        }
    });
    activeSequences[key] = &slide;
}

// Leaves every slot unlit, as each set-up clears the highlight; FollowBackpack lights the chosen
// one again afterwards.
void BackpackView::RefreshUI() {
    const ItemList& items = BackpackManager::Instance().backpack;
    Ref<BackpackView> self = this;
    auto onClick = [self](int index, BackpackSlotUI& slot) {
        if (self) self->OnSlotClick(index, slot);
    };
    for (size_t i = 0; i < backpackSlots.size(); ++i) {
        if (!backpackSlots[i]) continue;
        backpackSlots[i]->SetupByGameBackpack(i < items.size() ? items[i] : nullptr,
                                              static_cast<int>(i), onClick);
    }
}

void BackpackView::FollowBackpack() {
    // Still true while Hide's slide runs, so the slots stay current until the view is switched
    // off.
    if (!isOpen()) return;
    RefreshUI();
    if (!backpackItemOptionUI || !backpackItemOptionUI->currentItem) return;
    // Held as its own pointer, so the comparisons do not depend on what the options panel does
    // with currentItem.
    const std::shared_ptr<InventoryItem> shown = backpackItemOptionUI->currentItem;
    const ItemList& items = BackpackManager::Instance().backpack;
    // Stacks are replaced by every change; the one shown lives on under its name and kind.
    for (size_t i = 0; i < items.size() && i < backpackSlots.size(); ++i) {
        // If goods shown with count 3 gain 2, the list holds a new stack of 5: the pointer
        // differs, but name and kind match, so the options move to it. The kind is compared too,
        // so that goods and a weapon sharing a name are not confused.
        if (items[i] != shown &&
            (items[i]->Name() != shown->Name() || items[i]->IsWeapon() != shown->IsWeapon()))
            continue;
        backpackItemOptionUI->Show(items[i]);
        ClearHighlights();
        if (backpackSlots[i]) backpackSlots[i]->SetHighlight(true);
        return;
    }
    // Reached only when no entry matched, that is, when the stack was used up, discarded or moved
    // away.
    backpackItemOptionUI->Hide();
    ClearHighlights();
}

void BackpackView::ClearHighlights() {
    for (const Ref<BackpackSlotUI>& slot : backpackSlots)
        if (slot) slot->SetHighlight(false);
}

// A tap on an empty slot returns early and leaves the open options and the present highlight
// alone.
void BackpackView::OnSlotClick(int /*index*/, BackpackSlotUI& slot) {
    slot.OnButtonClick();
    if (!slot.GetItem()) {
        Log::Info("数据为空");
        return;
    }
    if (backpackItemOptionUI) backpackItemOptionUI->Show(slot.GetItem());
    // The earlier choice must go dark first, since SetHighlight affects only its own slot.
    ClearHighlights();
    slot.SetHighlight(true);
}

}  // namespace Brindor
