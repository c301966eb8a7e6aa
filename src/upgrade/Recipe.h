// Recipe: the recipe table of the weapon-upgrade game.
//
// The table ("Data/WeaponUpgrade/WeaponRecipeDatabase") holds, per craftable weapon, its
// options in order of preference; an option is a list of requirements tested, paid and
// shown in list order. Entries are handed out as they are (shared with the table); no code
// changes them. File format (JSON; names as name texts, kinds as words):
//   {"allRecipes":[{"weaponID":"石镐","options":[{"requirements":[
//       {"resourceType":"Material","resourceID":"银锭","amount":5},
//       {"resourceType":"Money","resourceID":"丹药","amount":300}]}]}]}
// `resourceID` of a Money requirement is ignored. A negative amount and a Material
// requirement naming no known material are data errors: they are logged at load and such
// an option can never be crafted.
//
// Depends on: ItemNames, GoodsData (ResourceType), Resources, Json (in the .cpp), Log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "upgrade/GoodsData.h"
#include "upgrade/ItemNames.h"

namespace WeaponUpgrade {

/// One ingredient of an option: `amount` pieces of material `resourceID`, or money.
struct RecipeRequirement {
    ResourceType resourceType = ResourceType::Material;
    std::string resourceID;  // the material's name text; ignored for Money
    int32_t amount = 0;      // pieces, or units of money
};

/// One way to craft a weapon.
struct RecipeOption {
    std::vector<RecipeRequirement> requirements;
};

/// Every way to craft one weapon, in order of preference.
struct WeaponRecipeEntry {
    WeaponName weaponID = WeaponName::木镐;
    std::vector<RecipeOption> options;
};

/// The recipe table. A weapon without an entry cannot be crafted.
struct WeaponRecipeDatabase {
    std::vector<WeaponRecipeEntry> allRecipes;

    /// The first entry for the weapon, or null.
    const WeaponRecipeEntry* GetEntry(WeaponName weaponID) const;

    /// The table read from JSON text; none plus a log line naming `what` when malformed, or
    /// when it leaves nothing to craft (allRecipes empty, or naming no known item to pay with).
    static std::optional<WeaponRecipeDatabase> Parse(std::string_view text, std::string_view what);
    /// The table at a resource path; none plus a log line when missing or malformed.
    static std::optional<WeaponRecipeDatabase> Load(std::string_view resourcePath);
};

}  // namespace WeaponUpgrade
