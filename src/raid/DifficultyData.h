// DifficultyData: the tuning of the five difficulty levels and the holder of the choice
// for the next raid.
//
// The table ("Data/Brindor/DifficultyDataManager", JSON) lists five rows in the order of
// LevelDifficulty, each with the chance of every goods quality in percent (entry i for
// quality i; they add up to 100), an ordinary enemy's hit points and weapon damage:
//   {"difficultyDatas":[{"levelDifficulty":0,"GoodsQualityProbability":[62,25,9,3,1],
//                        "hp":80,"damage":8}, ...]}
// The holder is one persistent instance, made on first use, so the difficulty chosen in
// the menu is the one the raid reads. The choice lives only as long as the run.
//
// Depends on: Singleton, Resources, Log; Json in the .cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Singleton.h"
#include "raid/GoodsData.h"

namespace Brindor {

/// The tuning of one difficulty.
struct DifficultyData {
    LevelDifficulty levelDifficulty = LevelDifficulty::Rookie;
    std::vector<float> GoodsQualityProbability;  // percent per quality, lowest quality first
    int32_t hp = 100;     // hit points of an ordinary enemy (a boss has 50 times this)
    int32_t damage = 50;  // damage of an ordinary enemy's weapon (a boss deals twice this)
};

/// The difficulty rows read from JSON text; none plus a log line naming `what` when malformed.
std::optional<std::vector<DifficultyData>> ParseDifficultyTable(std::string_view text,
                                                                std::string_view what);

class DifficultyDataManager : public Singleton<DifficultyDataManager> {
public:
    static constexpr const char* TABLE_PATH = "Data/Brindor/DifficultyDataManager";

    std::vector<DifficultyData> difficultyDatas;  // in LevelDifficulty order
    LevelDifficulty currentLevelDifficulty = LevelDifficulty::Rookie;

    /// The object Instance() makes when there is none (persistent; its Awake loads).
    static constexpr const char* OBJECT_NAME = "DifficultyDataManager";
    /// Loads the rows from TABLE_PATH (empty, logged, when missing or malformed).
    void Init();
    /// The row of a difficulty; none for values outside 0..4 or rows the table lacks.
    const DifficultyData* GetDifficultyData(LevelDifficulty levelDifficulty) const;

protected:
    void SingletonAwake() override { Init(); }
};

}  // namespace Brindor
