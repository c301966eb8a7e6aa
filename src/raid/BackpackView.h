// BackpackView: the whole backpack, sliding in from the left edge over the raid — one slot
// per backpack place in a scrolling grid; a tap on a stack opens its options (equip,
// discard) beside the view.
//
// Show slides the view in (0.5 s, ease-out cubic, real time) and tells the host (state 7)
// every time, also when it is already open; Hide slides it out (ease-in cubic) and switches
// it off at the end. While it is open the HUD's search button is hidden; Hide shows it again
// when the player still has a target. The view starts hidden at hidePos, which mirrors the
// shown position about the left edge, so the view sits wholly off screen.
//
// Depends on: shell View, BackpackSlotUI, BackpackItemOptionUI, BackpackManager, UIManager
// (the HUD), GameManager (the player), tween, host bridge.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "shell/View.h"

class Button;
class RectTransform;
struct Template;

namespace Brindor {

class BackpackItemOptionUI;
class BackpackSlotUI;

class BackpackView : public View {
public:
    static constexpr const char* SLOT_TEMPLATE_PATH = "Prefab/UI/BackpackViewSlot";
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr int HOST_STATE_OPENED = 7;

    Ref<BackpackItemOptionUI> backpackItemOptionUI;
    Ref<RectTransform> backpackRoot;  // container of the slots
    std::shared_ptr<Template> backpackSlotPrefab;
    Ref<Button> closeBtn;
    std::vector<Ref<BackpackSlotUI>> backpackSlots;
    Ref<RectTransform> viewRect;  // the sliding panel
    Vector2 showPos;              // anchored positions, canvas units
    Vector2 hidePos;

    /// Finds the options panel, binds the close button, parks the view at hidePos and
    /// makes one slot per backpack place.
    void Init() override;
    /// Slides in (see the banner).
    void Show() override;
    /// Slides out, then switches off.
    void Hide() override;
    /// Sets every slot up from the backpack's entries.
    void RefreshUI();
    /// After a change of the backpack while the view is open: every slot shows the stack now
    /// at its place, and the options follow their stack to its new form (or close when it is
    /// gone), so nothing acts on a stack the backpack no longer holds.
    void FollowBackpack();
    /// Every slot's highlight off.
    void ClearHighlights();
    /// A tap on a slot: its stack's options.
    void OnSlotClick(int index, BackpackSlotUI& slot);
    /// Whether the view is open (from Show until the end of Hide's slide).
    bool isOpen() const;
    /// Whether Hide's slide is running.
    bool isClosing() const { return _closing; }

private:
    void Slide(Vector2 to, Ease ease, bool switchOffAtEnd);
    void StopSlide();
    void ShowSearchButton(bool shown);

    bool _closing = false;
};

}  // namespace Brindor
