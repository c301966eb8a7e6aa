// StoreOptionButton: one card of the store — a recipe option shown as what it gives and what
// it costs.
//
// The card shows the weapon's icon and name (one line, shrunk rather than broken), its damage
// and cool-down and how it compares with the weapon in hand ("×2.4": damage per second of
// swinging, which is also how fast the attack bonus grows), then each requirement as the
// material's icon (the coin for 丹药) with have/need ("9/5", green when enough, red when
// short). While the option can be paid the card is green with a ✓; "已有 N" tells how many of
// the weapon the backpack holds; "最佳" marks the store's best affordable step up. Right
// after a craft from the card it offers 装备 to take the new weapon in hand.
//
// Depends on: Recipe, GoodsData, GoodsDataManager, BackpackManager, WeaponCraftingManager,
// BigNumber, shell PlayerPrefsManager, ui.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "upgrade/GoodsData.h"
#include "upgrade/ItemNames.h"
#include "upgrade/Recipe.h"

class Button;
class Image;
class Text;

namespace WeaponUpgrade {

class StoreOptionButton : public Component {
public:
    static constexpr int COST_SLOTS = 4;
    static constexpr const char* BEST_MARK = "最佳";

    /// One requirement's icon and have/need count.
    struct CostView {
        Ref<GameObject> root;
        Ref<Image> icon;
        Ref<Text> count;
    };

    const RecipeOption* option = nullptr;  // an option of the crafting manager's table
    WeaponName weapon = WeaponName::木镐;
    Ref<Image> iconImg;
    Ref<Text> nameText;
    Ref<Text> statsText;   // damage and cool-down
    Ref<Text> ratioText;   // beside the weapon in hand
    Ref<Text> markText;    // "✓" while affordable
    Ref<Text> ownedText;   // "已有 N" while the backpack holds the weapon
    Ref<Text> bestText;    // BEST_MARK on the best affordable step up
    Ref<Button> equipBtn;  // shown right after a craft from this card
    Ref<Image> face;       // tinted while affordable
    std::array<CostView, COST_SLOTS> costs;

    /// Shows the option for `weapon` (name, icon, stats: what does not change while open).
    void Setup(const RecipeOption& shown, WeaponName shownWeapon);
    /// Shows the holdings now: costs, ✓, 已有, the ratio to the weapon in `hand`.
    void Refresh(const WeaponData* hand);
    /// Damage per second of swinging the card's weapon over that of `hand` (0 without data).
    float RatioTo(const WeaponData* hand) const;
    bool affordable() const { return _affordable; }
    bool held() const { return _held > 0; }
    void SetBest(bool best);
    bool best() const { return _best; }
    void OfferEquip(bool offered);

protected:
    void Awake() override;

private:
    std::shared_ptr<const WeaponData> _record;  // the card's weapon row (a copy of the table's)
    bool _affordable = false;
    bool _best = false;
    int32_t _held = 0;
};

}  // namespace WeaponUpgrade
