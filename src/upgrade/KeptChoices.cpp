// KeptChoices: the two kept keys (see KeptChoices.h).
#include "upgrade/KeptChoices.h"

#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/ItemNames.h"

namespace WeaponUpgrade {

// Keeps the equipped weapon's name and the auto-attack switch in Prefs, and turns a kept name back
// into the backpack's shared record, so a stored name counts only once HeldRecordOf finds it.
std::string KeptWeaponName() {
    return Prefs::GetString(EQUIPPED_KEY, "");
}

void KeepWeapon(const WeaponData& record) {
    const std::string name = NameText(record.name);
    // HasKey tells a missing key from a stored empty name; an unchanged name costs no write and no
    // save.
    if (Prefs::HasKey(EQUIPPED_KEY) && Prefs::GetString(EQUIPPED_KEY) == name) return;
    Prefs::SetString(EQUIPPED_KEY, name);
    Prefs::Save();
}

std::shared_ptr<const WeaponData> HeldRecordOf(const std::string& name) {
    // The first match wins when several entries share the name.
    for (const InventoryItem& entry : BackpackManager::Instance().backpack) {
        if (entry.IsWeapon() && entry.weaponData && entry.Name() == name) return entry.weaponData;
    }
    if (!name.empty() && name != NameText(WeaponName::木镐))
        Log::Warning("WeaponUpgrade: the kept weapon " + name +
                     " is no longer in the backpack; the wooden pickaxe is in hand");
    return nullptr;
}

bool KeptAutoAttack() {
    return Prefs::GetInt(AUTO_ATTACK_KEY, 0) == 1;
}

void KeepAutoAttack(bool on) {
    Prefs::SetInt(AUTO_ATTACK_KEY, on ? 1 : 0);
    Prefs::Save();
}

}  // namespace WeaponUpgrade
