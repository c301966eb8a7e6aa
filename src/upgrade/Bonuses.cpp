// Bonuses: the damage rule and the bounded bonuses (see Bonuses.h).
#include "upgrade/Bonuses.h"

#include <algorithm>
#include <cmath>

#include "shell/PlayerPrefsManager.h"

namespace WeaponUpgrade {

// Works out the damage of one hit and raises the two stored bonuses within their bounds. NaN needs
// its own test, because comparisons with it are false and clamp would return it unchanged.
float Bounded(float value, float limit) {
    if (std::isnan(value)) return 0;
    return std::clamp(value, -limit, limit);
}

float DamagePerHit(float baseDamage, float attackBouns, float timeGain, float medalBonus,
                   float weaponDamage) {
    // Bonuses of 1, 0.5 and 0.5 add up to 2; with base damage 3 and weapon damage 10 the hit is
    // 60.
    const float bonus =
        (Bounded(attackBouns, ATTACK_BONUS_LIMIT) + Bounded(timeGain, TIME_GAIN_LIMIT)) +
        Bounded(medalBonus, ATTACK_BONUS_LIMIT);
    const float damage = baseDamage * bonus * weaponDamage;
    return std::isfinite(damage) ? damage : 0.0f;
}

void AddAttackBonus(float amount) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    // The inner bound turns a stored NaN into 0 before adding, so the amount still counts.
    prefs.SetAttackBouns(
        Bounded(Bounded(prefs.attackBouns(), ATTACK_BONUS_LIMIT) + amount, ATTACK_BONUS_LIMIT));
}

void AddTimeGain(float amount) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetTimeGain(
        Bounded(Bounded(prefs.timeGain(), TIME_GAIN_LIMIT) + amount, TIME_GAIN_LIMIT));
}

}  // namespace WeaponUpgrade
