// Recipe: recipe table lookups and loading (see Recipe.h).
#include "upgrade/Recipe.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "upgrade/UpgradeJson.h"

namespace WeaponUpgrade {
namespace {

// Reads the recipe JSON into nested entries, options and requirements, and finds a weapon's entry
// in the result. Load fetches the text and passes it to Parse, which fills the table through these
// field lists and then runs two checks. The checks only log: the rows they name stay in the table
// as read. The field lists are defined innermost first, because each one names the list of the
// type it contains.
const JsonFields<RecipeRequirement> REQUIREMENT_FIELDS{
    {"resourceType", &RecipeRequirement::resourceType},
    {"resourceID", &RecipeRequirement::resourceID},
    {"amount", &RecipeRequirement::amount},
};

const JsonFields<RecipeOption> OPTION_FIELDS{
    {"requirements", &RecipeOption::requirements, REQUIREMENT_FIELDS},
};

const JsonFields<WeaponRecipeEntry> ENTRY_FIELDS{
    {"weaponID", &WeaponRecipeEntry::weaponID},
    {"options", &WeaponRecipeEntry::options, OPTION_FIELDS},
};

const JsonFields<WeaponRecipeDatabase> DATABASE_FIELDS{
    {"allRecipes", &WeaponRecipeDatabase::allRecipes, ENTRY_FIELDS},
};

// Negative amounts would pay the player instead of charging; crafting refuses such options,
// and the table's author hears about it once, here.
void WarnAboutNegativeAmounts(const WeaponRecipeDatabase& table, std::string_view what) {
    for (const WeaponRecipeEntry& entry : table.allRecipes) {
        for (const RecipeOption& option : entry.options) {
            for (const RecipeRequirement& requirement : option.requirements) {
                // Zero is accepted; only amounts below it are reported. Each offending requirement
                // gets its own line, so an option with amounts -1, 5 and -2 logs twice.
                if (requirement.amount >= 0) continue;
                Log::Warning("WeaponUpgrade: recipe of " + NameText(entry.weaponID) + " in " +
                             std::string(what) + " has a negative amount " +
                             std::to_string(requirement.amount) +
                             "; that option is never craftable");
            }
        }
    }
}

// A material requirement naming no known material can never be met; the table's author
// hears about it at load rather than wondering why a weapon never becomes craftable.
void WarnAboutUnknownMaterials(const WeaponRecipeDatabase& table, std::string_view what) {
    for (const WeaponRecipeEntry& entry : table.allRecipes) {
        for (const RecipeOption& option : entry.options) {
            for (const RecipeRequirement& requirement : option.requirements) {
                // Other kinds skip the name lookup, so a Money row may leave resourceID empty
                // without a warning.
                if (requirement.resourceType != ResourceType::Material) continue;
                if (MaterialFromNameText(requirement.resourceID)) continue;
                Log::Warning("WeaponUpgrade: recipe of " + NameText(entry.weaponID) + " in " +
                             std::string(what) + " names no known material \"" +
                             requirement.resourceID + "\"; that option is never craftable");
            }
        }
    }
}

// Whether a requirement names something the game has: money, or a material of the table.
bool NamesAKnownItem(const RecipeRequirement& requirement) {
    if (requirement.resourceType == ResourceType::Money) return true;
    return requirement.resourceType == ResourceType::Material &&
           MaterialFromNameText(requirement.resourceID).has_value();
}

/// Why the table leaves nothing to craft, or "" when it names something to pay with.
std::string TableProblem(const WeaponRecipeDatabase& table) {
    if (table.allRecipes.empty()) return "allRecipes is empty";
    for (const WeaponRecipeEntry& entry : table.allRecipes) {
        for (const RecipeOption& option : entry.options) {
            for (const RecipeRequirement& requirement : option.requirements) {
                if (NamesAKnownItem(requirement)) return "";
            }
        }
    }
    return "allRecipes names no known item to pay with";
}

}  // namespace

// Searches in table order, so with two entries for one weapon the later one is never returned. The
// pointer refers to an element of allRecipes: it holds only while the table lives and the vector
// is not changed. An entry without options is still returned, so callers must check for that
// themselves.
const WeaponRecipeEntry* WeaponRecipeDatabase::GetEntry(WeaponName weaponID) const {
    for (const WeaponRecipeEntry& entry : allRecipes) {
        if (entry.weaponID == weaponID) return &entry;
    }
    return nullptr;
}

std::optional<WeaponRecipeDatabase> WeaponRecipeDatabase::Parse(std::string_view text,
                                                                std::string_view what) {
    std::optional<WeaponRecipeDatabase> table = FromJson(text, DATABASE_FIELDS, what);
    if (!table) return table;
    WarnAboutNegativeAmounts(*table, what);
    WarnAboutUnknownMaterials(*table, what);
    if (const std::string problem = TableProblem(*table); !problem.empty()) {
        Log::Error("WeaponUpgrade: " + std::string(what) + ": " + problem +
                   "; the recipe table is not loaded");
        return std::nullopt;
    }
    return table;
}

std::optional<WeaponRecipeDatabase> WeaponRecipeDatabase::Load(std::string_view resourcePath) {
    std::shared_ptr<TextAsset> asset = Resources::Load<TextAsset>(resourcePath);
    if (!asset) {
        Log::Error("WeaponUpgrade: no recipe table at " + std::string(resourcePath));
        return std::nullopt;
    }
    // The path doubles as the name used in log lines, so a warning about a row also says which
    // table it came from.
    return Parse(asset->text, resourcePath);
}

}  // namespace WeaponUpgrade
