// StoreView: the store — one pooled button per recipe option, in weapon order and then in
// option order, each crafting its option when tapped.
//
// The list is built once per scene start and shows every option, affordable or not. While the
// store is open each button marks whether the player can pay its option now (a green face and
// a tick) and how many of its weapon the backpack already holds, so materials are not spent
// on a duplicate by mistake. An option reads "石镐=10红物质+200丹药": the weapon, "=", then
// each requirement's amount and "丹药" or the material, joined by "+".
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

/// One option button of the store: what it crafts and its two marks.
class StoreOptionButton : public Component {
public:
    const RecipeOption* option = nullptr;  // an option of the crafting manager's table
    WeaponName weapon = WeaponName::木镐;
    Ref<Text> descText;
    Ref<Text> markText;   // "✓" while affordable
    Ref<Text> ownedText;  // "已有 N" while the backpack holds the weapon
    Ref<Image> face;      // tinted while affordable

    /// Shows whether the option is affordable now and how many of the weapon are held.
    void Refresh();

protected:
    void Awake() override;
};

class StoreView : public View {
public:
    static constexpr int HOST_STATE_SHOWN = 11;

    Ref<Button> closeBtn;
    Ref<Transform> buttonParent;
    std::shared_ptr<Template> buttonPrefab;

    void Init() override;
    void Show() override;
    /// The text of one option's button.
    static std::string BuildOptionDesc(const RecipeOption& option, WeaponName weapon);

protected:
    void Awake() override;
    void Update() override;

private:
    void AddButton(const RecipeOption& option, WeaponName weapon);
};

}  // namespace WeaponUpgrade
