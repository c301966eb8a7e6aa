// Block: a target of the weapon-upgrade stage, with hit points, a health bar and its drops.
//
// A hit takes hit points (never below 0; a negative hit counts as 0, it never heals), shows
// the bar and a pooled damage number. Hit points, gold lines and numbers are written short
// (BigNumber). At 0 the
// block breaks: its drop table is rolled and every drop goes straight to the player —
// materials and weapons into the backpack (saved), gold into the money (saved) — and the
// block refills at once; it never disappears. A drop the item table lacks, or one the full
// backpack refuses, is lost while the other drops and the refill go on.
//
// Depends on: DropTable, BackpackManager, GoodsDataManager, HitFx, shell PlayerPrefsManager
// and PoolManager, ui (Text, Slider).
#pragma once

#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "upgrade/DropTable.h"

class Slider;
class Text;
class Transform;
struct Template;

namespace WeaponUpgrade {

class Block : public Component {
public:
    float maxHP = 10;
    Ref<Transform> parent;  // where damage numbers go (a world-space canvas over the block)
    /// Height in `parent`'s units where a damage number appears (it rises from there), so
    /// the scene can start it above the hit-point text instead of over it.
    float damageNumberY = 0.5f;
    Ref<Text> hpText;
    Ref<Text> dropText;
    Ref<Slider> healthBar;
    std::shared_ptr<Template> damagePopupPrefab;  // may be absent: no numbers
    std::optional<BlockDropTable> dropTable;      // may be absent: nothing drops

    /// Applies one hit of `dmg`.
    void TakeDamage(float dmg);
    float currentHP() const { return _currentHP; }

protected:
    void Start() override;

private:
    void Break();
    void PayDrop(const DropEntry& entry);
    void ShowHP();
    void ShowDamageNumber(float dmg);

    float _currentHP = 10;
};

}  // namespace WeaponUpgrade
