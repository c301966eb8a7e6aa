// PlayerPrefsManager: the shell's persistent values shared by the games — the campus game's
// money, the upgrade game's gold and bonuses, two first-run flags.
//
// One persistent instance caches the values, reads them once when it is created and writes
// every change through to the key-value store and saves it at once, so a value survives an
// abrupt end of the app right after the write. Each value's store key is its own name.
// Money and gold saturate at the 32-bit limits instead of wrapping (a rich player never
// turns poor by one more sale).
// A key stored with another type than its value's (a string under "moneyNum") is kept
// aside (KeepUnreadableSave) before the fresh-install value is used, so no later write
// destroys it; whole numbers read as floats where a float is kept.
//
// Depends on: engine Singleton, store Prefs, Saturate.
#pragma once

#include <cstdint>

#include "platform/engine/Singleton.h"

class PlayerPrefsManager : public Singleton<PlayerPrefsManager> {
public:
    /// The object Instance() makes when there is none (persistent; its Awake loads).
    static constexpr const char* OBJECT_NAME = "PlayerPrefsManager";

    // Values: reading answers the cache; each setter writes its key and saves the store.
    int32_t moneyNum() const { return _moneyNum; }
    void SetMoneyNum(int32_t value);
    int32_t weaponUpgrademoneyNum() const { return _weaponUpgrademoneyNum; }
    void SetWeaponUpgrademoneyNum(int32_t value);
    /// Caches and writes weaponUpgrademoneyNum without saving: for a change that must reach
    /// the store in one commit with other keys, which the caller then saves.
    void WriteWeaponUpgrademoneyNum(int32_t value);
    float attackBouns() const { return _attackBouns; }
    void SetAttackBouns(float value);
    float timeGain() const { return _timeGain; }
    void SetTimeGain(float value);
    float medalBonus() const { return _medalBonus; }
    void SetMedalBonus(float value);
    bool guide() const { return _guide; }
    void SetGuide(bool value);
    bool firstGame() const { return _firstGame; }
    void SetFirstGame(bool value);

    /// moneyNum + num, saturating, written and saved (also when num is 0).
    void GetMoneyReward(int32_t num);
    /// weaponUpgrademoneyNum + num, saturating, written and saved.
    void GetWeaponUpgradeMoney(int32_t num);
    /// Loads all seven values from their keys (absent keys give the fresh-install values).
    void Init();

protected:
    void SingletonAwake() override { Init(); }

private:
    int32_t _moneyNum = 0;
    int32_t _weaponUpgrademoneyNum = 0;
    float _attackBouns = 0;
    float _timeGain = 1;
    float _medalBonus = 0;
    bool _guide = false;
    bool _firstGame = true;  // also true before the values are loaded
};
