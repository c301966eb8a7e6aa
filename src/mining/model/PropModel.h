// PropModel: the prop table ("KovaniWorld/Csv/Prop"), one PropInfo per row in table order.
//
// Row: id, name, icon name, sell price (integer), description. Rows with fewer than 5 fields
// are skipped silently; a sell price that is not an integer skips the row with a log line
// naming the file and line. Lookups take the first matching row.
//
// Depends on: Architecture (ArchModel), CsvTable, Resources, Log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mining/model/TableRows.h"
#include "platform/arch/Architecture.h"

namespace KovaniWorld {

class PropModel final : public ArchModel {
public:
    static constexpr const char* PROPINFO_PATH = "KovaniWorld/Csv/Prop";
    static constexpr const char* ICON_PATH = "KovaniWorld/Prop/";

    /// The first row with this id, or null when no row has it. Valid for the run.
    const PropInfo* GetPropInfoFromUuid(std::string_view uuid) const;
    /// Every row in table order.
    const std::vector<PropInfo>& PropInfos() const { return _propInfos; }

    /// Appends the rows of a table text; `source` names it in log lines.
    void LoadFromText(std::string_view text, std::string_view source);

protected:
    void OnInit() override;

private:
    std::vector<PropInfo> _propInfos;
};

}  // namespace KovaniWorld
