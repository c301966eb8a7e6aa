// DifficultyData: the difficulty table and its holder (see DifficultyData.h).
#include "raid/DifficultyData.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

namespace Brindor {
namespace {

// The keys have to match the table's spelling exactly, including the capital G of
// GoodsQualityProbability.
const JsonFields<DifficultyData> ROW_FIELDS{
    {"levelDifficulty", &DifficultyData::levelDifficulty},
    {"GoodsQualityProbability", &DifficultyData::GoodsQualityProbability},
    {"hp", &DifficultyData::hp},
    {"damage", &DifficultyData::damage},
};

// The JSON root is an object holding one array, so parsing needs this wrapper around the rows.
struct DifficultyFile {
    std::vector<DifficultyData> difficultyDatas;
};

// ROW_FIELDS describes each array element. It has to stay defined above, since objects in one
// source file are initialised in order of definition.
const JsonFields<DifficultyFile> FILE_FIELDS{
    {"difficultyDatas", &DifficultyFile::difficultyDatas, ROW_FIELDS},
};

constexpr int LEVEL_COUNT = 5;

}  // namespace

std::optional<std::vector<DifficultyData>> ParseDifficultyTable(std::string_view text,
                                                                std::string_view what) {
    std::optional<DifficultyFile> file = FromJson(text, FILE_FIELDS, what);
    if (!file) return std::nullopt;
    return std::move(file->difficultyDatas);
}

void DifficultyDataManager::Init() {
    // Clearing first means a failed reload leaves no rows rather than stale ones.
    difficultyDatas.clear();
    std::shared_ptr<TextAsset> asset = Resources::Load<TextAsset>(TABLE_PATH);
    if (!asset) {
        Log::Error(std::string("Brindor: no difficulty table at ") + TABLE_PATH);
        return;
    }
    std::optional<std::vector<DifficultyData>> rows = ParseDifficultyTable(asset->text, TABLE_PATH);
    if (rows) difficultyDatas = std::move(*rows);
    // A wrong count is only logged and the rows are kept. A failed parse also arrives here, with 0
    // rows.
    if (difficultyDatas.size() != LEVEL_COUNT) {
        Log::Warning("Brindor: the difficulty table has " + std::to_string(difficultyDatas.size()) +
                     " rows instead of 5");
    }
}

const DifficultyData* DifficultyDataManager::GetDifficultyData(
    LevelDifficulty levelDifficulty) const {
    // Rows are found by position; their own levelDifficulty is not consulted. With a table of
    // three rows, index 4 passes the first check and is stopped by the second. The pointer
    // returned leads into the vector, so it must not be kept across another Init.
    const int index = static_cast<int>(levelDifficulty);
    if (index < 0 || index >= LEVEL_COUNT) return nullptr;
    if (static_cast<size_t>(index) >= difficultyDatas.size()) return nullptr;
    return &difficultyDatas[static_cast<size_t>(index)];
}

}  // namespace Brindor
