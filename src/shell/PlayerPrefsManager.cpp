// PlayerPrefsManager: cached values written through to the store (see PlayerPrefsManager.h).
#include "shell/PlayerPrefsManager.h"

#include "platform/engine/Saturate.h"
#include "platform/store/Prefs.h"

namespace {

void WriteInt(const char* key, int32_t value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

void WriteFloat(const char* key, float value) {
    Prefs::SetFloat(key, value);
    Prefs::Save();
}

// Flags count as true only when stored as exactly 1.
bool ReadFlag(const char* key, bool absent) {
    if (!Prefs::HasKey(key)) return absent;
    return Prefs::GetInt(key, 0) == 1;
}

}  // namespace

void PlayerPrefsManager::Init() {
    _moneyNum = Prefs::GetInt("moneyNum", 0);
    _weaponUpgrademoneyNum = Prefs::GetInt("weaponUpgrademoneyNum", 0);
    _attackBouns = Prefs::GetFloat("attackBouns", 0);
    _timeGain = Prefs::GetFloat("timeGain", 1);
    _medalBonus = Prefs::GetFloat("medalBonus", 0);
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
