// PropModel: loading the prop table (see PropModel.h).
#include "mining/model/PropModel.h"

#include "mining/model/CsvTable.h"
#include "platform/engine/Resources.h"

namespace KovaniWorld {

namespace {
// Turns the prop table into PropInfo rows and finds a row by id. OnInit passes the table text to
// LoadFromText, which appends to _propInfos; the lookup scans that list and answers null without
// logging.
constexpr size_t PROP_FIELDS = 5;
}

void PropModel::OnInit() {
    if (auto text = LoadTableText(PROPINFO_PATH, "PropModel")) LoadFromText(*text, PROPINFO_PATH);
}

void PropModel::LoadFromText(std::string_view text, std::string_view source) {
    for (const CsvLine& line : ReadCsvLines(text)) {
        const auto& f = line.fields;
        if (f.size() < PROP_FIELDS) continue;
        // The whole field must be an integer, so "12.5" rejects the row before its icon is loaded.
        const std::optional<int32_t> price = ParseCsvInt(f[3]);
        if (!price) {
            LogBadNumber("PropModel", source, line.lineNumber, "sell price", f[3]);
            continue;
        }
        PropInfo info;
        info.Uuid = f[0];
        info.PropName = f[1];
        info.PropIconPath = ICON_PATH + f[2];
        info.PropIcon = Resources::Load<Sprite>(info.PropIconPath);
        info.SellPrice = *price;
        info.Description = f[4];
        // An append may move earlier rows, which ends the life of pointers already handed out.
        _propInfos.push_back(std::move(info));
    }
}

const PropInfo* PropModel::GetPropInfoFromUuid(std::string_view uuid) const {
    for (const PropInfo& info : _propInfos) {
        if (info.Uuid == uuid) return &info;
    }
    return nullptr;
}

}  // namespace KovaniWorld
