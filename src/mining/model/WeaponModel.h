// WeaponModel: the weapon table ("KovaniWorld/Csv/Weapon"), one WeaponInfo per pickaxe row.
//
// Row: id, name, icon name, attack damage (float), attack gap in seconds (float), attack
// distance in cells (integer), purchase price (integer), selling price (integer). Rows with
// fewer than 8 fields are skipped silently; a number field that does not parse skips the row
// with a log line naming the file and line. After loading, the number of rows is logged.
//
// An id that no row has falls back to the table's first row, so a stored pickaxe missing
// from the table still gives the player something to hold. With no rows at all there is
// nothing to fall back on: the lookup answers null and says so in the log once.
//
// Depends on: Architecture (ArchModel), CsvTable, Resources, Log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mining/model/TableRows.h"
#include "platform/arch/Architecture.h"

namespace KovaniWorld {

class WeaponModel final : public ArchModel {
public:
    static constexpr const char* WEAPONINFO_PATH = "KovaniWorld/Csv/Weapon";
    static constexpr const char* ICON_PATH = "KovaniWorld/WeaponIcon/";

    /// The first row with this id, else the first row; null only when the table is empty.
    /// Valid for the run.
    const WeaponInfo* GetWeaponInfoFromUuid(std::string_view uuid) const;
    /// Whether some row has this id (a question about the table, not the inventory).
    bool HasWeapon(std::string_view uuid) const;
    /// Every row in table order (the shop's order).
    const std::vector<WeaponInfo>& WeaponInfos() const { return _weaponInfos; }

    /// Appends the rows of a table text; `source` names it in log lines.
    void LoadFromText(std::string_view text, std::string_view source);

protected:
    void OnInit() override;

private:
    const WeaponInfo* Find(std::string_view uuid) const;

    std::vector<WeaponInfo> _weaponInfos;
    mutable bool _reportedEmpty = false;
};

}  // namespace KovaniWorld
