// Medal: when a medal opens, what it adds, and taking it (see Medal.h).
#include "upgrade/Medal.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/BigNumber.h"
#include "upgrade/Bonuses.h"
#include "upgrade/GoodsDataManager.h"
#include "upgrade/KeptChoices.h"
#include "upgrade/WeaponCraftingManager.h"

namespace WeaponUpgrade {

// Decides from the recipe table and the backpack whether a medal is open, prices it from the
// current bonuses, and trades the ladder for it. MedalWeapon names the weapon to hold,
// CanEarnMedal looks for it in the backpack, and the caption and EarnMedal both build on that
// answer. The gain is computed afresh at each call, so it has to be read before the bonuses are
// reset.
std::optional<WeaponName> MedalWeapon() {
    const auto& recipes = WeaponCraftingManager::Instance().recipeDatabase;
    if (!recipes) return std::nullopt;
    std::optional<WeaponName> last;
    for (const WeaponRecipeEntry& entry : recipes->allRecipes) {
        if (entry.options.empty()) continue;
        // Compares enum numbers, not table positions, so the order of the recipe entries does not
        // matter.
        if (!last || static_cast<int32_t>(entry.weaponID) > static_cast<int32_t>(*last))
            last = entry.weaponID;
    }
    return last;
}

bool CanEarnMedal() {
    const std::optional<WeaponName> weapon = MedalWeapon();
    return weapon && BackpackManager::Instance().HasItem(NameText(*weapon), 1);
}

float MedalGain() {
    const PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const float given = Bounded(prefs.attackBouns(), ATTACK_BONUS_LIMIT) +
                        Bounded(prefs.timeGain(), TIME_GAIN_LIMIT);
    // With both bonuses under their limits, attack 50 and time 10 give 0.1 * 60 = 6; attack 3 and
    // time 1 give 0.4, raised to 1.
    return std::max(1.0f, MEDAL_SHARE * given);
}

std::string MedalButtonText() {
    const std::optional<WeaponName> weapon = MedalWeapon();
    if (!CanEarnMedal())
        return "奖章：持有" + (weapon ? NameText(*weapon) : std::string("最强武器")) + "后可领取";
    return "领取奖章：奖章加成永久 +" + BigNumberText(static_cast<double>(MedalGain())) +
           "\n保留奖章加成\n武器、材料、丹药、攻击与时间加成从头开始";
}

bool EarnMedal() {
    if (!CanEarnMedal()) {
        Log::Info("[Medal]: no medal yet: the ladder's last weapon is not held");
        return false;
    }
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    const float before = Bounded(prefs.medalBonus(), ATTACK_BONUS_LIMIT);
    // MedalGain reads the attack and time bonuses, so this must run before both are reset below.
    const float after = Bounded(before + MedalGain(), ATTACK_BONUS_LIMIT);
    prefs.SetMedalBonus(after);  // saved on its own, before anything is reset
    BackpackManager& backpack = BackpackManager::Instance();
    backpack.backpack.clear();
    backpack.WriteBackpack();
    prefs.WriteWeaponUpgrademoneyNum(0);
    prefs.SetAttackBouns(0);  // saves the backpack and the 丹药 with it
    prefs.SetTimeGain(1);
    if (const auto& table = GoodsDataManager::Instance().goodsDataScriptObject) {
        // Without a wooden pickaxe row the kept name stays as it was.
        if (std::optional<WeaponData> wood = table->GetWeaponDataByName(NameText(WeaponName::木镐)))
            KeepWeapon(*wood);
    }
    if (backpack.onBackpackChanged) backpack.onBackpackChanged();
    Log::Info("[Medal]: medal taken; medalBonus " + BigNumberText(static_cast<double>(before)) +
              " -> " + BigNumberText(static_cast<double>(after)));
    return true;
}

}  // namespace WeaponUpgrade
