// Services: what the weapon-upgrade game borrows from the application shell.
//
// The toast bar, the game's money ("丹药", the settings store's weaponUpgrademoneyNum) and
// the HUD's quick bar belong to the shell and the views. The game reaches them only through
// this one table of functions, so the shell plugs its services in at start-up without any
// change here. Until it does: toasts are skipped, money is read from and written to the
// persistent store directly (key "weaponUpgrademoneyNum", 0 when absent, saved at once),
// and the quick bar is not refreshed. A service set that plugs in its own money plugs in
// all three money functions. Tests plug in their own functions to watch toasts.
//
// Depends on: Prefs, Saturate.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace WeaponUpgrade {

/// The shell's services as the upgrade game sees them; an empty function means "absent".
struct Services {
    /// Shows one toast (the shell's MessageManager::ShowMessage).
    std::function<void(const std::string&)> showToast;
    /// The current money (the shell's PlayerPrefsManager weaponUpgrademoneyNum).
    std::function<int32_t()> getMoney;
    /// Replaces the money; must make the value durable before it returns.
    std::function<void(int32_t)> setMoney;
    /// Replaces the money in the store without saving it; the caller saves the store, so
    /// the money lands in one commit with the other keys it changed.
    std::function<void(int32_t)> writeMoney;
    /// Re-shows the HUD's quick bar from the backpack (BackpackUI::UpdateBackpackUI).
    std::function<void()> refreshQuickBar;
};

/// The store key of the money and its value when the key is absent.
inline constexpr const char* MONEY_KEY = "weaponUpgrademoneyNum";
inline constexpr int32_t MONEY_DEFAULT = 0;

/// The services in use; change members to plug in the shell's.
Services& CurrentServices();
/// The stand-ins used until the shell plugs in: no toast, money in the store, no quick bar.
Services DefaultServices();
/// Puts the stand-ins back (tests, shell shut-down).
void ResetServices();

/// Shows a toast when a toast service is present.
void ShowToast(const std::string& text);
/// Refreshes the quick bar when one is present.
void RefreshQuickBar();
/// Whether money can be read, set and written.
bool HasMoneyStore();
/// The current money; 0 when there is no money store.
int32_t GetMoney();
/// Replaces the money (nothing happens without a money store).
void SetMoney(int32_t amount);
/// Replaces the money without saving the store (nothing happens without a money store).
void WriteMoney(int32_t amount);
/// Adds money, saturating at the 32-bit limits so a rich player never wraps to debt.
void AddMoney(int32_t amount);

}  // namespace WeaponUpgrade
