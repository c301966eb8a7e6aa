// BackpackView: the backpack panel — every entry in a slot, sliding in from the side.
//
// The panel slides horizontally between its designed position and the mirror image of it
// (0.5 s, out-cubic in, in-cubic out, real time), tells the host (state 7) when shown, and
// refreshes on every backpack change while it is open, so a slot never shows a stale entry.
//
// Depends on: View, BackpackSlotUI, BackpackItemOptionUI, BackpackManager, tween, host.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"
#include "shell/View.h"

class Button;
class RectTransform;
struct Template;

namespace WeaponUpgrade {

class BackpackItemOptionUI;
class BackpackSlotUI;

class BackpackView : public View {
public:
    static constexpr int HOST_STATE_SHOWN = 7;
    static constexpr float SLIDE_SECONDS = 0.5f;

    Ref<BackpackItemOptionUI> backpackItemOptionUI;
    Ref<Transform> backpackRoot;
    std::shared_ptr<Template> backpackSlotPrefab;
    Ref<Button> closeBtn;
    std::vector<Ref<BackpackSlotUI>> backpackSlots;
    Ref<RectTransform> viewRect;

    void Init() override;
    void Show() override;
    void Hide() override;
    void RefreshUI();
    void ClearHighlights();
    /// Whether the panel is open (shown or sliding in).
    bool isOpen() const;

private:
    void Slide(float x, Ease ease, bool deactivateAtEnd);

    Vector2 _showPos;
    Vector2 _hidePos;
    TweenRef _slide;
    bool _closing = false;  // a Hide is under way
};

}  // namespace WeaponUpgrade
