// WeaponCraftingManager: crafting weapons from recipes (see WeaponCraftingManager.h).
#include "upgrade/WeaponCraftingManager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "shell/MessageManager.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/GoodsDataManager.h"

namespace WeaponUpgrade {
namespace {

constexpr const char* NO_RECIPE_TOAST = "没有满足条件的配方！";
constexpr const char* CRAFT_FAILED_TOAST = "合成失败";
constexpr const char* UNMET_TOAST = "材料不足！";
constexpr const char* BAD_WEAPON_TOAST = "合成失败：武器数据异常";
constexpr const char* FULL_TOAST = "背包已满!";
constexpr const char* PAYMENT_FAILED_TOAST = "材料扣除失败！";
constexpr const char* SUCCESS_SUFFIX = "合成成功！";

// The game's money ("丹药") is the shell's weaponUpgrademoneyNum.
int32_t GetMoney() {
    return PlayerPrefsManager::Instance().weaponUpgrademoneyNum();
}

// What one option asks for in total. Sums are 64-bit so that no list of 32-bit amounts can
// wrap; a negative amount marks the option as broken data.
struct Needs {
    bool valid = true;
    int64_t money = 0;
    std::vector<std::pair<std::string, int64_t>> materials;  // in first-mention order
};

Needs SumNeeds(const RecipeOption& option) {
    Needs needs;
    for (const RecipeRequirement& requirement : option.requirements) {
        if (requirement.amount < 0) needs.valid = false;
        if (requirement.resourceType == ResourceType::Money) {
            needs.money += requirement.amount;
            continue;
        }
        auto held = std::find_if(needs.materials.begin(), needs.materials.end(),
                                 [&](const auto& m) { return m.first == requirement.resourceID; });
        if (held == needs.materials.end()) {
            needs.materials.emplace_back(requirement.resourceID, requirement.amount);
        } else {
            held->second += requirement.amount;
        }
    }
    return needs;
}

bool HasMaterial(const BackpackManager& backpack, const std::string& name, int64_t amount) {
    if (amount > std::numeric_limits<int32_t>::max()) return false;
    return backpack.HasItem(name, static_cast<int32_t>(amount));
}

bool NeedsMoney(const RecipeOption& option) {
    return std::any_of(
        option.requirements.begin(), option.requirements.end(),
        [](const RecipeRequirement& r) { return r.resourceType == ResourceType::Money; });
}

// Takes the option's materials from the backpack in memory, requirement by requirement;
// false at the first removal that fails. Money is settled after the delivery.
bool PayMaterials(const RecipeOption& option, BackpackManager& backpack) {
    for (const RecipeRequirement& requirement : option.requirements) {
        if (requirement.resourceType == ResourceType::Money) continue;
        if (!backpack.RemoveItem(requirement.resourceID, requirement.amount, false)) return false;
    }
    return true;
}

// Puts the backpack back as it was before the payment began. Nothing was written to the
// store yet, so its stored form is still the old one.
void GiveBack(BackpackManager& backpack, const std::vector<InventoryItem>& heldBefore) {
    backpack.backpack = heldBefore;
    if (backpack.onBackpackChanged) backpack.onBackpackChanged();
}

}  // namespace

void WeaponCraftingManager::SingletonAwake() {
    recipeDatabase = WeaponRecipeDatabase::Load(RECIPE_PATH);
}

bool WeaponCraftingManager::IsOptionCraftable(const RecipeOption& option) const {
    const Needs needs = SumNeeds(option);
    if (!needs.valid) return false;
    bool hasMoneyNeed = false;
    for (const RecipeRequirement& requirement : option.requirements)
        hasMoneyNeed = hasMoneyNeed || requirement.resourceType == ResourceType::Money;
    if (hasMoneyNeed && GetMoney() < needs.money) return false;
    const BackpackManager& backpack = BackpackManager::Instance();
    for (const auto& [name, amount] : needs.materials) {
        if (!HasMaterial(backpack, name, amount)) return false;
    }
    return true;
}

const RecipeOption* WeaponCraftingManager::GetCraftableOption(WeaponName weaponID) const {
    if (!recipeDatabase) return nullptr;
    const WeaponRecipeEntry* entry = recipeDatabase->GetEntry(weaponID);
    if (!entry) return nullptr;
    for (const RecipeOption& option : entry->options) {
        if (IsOptionCraftable(option)) return &option;
    }
    return nullptr;
}

bool WeaponCraftingManager::CanCraft(WeaponName weaponID) const {
    return GetCraftableOption(weaponID) != nullptr;
}

bool WeaponCraftingManager::Craft(WeaponName weaponID) {
    const RecipeOption* option = GetCraftableOption(weaponID);
    if (!option) {
        ShowToast(NO_RECIPE_TOAST);
        return false;
    }
    return PayAndDeliver(*option, weaponID, CRAFT_FAILED_TOAST);
}

bool WeaponCraftingManager::CraftByOption(const RecipeOption* option, WeaponName weaponID) {
    if (!option) return false;
    if (!IsOptionCraftable(*option)) {
        ShowToast(UNMET_TOAST);
        return false;
    }
    return PayAndDeliver(*option, weaponID, BAD_WEAPON_TOAST);
}

bool WeaponCraftingManager::PayAndDeliver(const RecipeOption& option, WeaponName weaponID,
                                          const char* noRowToast) {
    const std::string name = NameText(weaponID);
    // Without a backpack object in the scene the stored backpack is loaded to take the weapon.
    BackpackManager& backpack = BackpackManager::Instance();
    std::optional<WeaponData> record = GoodsDataManager::Instance().GetWeaponDataByName(name);
    if (!record) {
        ShowToast(noRowToast);
        return false;
    }
    // Paying only removes entries, so room now is room after paying.
    if (!backpack.HasSpace()) {
        ShowToast(FULL_TOAST);
        return false;
    }
    // Kept to give everything back should a payment or the delivery fail after all.
    const std::vector<InventoryItem> heldBefore = backpack.backpack;
    const bool paid = PayMaterials(option, backpack);
    if (!paid || !backpack.AddWeapon(*record, 1, false)) {
        GiveBack(backpack, heldBefore);
        if (!paid) ShowToast(PAYMENT_FAILED_TOAST);
        Log::Warning("WeaponUpgrade: crafting " + name +
                     " failed during payment; everything paid was returned");
        return false;
    }
    SaveCraft(option, backpack, name);
    const std::string done = name + SUCCESS_SUFFIX;
    ShowToast(done);
    Log::Info(done);
    return true;
}

void WeaponCraftingManager::SaveCraft(const RecipeOption& option, BackpackManager& backpack,
                                      const std::string& name) {
    // The backpack and the money are written first and saved in one store commit, so a
    // kill leaves either the holdings before the craft or those after it, never money paid
    // without the weapon. Affordability was tested on the summed need; the clamp keeps
    // money from going below zero even if the money store changed its mind in between.
    backpack.WriteBackpack();
    if (NeedsMoney(option)) {
        const int64_t left = static_cast<int64_t>(GetMoney()) - SumNeeds(option).money;
        PlayerPrefsManager::Instance().WriteWeaponUpgrademoneyNum(
            static_cast<int32_t>(std::clamp<int64_t>(left, 0, GetMoney())));
    }
    if (!Prefs::Save()) {
        Log::Error("WeaponUpgrade: crafting " + name +
                   " could not be saved; the change stays pending for the next save");
    }
}

}  // namespace WeaponUpgrade
