// BackpackUI: the HUD's quick bar — one pooled slot per unit of backpack capacity, showing
// the backpack's entries in list order; every refresh clears all highlights.
//
// Depends on: BackpackSlotUI, BackpackManager, BackpackView, shell PoolManager.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

class Button;
struct Template;

namespace WeaponUpgrade {

class BackpackSlotUI;

class BackpackUI : public Component {
public:
    Ref<Transform> itemParent;
    std::shared_ptr<Template> itemSlotPrefab;
    Ref<Button> showBackpackBtn;
    std::vector<Ref<BackpackSlotUI>> itemSlots;

    /// Re-shows every slot from the backpack.
    void UpdateBackpackUI();
    void ClearHighlights();
    int32_t capacity() const { return _capacity; }

protected:
    void Awake() override;
    void Start() override;

private:
    int32_t _capacity = 0;
};

}  // namespace WeaponUpgrade
