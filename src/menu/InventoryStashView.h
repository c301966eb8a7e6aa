// InventoryStashView: the screen that moves whole stacks between the backpack (left) and the
// stash (right), each shown slot by slot in a scrolling grid.
//
// A tap on a filled slot selects it (highlighted, with the click); a second tap on it drops
// the selection; a tap on any slot of the other side then moves the selected stack across —
// the target slot only says "that side": the receiving inventory stacks or appends by its
// own rules. A full stash refuses with the toast "仓库已满" and the backpack keeps the
// stack; a full backpack shows its "背包已满!" and the stash keeps it. At most one side holds a
// selection; every redraw clears it. Each opening redraws both lists and, a frame later,
// scrolls both to the top. The hint line under the grids names the stack under the mouse
// pointer, or else the selected stack (an icon alone does not say what an item is called),
// and gives the hint when there is neither. Both sides use the one slot class; a tap tells the
// screen its side, so one handler serves both.
//
// Depends on: shell (View, PoolManager, AudioManager), raid (BackpackManager, StashManager,
// BackpackSlotUI).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/View.h"

class Button;
class RectTransform;
class ScrollRect;
class Text;
struct Template;

namespace Brindor {

class BackpackSlotUI;

class InventoryStashView : public View {
public:
    /// The stash list's slots: the backpack slot under the list's own name.
    static constexpr const char* STASH_SLOT_TEMPLATE_PATH = "Prefab/UI/StashSlot";

    enum class Side { Backpack, Stash };
    /// The selected stack: its side, its index there and its slot.
    struct Selection {
        Side side;
        int index;
        Ref<BackpackSlotUI> slot;
    };
    static constexpr const char* STASH_FULL_TOAST = "仓库已满";

    Ref<RectTransform> backpackRoot, stashRoot;
    Ref<ScrollRect> backpackScrollRect, stashScrollRect;
    std::shared_ptr<Template> backpackSlotTemplate, stashSlotTemplate;
    Ref<Button> closeBtn;
    Ref<Text> itemNameText;  // the hint line: names the stack under the mouse or selected
    static constexpr const char* HINT = "点选一格物品，再点另一侧任意一格，即可整组转移";
    std::vector<Ref<BackpackSlotUI>> backpackSlots;
    std::vector<Ref<BackpackSlotUI>> stashSlots;
    std::optional<Selection> selection;

    /// Makes one slot per backpack place and per stash place (once, by the hub).
    void Init() override;
    /// Redraws both lists from the backpack and the stash; clears the selection.
    void RefreshUI();
    /// A tap on slot `index` of `side`.
    void OnClickSlot(Side side, int index, BackpackSlotUI& slot);
    /// The selected index of `side`, or none.
    std::optional<int> SelectedIndex(Side side) const;
    /// Hide, then the back click.
    void OnCloseBtnClick();
    /// What the name line says now: the stack under the mouse ("校服 ×12"), else the selected
    /// one ("已选 校服 ×12"), else nothing.
    std::string ItemNameLine() const;

protected:
    void Awake() override { SetUp(); }
    void OnEnable() override;
    void Update() override;

private:
    void SetUp();
    void ClearHighlightsAndSelections();
    void ShowSide(Side side);
    void MoveAcross(const Selection& from);
    void MoveBackpackToStash(int backpackIndex);
    void MoveStashToBackpack(int stashIndex);
    Routine ScrollBothToTop();

    bool _setUp = false;
};

}  // namespace Brindor
