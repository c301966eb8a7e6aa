// PlayerPrefsManager: cached values written through to the store (see PlayerPrefsManager.h).
#include "shell/PlayerPrefsManager.h"

#include <optional>
#include <string>
#include <variant>

#include "platform/engine/NumberText.h"
#include "platform/engine/Saturate.h"
#include "platform/store/Prefs.h"
#include "platform/store/UnreadableSave.h"

namespace {

void WriteInt(const char* key, int32_t value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

void WriteFloat(const char* key, float value) {
    Prefs::SetFloat(key, value);
    Prefs::Save();
}

// A value stored with another type than the one read ("moneyNum" as a string) would read
// as the default and be overwritten by the next write: the stored value is kept aside first.
void KeepMistyped(const char* key, const char* wanted, const std::string& used) {
    KeepUnreadableSave(key, std::string("is not stored as ") + wanted + "; " + used + " is used",
                       "PlayerPrefsManager");
}

int32_t ReadInt(const char* key, int32_t absent) {
    const std::optional<PrefValue> stored = Prefs::Find(key);
    if (!stored) return absent;
    if (const auto* value = std::get_if<int32_t>(&*stored)) return *value;
    KeepMistyped(key, "a whole number", std::to_string(absent));
    return absent;
}

// Whole numbers read as floats too: 1 is a fine time gain.
float ReadFloat(const char* key, float absent) {
    const std::optional<PrefValue> stored = Prefs::Find(key);
    if (!stored) return absent;
    if (const auto* value = std::get_if<float>(&*stored)) return *value;
    if (const auto* value = std::get_if<int32_t>(&*stored)) return static_cast<float>(*value);
    KeepMistyped(key, "a number", FormatFixed(absent, 2));
    return absent;
}

// Money never goes below zero in play: a stored amount below it is damage, kept aside so the
// next write cannot replace it, and the default is used.
int32_t ReadAmount(const char* key, int32_t absent) {
    const int32_t value = ReadInt(key, absent);
    if (value >= 0) return value;
    KeepUnreadableSave(key, "is below zero; " + std::to_string(absent) + " is used",
                       "PlayerPrefsManager");
    return absent;
}

// Flags count as true only when stored as exactly 1.
bool ReadFlag(const char* key, bool absent) {
    if (!Prefs::HasKey(key)) return absent;
    return ReadInt(key, 0) == 1;
}

}  // namespace

void PlayerPrefsManager::Init() {
    _moneyNum = ReadAmount("moneyNum", 0);
    _weaponUpgrademoneyNum = ReadAmount("weaponUpgrademoneyNum", 0);
    _attackBouns = ReadFloat("attackBouns", 0);
    _timeGain = ReadFloat("timeGain", 1);
    _medalBonus = ReadFloat("medalBonus", 0);
    _guide = ReadFlag("guide", false);
    _firstGame = ReadFlag("firstGame", true);
}

void PlayerPrefsManager::SetMoneyNum(int32_t value) {
    _moneyNum = value;
    WriteInt("moneyNum", value);
}

void PlayerPrefsManager::SetWeaponUpgrademoneyNum(int32_t value) {
    _weaponUpgrademoneyNum = value;
    WriteInt("weaponUpgrademoneyNum", value);
}

void PlayerPrefsManager::WriteWeaponUpgrademoneyNum(int32_t value) {
    _weaponUpgrademoneyNum = value;
    Prefs::SetInt("weaponUpgrademoneyNum", value);
}

void PlayerPrefsManager::SetAttackBouns(float value) {
    _attackBouns = value;
    WriteFloat("attackBouns", value);
}

void PlayerPrefsManager::SetTimeGain(float value) {
    _timeGain = value;
    WriteFloat("timeGain", value);
}

void PlayerPrefsManager::SetMedalBonus(float value) {
    _medalBonus = value;
    WriteFloat("medalBonus", value);
}

void PlayerPrefsManager::SetGuide(bool value) {
    _guide = value;
    WriteInt("guide", value ? 1 : 0);
}

void PlayerPrefsManager::SetFirstGame(bool value) {
    _firstGame = value;
    WriteInt("firstGame", value ? 1 : 0);
}

// Money saturates: a sum past INT32_MAX stays at INT32_MAX instead of wrapping negative.
void PlayerPrefsManager::GetMoneyReward(int32_t num) {
    SetMoneyNum(SaturatingAdd(_moneyNum, num));
}

void PlayerPrefsManager::GetWeaponUpgradeMoney(int32_t num) {
    SetWeaponUpgrademoneyNum(SaturatingAdd(_weaponUpgrademoneyNum, num));
}
