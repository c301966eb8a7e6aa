// WeaponCraftingManager: turns backpack materials and money into weapons, for the whole run.
//
// Holds the recipe table (loaded from "Data/WeaponUpgrade/WeaponRecipeDatabase" as the
// manager comes to life). An option is affordable when the player holds, per material, the
// sum of that material's requirements, and money of at least the sum of its money
// requirements. Crafting settles everything before paying: the option is affordable, the
// weapon has a row in the item table and the backpack has room for it; a failed test pays
// nothing and shows its toast. Should a payment still fail halfway, whatever was paid is
// given back, so crafting never takes materials or money without giving the weapon, and
// money never goes below zero. A craft writes the backpack and the money and then saves the
// store once, so both reach the disk in one transaction; a failed save is logged and the
// change stays pending for the next save.
//
// Toasts: Craft "没有满足条件的配方！" (nothing affordable), "合成失败" (no weapon row);
// CraftByOption "材料不足！" (not affordable), "合成失败：武器数据异常" (no weapon row);
// both "背包已满!" (no room), "材料扣除失败！" (a payment failed and was returned), and on
// success the weapon's name text followed by "合成成功！" (also logged). Toasts go to the
// shell's toast bar; the money is the shell's weaponUpgrademoneyNum (PlayerPrefsManager).
//
// Depends on: Singleton, Recipe, BackpackManager, GoodsDataManager, shell (toasts, settings), Log.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Singleton.h"
#include "upgrade/GoodsData.h"
#include "upgrade/Recipe.h"

namespace WeaponUpgrade {

class BackpackManager;

class WeaponCraftingManager : public Singleton<WeaponCraftingManager> {
public:
    static constexpr const char* RECIPE_PATH = "Data/WeaponUpgrade/WeaponRecipeDatabase";
    /// The object Instance() makes when there is none (persistent; its Awake loads recipes).
    static constexpr const char* OBJECT_NAME = "WeaponCraftingManager";

    /// The recipe table; none when it could not be loaded (then nothing is craftable).
    std::optional<WeaponRecipeDatabase> recipeDatabase;

    /// The first option of the weapon that the player can pay now, or null.
    const RecipeOption* GetCraftableOption(WeaponName weaponID) const;
    /// Whether some option of the weapon can be paid now.
    bool CanCraft(WeaponName weaponID) const;
    /// Whether the player holds the summed requirements of the option, per kind and material.
    bool IsOptionCraftable(const RecipeOption& option) const;
    /// Crafts one weapon with its first affordable option; true when it is in the backpack.
    bool Craft(WeaponName weaponID);
    /// Crafts one weapon with the given option (null: false, no toast); true on success.
    bool CraftByOption(const RecipeOption* option, WeaponName weaponID);

protected:
    void SingletonAwake() override;

private:
    /// Checks the row and the room, pays, delivers; `noRowToast` names a missing row.
    bool PayAndDeliver(const RecipeOption& option, WeaponName weaponID, const char* noRowToast);
    /// Writes the paid money and the backpack, then saves the store once.
    static void SaveCraft(const RecipeOption& option, BackpackManager& backpack,
                          const std::string& name);
};

}  // namespace WeaponUpgrade
