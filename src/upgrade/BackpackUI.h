// BackpackUI: the HUD's quick bar — one pooled slot per unit of backpack capacity, showing
// the backpack's entries in list order. Every refresh clears the highlights but the equipped
// weapon's slot's, which stays marked whatever changed in the backpack. The bar scrolls
// sideways (drag, or the wheel a slot a notch); a cue at either end shows while entries lie
// beyond that end of the view.
//
// Depends on: BackpackSlotUI, BackpackManager, BackpackView, shell PoolManager.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

class Button;
class RectTransform;
struct Template;

namespace WeaponUpgrade {

class BackpackSlotUI;

class BackpackUI : public Component {
public:
    Ref<Transform> itemParent;
    std::shared_ptr<Template> itemSlotPrefab;
    Ref<Button> showBackpackBtn;
    std::vector<Ref<BackpackSlotUI>> itemSlots;
    Ref<RectTransform> viewport;   // the bar's visible window
    float slotPitch = 122;         // canvas units from one slot to the next
    Ref<GameObject> moreLeftCue;   // shown while entries lie left of the view
    Ref<GameObject> moreRightCue;  // shown while entries lie right of the view

    /// Re-shows every slot from the backpack.
    void UpdateBackpackUI();
    void ClearHighlights();
    /// Marks the slot that shows the entry of the weapon in hand (if one does).
    void HighlightEquipped();
    /// Taps the next (`step` 1) or previous (-1) weapon of the bar after the one in hand,
    /// round the bar; nothing when it shows no weapon other than the one in hand.
    void EquipNext(int step);
    int32_t capacity() const { return _capacity; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    int32_t _capacity = 0;
};

}  // namespace WeaponUpgrade
