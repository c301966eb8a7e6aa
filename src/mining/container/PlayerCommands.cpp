// PlayerCommands: changes of props, money and pickaxes (see PlayerCommands.h).
#include "mining/container/PlayerCommands.h"

#include <algorithm>

#include "mining/container/KovaniEvents.h"
#include "mining/model/PlayerModel.h"
#include "mining/model/PropModel.h"
#include "mining/model/WeaponModel.h"
#include "platform/engine/Log.h"
#include "platform/engine/Saturate.h"

namespace KovaniWorld {

// Carries out changes to the player's props, money and pickaxes. The simple commands hand their
// values to PlayerModel; the buying and selling ones first consult the tables or the player's
// holdings, then send simple commands for the money and most of the goods. A step whose model
// cannot be found is skipped. In a sale the goods leave the inventory before the money is added.
void AddPropCommand::OnExecute() {
    if (auto* player = GetModel<PlayerModel>()) player->AddProps(_props);
    for (const auto& [uuid, count] : _props)
        Log::Debug("[AddPropCommand]: " + uuid + " " + std::to_string(count));
}

void RemovePropCommand::OnExecute() {
    Log::Debug("[RemovePropCommand]: " + _propUuid + " " + std::to_string(_count));
    if (auto* player = GetModel<PlayerModel>()) player->RemoveProp(_propUuid, _count);
}

void AddMoneyCommand::OnExecute() {
    Log::Debug("[AddMoneyCommand]: " + std::to_string(_money));
    if (auto* player = GetModel<PlayerModel>()) player->AddMoney(_money);
}

void RemoveMoneyCommand::OnExecute() {
    Log::Debug("[RemoveMoneyCommand]: " + std::to_string(_money));
    if (auto* player = GetModel<PlayerModel>()) player->RemoveMoney(_money);
}

void SellAllPropCommand::OnExecute() {
    auto* player = GetModel<PlayerModel>();
    auto* props = GetModel<PropModel>();
    if (!player || !props) return;
    // Collects the price of the props being removed: 3 at 5 each and 2 at 10 each give one payment
    // of 35.
    int32_t total = 0;
    for (const auto& [uuid, count] : player->GetProps()) {
        const PropInfo* info = props->GetPropInfoFromUuid(uuid);
        if (!info) {
            // Only a store written with another table holds such props; keep them for it.
            Log::Warning("[SellAllPropCommand]: Can't find 「" + uuid + "」 prop; it is kept");
            continue;
        }
        SendCommand(RemovePropCommand(uuid, count));
        // A large stock at a high price must not wrap into a debt.
        total = SaturatingAdd(total, SaturatingMul(count, info->SellPrice));
    }
    SendCommand(AddMoneyCommand(total));
}

void AddWeaponCommand::OnExecute() {
    auto* weapons = GetModel<WeaponModel>();
    auto* player = GetModel<PlayerModel>();
    if (!weapons || !player) return;
    // Checked before the player is touched, so an id missing from the table does not enter the
    // inventory through this command.
    if (!weapons->HasWeapon(_weaponUuid)) {
        Log::Warning("[AddWeaponCommand]: Can't find 「" + _weaponUuid + "」 weapon");
        return;
    }
    player->AddWeapon(_weaponUuid, 1);
}

void UnlockWeaponCommandWithMoney::OnExecute() {
    auto* player = GetModel<PlayerModel>();
    if (!player) return;
    // Strictly less, so money equal to the price is enough: with 100 in hand a price of 100 passes
    // and 101 is refused.
    if (player->Money() < _weapon.PurchasePrice) {
        Log::Info("[UnlockWeaponCommandWithMoney]: Money is less");
        SendEvent<NotEnoughMoneyEvent>();
        return;
    }
    SendCommand(RemoveMoneyCommand(_weapon.PurchasePrice));
    SendCommand(AddWeaponCommand(_weapon.UUID));
}

void SellWeaponCommand::OnExecute() {
    auto* weapons = GetModel<WeaponModel>();
    auto* player = GetModel<PlayerModel>();
    if (!weapons || !player) return;
    const std::string name = "「" + _weaponUuid + "」";
    // Must come before the price lookup below, which dereferences the table row without a null
    // check of its own.
    if (!weapons->HasWeapon(_weaponUuid)) {
        Log::Warning("[SellWeaponCommand]: Can't find " + name + " weapon");
        return;
    }
    if (!player->HasWeapon(_weaponUuid)) {
        Log::Info("[SellWeaponCommand]: " + name + " is not owned");
        return;
    }
    // Selling the pickaxe in hand would leave the player with nothing to dig with.
    if (player->CurrentWeapon() == _weaponUuid) {
        Log::Info("[SellWeaponCommand]: " + name + " is in hand and cannot be sold");
        return;
    }
    // A negative SellingPrice counts as 0, so a sale cannot take money away: -5 in the table pays
    // 0.
    const int32_t price = std::max(weapons->GetWeaponInfoFromUuid(_weaponUuid)->SellingPrice, 0);
    Log::Info("[SellWeaponCommand]: " + _weaponUuid + " " + std::to_string(price));
    player->RemoveWeapon(_weaponUuid, 1);
    SendCommand(AddMoneyCommand(price));
    // Set only here, so after any of the returns above sold() still reads false.
    _sold = true;
}

}  // namespace KovaniWorld
