// The damage rule and its bounded bonuses: the formula, and bonuses that stop growing at
// their bounds and never turn into infinities or not-a-number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UpgradeFixture.h"
#include "platform/engine/NumberText.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/Bonuses.h"

namespace {

using namespace WeaponUpgrade;

// Checks the damage formula, the clamp behind it, and the two functions that raise the stored
// bonuses in PlayerPrefsManager up to ATTACK_BONUS_LIMIT and TIME_GAIN_LIMIT.
class Bonuses : public UpgradeTest {};

TEST_F(Bonuses, DamageIsBaseTimesTheSummedBonusesTimesTheWeapon) {
    // The three middle arguments are summed: 1 × (10 + 2 + 0) × 3 = 36. The last line gives 2 × (1
    // + 1 + 2) × 0.5 = 4.
    EXPECT_FLOAT_EQ(DamagePerHit(1, 10, 2, 0, 3), 36);
    EXPECT_FLOAT_EQ(DamagePerHit(1, 0, 1, 0, 1), 1);  // a fresh player with the wooden pickaxe
    EXPECT_FLOAT_EQ(DamagePerHit(2, 1, 1, 2, 0.5f), 4);
}

TEST_F(Bonuses, BonusesStopAtTheirBoundsAndStayCounting) {
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    prefs.SetAttackBouns(ATTACK_BONUS_LIMIT - 100);
    // Starting 100 below the limit, 330 would overshoot by 230 and is cut to the limit; the second
    // add starts on the limit and stays there.
    AddAttackBonus(330);
    EXPECT_FLOAT_EQ(prefs.attackBouns(), ATTACK_BONUS_LIMIT);
    AddAttackBonus(330);
    EXPECT_FLOAT_EQ(prefs.attackBouns(), ATTACK_BONUS_LIMIT);
    // Below the bound every step still counts.
    prefs.SetTimeGain(TIME_GAIN_LIMIT - 1);
    // Near the limit a float step can be too small to change the sum; this shows that one
    // TIME_GAIN_STEP still does.
    const float before = prefs.timeGain();
    AddTimeGain(TIME_GAIN_STEP);
    EXPECT_GT(prefs.timeGain(), before);
    prefs.SetTimeGain(TIME_GAIN_LIMIT);
    AddTimeGain(TIME_GAIN_STEP);
    EXPECT_FLOAT_EQ(prefs.timeGain(), TIME_GAIN_LIMIT);
}

TEST_F(Bonuses, StoredInfinitiesAndNotANumberNeverReachTheDamageOrTheTexts) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(Bounded(inf, ATTACK_BONUS_LIMIT), ATTACK_BONUS_LIMIT);
    EXPECT_FLOAT_EQ(Bounded(-inf, TIME_GAIN_LIMIT), -TIME_GAIN_LIMIT);
    // Not-a-number has no nearer bound, so it becomes 0, while infinities go to the bound of their
    // sign.
    EXPECT_FLOAT_EQ(Bounded(nan, TIME_GAIN_LIMIT), 0);
    EXPECT_TRUE(std::isfinite(DamagePerHit(1, inf, inf, inf, 330)));
    EXPECT_TRUE(std::isfinite(DamagePerHit(1, nan, 1, 0, 330)));
    const std::string text = FormatFixed(DamagePerHit(1, inf, inf, 0, 330), 0);
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    // An infinity already in the settings is brought back to the limit by the next add.
    PlayerPrefsManager::Instance().SetAttackBouns(inf);
    AddAttackBonus(1);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::Instance().attackBouns(), ATTACK_BONUS_LIMIT);
}

}  // namespace
