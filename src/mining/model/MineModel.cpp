// MineModel: loading the mine table (see MineModel.h).
#include "mining/model/MineModel.h"

#include "mining/model/CsvTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace KovaniWorld {

namespace {
// Turns the mine table into MineInfo rows and finds a row by its map symbol. OnInit passes the
// table text to LoadFromText, which appends to _mineInfos, and GetMineInfoFromSymbol scans that
// list from the front. A missing table leaves the list empty, so every lookup then answers null.
constexpr size_t MINE_FIELDS = 8;
}

void MineModel::OnInit() {
    if (auto text = LoadTableText(MINEINFO_PATH, "MineModel")) LoadFromText(*text, MINEINFO_PATH);
}

void MineModel::LoadFromText(std::string_view text, std::string_view source) {
    for (const CsvLine& line : ReadCsvLines(text)) {
        const auto& f = line.fields;
        if (f.size() < MINE_FIELDS) continue;
        // Parsed before any sprite is loaded, so a rejected row loads nothing.
        const std::optional<float> health = ParseCsvFloat(f[5]);
        if (!health) {
            LogBadNumber("MineModel", source, line.lineNumber, "health", f[5]);
            continue;
        }
        MineInfo info;
        info.Uuid = f[0];
        info.Symbol = f[1];
        info.TilePath = TILE_PATH + f[2];
        info.Tile = Resources::Load<Sprite>(info.TilePath);
        info.MineIconPath = ICON_PATH + f[3];
        info.MineIcon = Resources::Load<Sprite>(info.MineIconPath);
        info.MineName = f[4];
        info.Health = *health;
        info.PropUuid = f[6];
        info.Description = f[7];
        // Growth may move the rows, so pointers from the lookup hold only until the next append.
        _mineInfos.push_back(std::move(info));
    }
}

const MineInfo* MineModel::GetMineInfoFromSymbol(std::string_view symbol) const {
    for (const MineInfo& info : _mineInfos) {
        if (info.Symbol == symbol) return &info;
    }
    // insert reports true only for a new symbol, so repeats stay quiet.
    if (_reportedSymbols.insert(std::string(symbol)).second) {
        Log::Warning("[MineModel]: No mine has the symbol 「" + std::string(symbol) + "」");
    }
    return nullptr;
}

}  // namespace KovaniWorld
