// The commands that change the player's inventory: props, money and pickaxes.
//
// Each runs inside KovaniApp::SendCommand and writes the log lines the game's diagnostics
// rely on, each beginning with its class name.
//
// Depends on: Architecture (ArchCommand), PlayerModel, PropModel, WeaponModel, KovaniEvents.
#pragma once

#include <cstdint>
#include <string>

#include "mining/model/PlayerModel.h"
#include "mining/model/TableRows.h"
#include "platform/arch/Architecture.h"

namespace KovaniWorld {

/// Adds props, then logs "[AddPropCommand]: <id> <count>" for each kind added. Given a list
/// (one attack's haul), every prop of it is added with one save.
class AddPropCommand final : public ArchCommand {
public:
    AddPropCommand(std::string propUuid, int32_t count) : _props{{std::move(propUuid), count}} {}
    explicit AddPropCommand(ItemCounts props) : _props(std::move(props)) {}

protected:
    void OnExecute() override;

private:
    ItemCounts _props;
};

/// Logs "[RemovePropCommand]: <id> <count>", then removes props.
class RemovePropCommand final : public ArchCommand {
public:
    RemovePropCommand(std::string propUuid, int32_t count)
        : _propUuid(std::move(propUuid)), _count(count) {}

protected:
    void OnExecute() override;

private:
    std::string _propUuid;
    int32_t _count;
};

/// Logs "[AddMoneyCommand]: <money>", then adds the money.
class AddMoneyCommand final : public ArchCommand {
public:
    explicit AddMoneyCommand(int32_t money) : _money(money) {}

protected:
    void OnExecute() override;

private:
    int32_t _money;
};

/// Logs "[RemoveMoneyCommand]: <money>", then removes the money.
class RemoveMoneyCommand final : public ArchCommand {
public:
    explicit RemoveMoneyCommand(int32_t money) : _money(money) {}

protected:
    void OnExecute() override;

private:
    int32_t _money;
};

/// Sells every prop at its table price: one RemovePropCommand per prop, then one
/// AddMoneyCommand with the total (also when it is 0). A prop the table does not know is
/// kept, not given away for nothing.
class SellAllPropCommand final : public ArchCommand {
protected:
    void OnExecute() override;
};

/// Adds one pickaxe when the weapon table has it; otherwise logs and changes nothing.
class AddWeaponCommand final : public ArchCommand {
public:
    explicit AddWeaponCommand(std::string weaponUuid) : _weaponUuid(std::move(weaponUuid)) {}

protected:
    void OnExecute() override;

private:
    std::string _weaponUuid;
};

/// Buys a pickaxe at its purchase price; with too little money logs, sends
/// NotEnoughMoneyEvent and changes nothing.
class UnlockWeaponCommandWithMoney final : public ArchCommand {
public:
    explicit UnlockWeaponCommandWithMoney(WeaponInfo weapon) : _weapon(std::move(weapon)) {}

protected:
    void OnExecute() override;

private:
    WeaponInfo _weapon;
};

/// Sells one owned pickaxe back at its table's SellingPrice. The pickaxe in hand, one the
/// player does not own and one the table does not know are refused with a log line and
/// change nothing; `sold()` tells afterwards which it was.
class SellWeaponCommand final : public ArchCommand {
public:
    explicit SellWeaponCommand(std::string weaponUuid) : _weaponUuid(std::move(weaponUuid)) {}
    bool sold() const { return _sold; }

protected:
    void OnExecute() override;

private:
    std::string _weaponUuid;
    bool _sold = false;
};

}  // namespace KovaniWorld
