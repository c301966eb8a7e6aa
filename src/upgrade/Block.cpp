// Block: hits, the break, the drops and the refill (see Block.h).
#include "upgrade/Block.h"
#include "upgrade/BigNumber.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefsManager.h"
#include "shell/PoolManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/GoodsDataManager.h"
#include "upgrade/HitFx.h"

namespace WeaponUpgrade {

// Starts the block at full hit points with its bar hidden until the first hit. The drop text is
// written only here, so a table assigned later would not change it.
void Block::Start() {
    _currentHP = maxHP;
    if (Slider* bar = healthBar.get()) {
        bar->SetValue(1);
        bar->gameObject().SetActive(false);
    }
    ShowHP();
    if (Text* text = dropText.get()) text->text = dropTable ? dropTable->DropText() : "";
}

void Block::TakeDamage(float dmg) {
    // A hit never heals: a negative or broken damage (a bonus read back negative) counts as 0.
    if (!(dmg > 0)) dmg = 0;
    if (Slider* bar = healthBar.get()) bar->gameObject().SetActive(true);
    // Damage beyond the remaining hit points is lost: a hit of 25 on 10 leaves 0, breaks the block
    // once and takes nothing from the refilled one.
    _currentHP = std::max(_currentHP - dmg, 0.0f);
    ShowHP();
    // Shows the whole hit, not just the part that the remaining hit points absorbed.
    ShowDamageNumber(dmg);
    if (_currentHP <= 0) Break();
}

void Block::ShowHP() {
    // The bar takes a fraction, so 4 of 10 gives 0.4; the test avoids dividing by a maxHP of 0.
    if (Slider* bar = healthBar.get()) bar->SetValue(maxHP > 0 ? _currentHP / maxHP : 0);
    if (Text* text = hpText.get())
        text->text = "HP:\n" + BigNumberText(static_cast<double>(_currentHP));
}

void Block::ShowDamageNumber(float dmg) {
    if (!damagePopupPrefab) return;
    GameObject& popup = PoolManager::Instance().Get(*damagePopupPrefab);
    popup.transform().SetParent(parent.get(), /*keepWorldPlacement=*/false);
    // Set on every use, since a pooled popup may still stand where its last use left it.
    popup.transform().SetLocalPosition({0, damageNumberY, 0});
    if (HitFx* fx = popup.GetComponent<HitFx>()) fx->Init(dmg);
}

void Block::Break() {
    if (dropTable) {
        // Copied: paying a drop refreshes views, which must not see the table change under it.
        const BlockDropTable table = *dropTable;
        // GetDrops returns pointers into the local copy, which therefore has to outlive this loop.
        for (const DropEntry* entry : table.GetDrops())
            PayDrop(*entry);
    }
    _currentHP = maxHP;
    ShowHP();
}

void Block::PayDrop(const DropEntry& entry) {
    switch (entry.type) {
        case DropType::Material: {
            std::optional<GoodsData> row =
                GoodsDataManager::Instance().GetGoodsDataByName(NameText(entry.materialName));
            // RollCount is called only for materials; a weapon line pays a single piece and a gold
            // line its fixed goldAmount, whatever their minCount and maxCount say.
            if (row) BackpackManager::Instance().AddItem(*row, RollCount(entry), /*autoSave=*/true);
            break;
        }
        case DropType::Weapon: {
            std::optional<WeaponData> row =
                GoodsDataManager::Instance().GetWeaponDataByName(NameText(entry.weaponName));
            if (row) BackpackManager::Instance().AddWeapon(*row, 1, /*autoSave=*/true);
            break;
        }
        case DropType::Gold:
            PlayerPrefsManager::Instance().GetWeaponUpgradeMoney(entry.goldAmount);
            break;
    }
}

}  // namespace WeaponUpgrade
