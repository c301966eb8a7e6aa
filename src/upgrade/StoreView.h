// StoreView: the store — one pooled card per recipe option (StoreCard.h), in weapon order and
// then in option order, each crafting its option when tapped.
//
// The list is built once per scene start and shows every option, affordable or not. While the
// store is open the cards follow the holdings and the weapon in hand (refreshed when either
// changed): what can be paid now, how many of each weapon are held, the ratio to the weapon in
// hand, and "最佳" on the affordable option that gives the most over it among weapons not yet
// held; the store opens scrolled to that card. A craft from a card offers 装备 on that card. The
// wheel moves the list a card a notch. An option's text form (the log, tests) reads
// "石镐=10红物质+200丹药": the weapon, "=", then each requirement's amount and "丹药" or the
// material, joined by "+".
//
// Depends on: View, WeaponCraftingManager, Recipe, BackpackManager, shell PoolManager, ui.
#pragma once

#include <memory>
#include <string>

#include "shell/View.h"
#include "upgrade/ItemNames.h"
#include "upgrade/Recipe.h"

class Button;
class Image;
class Text;
struct Template;

namespace WeaponUpgrade {

class StoreOptionButton;

class StoreView : public View {
public:
    static constexpr int HOST_STATE_SHOWN = 11;

    Ref<Button> closeBtn;
    Ref<Transform> buttonParent;
    std::shared_ptr<Template> buttonPrefab;

    void Init() override;
    void Show() override;
    /// The object name of a weapon's option card, counted from 1 ("石镐_2"): what scripts and
    /// tests address a card by.
    static std::string CardName(WeaponName weapon, int number) {
        return NameText(weapon) + "_" + std::to_string(number);
    }
    /// The text of one option's button.
    static std::string BuildOptionDesc(const RecipeOption& option, WeaponName weapon);

protected:
    void Awake() override;
    void Update() override;

public:
    /// Shows the holdings on every card now and marks the best affordable step up.
    void Refresh();

private:
    void AddButton(const RecipeOption& option, WeaponName weapon, int number);
    void Craft(StoreOptionButton& card);
    void EquipCrafted(StoreOptionButton& card);
    /// Scrolls the list so the card at `index` is in the middle of the view (or as near as
    /// the list's ends allow).
    void ScrollToCard(int index);
    /// A summary of what the cards show (money, backpack, weapon in hand).
    size_t HoldingsStamp() const;

    size_t _stamp = 0;
};

}  // namespace WeaponUpgrade
