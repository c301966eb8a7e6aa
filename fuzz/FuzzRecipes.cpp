// Fuzz target: the crafting game's recipe table. A table that reads lists at least one
// recipe, and every weapon it lists is found by its lookup.
#include <cstdint>

#include "FuzzCheck.h"
#include "upgrade/Recipe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace WeaponUpgrade;
    QuietFuzzLog quiet;
    const auto table = WeaponRecipeDatabase::Parse(AsText(data, size), "fuzz recipes");
    if (!table) return 0;
    FUZZ_CHECK(!table->allRecipes.empty(), "a recipe list that is not empty");
    for (const WeaponRecipeEntry& entry : table->allRecipes)
        FUZZ_CHECK(table->GetEntry(entry.weaponID) != nullptr, "every listed weapon is found");
    return 0;
}
