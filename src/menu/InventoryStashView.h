// InventoryStashView: the screen that moves whole stacks between the backpack (left) and the
// stash (right), each shown slot by slot in a scrolling grid.
//
// A tap on a filled slot selects it (highlighted, with the click); a second tap on it drops
// the selection; a tap on any slot of the other side then moves the selected stack across —
// the target slot only says "that side": the receiving inventory stacks or appends by its
// own rules. A full stash refuses quietly (its log line) and the backpack keeps the stack;
// a full backpack shows its "背包已满!" and the stash keeps it. At most one side holds a
// selection; every redraw clears it. Each opening redraws both lists and, a frame later,
// scrolls both to the top.
//
// Depends on: shell (View, PoolManager, AudioManager), raid (BackpackManager, StashManager,
// BackpackSlotUI), StashSlotUI.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "shell/View.h"

class Button;
class RectTransform;
class ScrollRect;
struct Template;

namespace Brindor {

class BackpackSlotUI;
class StashSlotUI;

class InventoryStashView : public View {
public:
    /// The screen the slots send their taps to.
    static inline Ref<InventoryStashView> Instance;

    Ref<RectTransform> backpackRoot, stashRoot;
    Ref<ScrollRect> backpackScrollRect, stashScrollRect;
    std::shared_ptr<Template> backpackSlotTemplate, stashSlotTemplate;
    Ref<Button> closeBtn;
    std::vector<Ref<BackpackSlotUI>> backpackSlots;
    std::vector<Ref<StashSlotUI>> stashSlots;
    std::optional<int> selectedBackpackIndex, selectedStashIndex;
    Ref<BackpackSlotUI> selectedBackpackSlotUI;
    Ref<StashSlotUI> selectedStashSlotUI;

    /// Makes one slot per backpack place and per stash place (once, by the hub).
    void Init() override;
    /// Redraws both lists from the backpack and the stash; clears the selection.
    void RefreshUI();
    /// A tap on backpack slot `index`.
    void OnClickInventorySlot(int index, BackpackSlotUI* slotUI);
    /// A tap on stash slot `index`.
    void OnClickStashSlot(int index, StashSlotUI* slotUI);
    /// Hide, then the back click.
    void OnCloseBtnClick();

protected:
    void Awake() override { SetUp(); }
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetUp();
    void ClearHighlightsAndSelections();
    void MoveBackpackToStash(int backpackIndex);
    void MoveStashToBackpack(int stashIndex);
    Routine ScrollBothToTop();

    bool _setUp = false;
};

}  // namespace Brindor
