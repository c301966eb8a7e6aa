// Bonuses: the damage rule of the weapon-upgrade game and the bounds of its growing bonuses.
//
// Damage per hit = baseDamage × ((attackBouns + timeGain) + medalBonus) × weapon damage, in
// single precision, added and multiplied in that order. attackBouns grows by the weapon's
// damage at every swing and timeGain by 0.1 every second, for ever; both stop at a bound far
// below where single precision stops counting such steps (a float of 4 million cannot take
// +0.1 any more, one of 8 billion cannot take +330), so they stay finite and keep their
// meaning, and no text ever shows "inf". Values read back from the store that are not finite
// count as their bound (infinite) or as 0 (not a number).
//
// Depends on: shell PlayerPrefsManager.
#pragma once

namespace WeaponUpgrade {

inline constexpr float ATTACK_BONUS_LIMIT = 1.0e9f;
inline constexpr float TIME_GAIN_LIMIT = 1.0e6f;
inline constexpr float TIME_GAIN_STEP = 0.1f;

/// The bonus kept within [-limit, limit]; not-a-number counts as 0.
float Bounded(float value, float limit);
/// The damage rule above.
float DamagePerHit(float baseDamage, float attackBouns, float timeGain, float medalBonus,
                   float weaponDamage);
/// attackBouns + amount, bounded, written and saved.
void AddAttackBonus(float amount);
/// timeGain + amount, bounded, written and saved.
void AddTimeGain(float amount);

}  // namespace WeaponUpgrade
