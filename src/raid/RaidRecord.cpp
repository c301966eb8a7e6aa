// RaidRecord: the running mark, the left raid's settling and the last result (see RaidRecord.h).
#include "raid/RaidRecord.h"

#include "platform/engine/Log.h"
#include "platform/engine/Saturate.h"
#include "platform/engine/Time.h"
#include "platform/store/Prefs.h"
#include "raid/BackpackManager.h"

namespace Brindor {

// The function-local static is built on the first call, so callers do not depend on start-up
// order. The whole program shares this one state.
RaidRecord::State& RaidRecord::S() {
    static State state;
    return state;
}

// Starts from a fresh result, so a count left by an unfinished raid cannot carry over. An untaken
// ended result stays available.
void RaidRecord::Begin(std::string map, LevelDifficulty difficulty) {
    RaidResult result;
    result.map = std::move(map);
    result.difficulty = difficulty;
    S().current = result;
    S().startedAt = Time::time();
    Prefs::SetInt(RUNNING_KEY, 1);
    Prefs::Save();  // a kill from here on counts as a raid left
    Log::Info("淘珑开始: " + S().current->map + " " + DifficultyTitle(difficulty));
}

void RaidRecord::EnemyBeaten() {
    if (S().current) S().current->enemiesBeaten = SaturatingAdd(S().current->enemiesBeaten, 1);
}

void RaidRecord::End(bool extracted, int32_t value) {
    // Comes before the early return, so the mark goes even when memory holds no raid.
    Prefs::DeleteKey(RUNNING_KEY);
    // A second End finds no current raid and leaves the first result as it was.
    if (!S().current) return;
    RaidResult result = *S().current;
    result.extracted = extracted;
    result.value = value;
    // Started at 12.5 and ended at 100 gives 87.5 game seconds.
    result.seconds = Time::time() - S().startedAt;
    S().ended = result;
    S().current.reset();
}

bool RaidRecord::running() {
    return S().current.has_value();
}

std::optional<RaidResult> RaidRecord::TakeResult() {
    std::optional<RaidResult> result = S().ended;
    // Copying an optional does not empty the source; without this reset the same result would be
    // handed out again.
    S().ended.reset();
    return result;
}

bool RaidRecord::SettleLeftRaid() {
    // While a raid runs here, the mark belongs to it and must not be settled.
    if (!Prefs::HasKey(RUNNING_KEY) || running()) return false;
    BackpackManager& backpack = BackpackManager::Instance();
    backpack.LoadBackpack();  // the saved one: a left raid's loot was never saved
    std::erase_if(backpack.backpack, [](const auto& entry) { return entry->CanDiscard(); });
    Prefs::DeleteKey(RUNNING_KEY);
    backpack.SaveBackpack();  // commits the lost goods and the cleared mark together
    Log::Warning("上次淘珑未撤离：按撤离失败结算，可丢弃的物品已丢失");
    return true;
}

std::string RaidRecord::MapTitle(const std::string& map) {
    if (map == "Map1") return "小学部";
    if (map == "Map2") return "初中部";
    if (map == "Map3") return "体育馆";
    if (map == "Map4") return "大校园";
    return map;
}

const char* RaidRecord::DifficultyTitle(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Rookie:
            return "新手";
        case LevelDifficulty::Easy:
            return "简单";
        case LevelDifficulty::Normal:
            return "普通";
        case LevelDifficulty::Difficulty:
            return "困难";
        case LevelDifficulty::Hell:
            return "地狱";
    }
    // Reached only by a value outside the five cases.
    return "";
}

// Leaves the stored mark alone, so Begin followed by Reset looks to SettleLeftRaid like a
// restarted program.
void RaidRecord::Reset() {
    S() = State{};
}

}  // namespace Brindor
