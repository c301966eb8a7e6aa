// Services: the upgrade game's seam to the shell (see Services.h).
#include "upgrade/Services.h"

#include "platform/engine/Saturate.h"
#include "platform/store/Prefs.h"

namespace WeaponUpgrade {

// Routes the game's money, toasts and quick-bar refreshes through one replaceable table of
// functions. CurrentServices owns that table, and the helpers below test the slots they need
// before calling them. Money is reached only when all three of its functions are present.
Services DefaultServices() {
    Services services;
    services.getMoney = [] { return Prefs::GetInt(MONEY_KEY, MONEY_DEFAULT); };
    services.setMoney = [](int32_t amount) {
        Prefs::SetInt(MONEY_KEY, amount);
        Prefs::Save();
    };
    services.writeMoney = [](int32_t amount) { Prefs::SetInt(MONEY_KEY, amount); };
    return services;
}

Services& CurrentServices() {
    // Built on the first call and shared from then on, so a member changed through the reference
    // affects later calls everywhere.
    static Services services = DefaultServices();
    return services;
}

void ResetServices() {
    // Assigns into the same object, so references obtained earlier stay valid and see the
    // defaults.
    CurrentServices() = DefaultServices();
}

void ShowToast(const std::string& text) {
    if (CurrentServices().showToast) CurrentServices().showToast(text);
}

void RefreshQuickBar() {
    if (CurrentServices().refreshQuickBar) CurrentServices().refreshQuickBar();
}

bool HasMoneyStore() {
    const Services& services = CurrentServices();
    return services.getMoney && services.setMoney && services.writeMoney;
}

int32_t GetMoney() {
    return HasMoneyStore() ? CurrentServices().getMoney() : 0;
}

void SetMoney(int32_t amount) {
    if (HasMoneyStore()) CurrentServices().setMoney(amount);
}

void WriteMoney(int32_t amount) {
    if (HasMoneyStore()) CurrentServices().writeMoney(amount);
}

// A balance of 2147483600 plus 100 ends at 2147483647. The result goes through SetMoney, so with
// the default services it is also saved.
void AddMoney(int32_t amount) {
    // Saturating: gold drops and refunds must never wrap a large balance into debt.
    if (HasMoneyStore()) SetMoney(SaturatingAdd(GetMoney(), amount));
}

}  // namespace WeaponUpgrade
