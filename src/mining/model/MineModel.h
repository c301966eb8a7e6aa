// MineModel: the mine table ("KovaniWorld/Csv/Mine"), one MineInfo per row in table order.
//
// Row: id, map symbol, tile name, icon name, name, health (float), prop id, description.
// Rows with fewer than 8 fields are skipped silently; a health that is not a number skips
// the row with a log line naming the file and line. Lookups take the first matching row.
//
// Depends on: Architecture (ArchModel), CsvTable, Resources, Log.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "mining/model/TableRows.h"
#include "platform/arch/Architecture.h"

namespace KovaniWorld {

class MineModel final : public ArchModel {
public:
    static constexpr const char* MINEINFO_PATH = "KovaniWorld/Csv/Mine";
    static constexpr const char* TILE_PATH = "KovaniWorld/Tile/";
    static constexpr const char* ICON_PATH = "KovaniWorld/Mine/";

    /// The first row whose symbol equals `symbol` exactly, or null (logged once per symbol).
    /// The row stays valid for the run: the table loads once.
    const MineInfo* GetMineInfoFromSymbol(std::string_view symbol) const;
    /// Every row in table order.
    const std::vector<MineInfo>& MineInfos() const { return _mineInfos; }

    /// Appends the rows of a table text; `source` names it in log lines.
    void LoadFromText(std::string_view text, std::string_view source);

protected:
    void OnInit() override;

private:
    std::vector<MineInfo> _mineInfos;
    mutable std::set<std::string, std::less<>> _reportedSymbols;
};

}  // namespace KovaniWorld
