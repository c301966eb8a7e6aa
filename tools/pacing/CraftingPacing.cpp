// CraftingPacing: the greedy crafter (see CraftingPacing.h).
#include "CraftingPacing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "SimClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryPrefs.h"
#include "platform/store/Prefs.h"
#include "shell/PlayerPrefsManager.h"
#include "upgrade/BackpackManager.h"
#include "upgrade/Block.h"
#include "upgrade/Bonuses.h"
#include "upgrade/GoodsDataManager.h"
#include "upgrade/Medal.h"
#include "upgrade/StageData.h"
#include "upgrade/WeaponCraftingManager.h"

using namespace WeaponUpgrade;

namespace {

constexpr double MOVE_SPEED = 2;        // world units per second (the player's run)
constexpr double TIME_BONUS_EVERY = 1;  // seconds between two time-bonus ticks
constexpr double BASE_DAMAGE = 1;       // the player's baseDamage
constexpr double BREAKS_PER_WALK = 20;  // breaks a walk to another block is weighed over

struct StageTarget {
    Block* block = nullptr;
    const StageBlock* row = nullptr;
};

class GreedyCrafter {
public:
    GreedyCrafter() : _log("crafting", 0, "craft") {}

    PacingLog Run(double seconds) {
        if (!Setup()) return std::move(_log);
        Goal("start");
        while (_clock.Now() < seconds) {
            CraftBest();
            TakeMedal();
            const StageTarget target = ChooseTarget();
            if (!target.block) break;
            Walk(target.row->x);
            SwingUntilBroken(target);
        }
        return std::move(_log);
    }

private:
    bool Setup() {
        PlayerPrefsManager::Instance();
        GoodsDataManager& goods = GoodsDataManager::Instance();
        BackpackManager::Instance();
        WeaponCraftingManager& crafting = WeaponCraftingManager::Instance();
        _stage = StageData::Load();
        if (!_stage || !goods.goodsDataScriptObject || !crafting.recipeDatabase) return false;
        for (const StageBlock& row : _stage->blocks) {
            Block& block = GameObject::Create(row.name).AddComponent<Block>();
            block.maxHP = row.maxHP;
            block.dropTable = row.dropTable;
            _blocks.push_back({&block, &row});
        }
        Engine::RunFrame(0);  // the blocks start full
        _ladder.push_back(*goods.goodsDataScriptObject->GetWeaponDataByName("木镐"));
        for (const WeaponData& row : goods.goodsDataScriptObject->weaponDatas) {
            if (crafting.recipeDatabase->GetEntry(row.name)) _ladder.push_back(row);
        }
        _log = PacingLog("crafting", static_cast<int>(_ladder.size()) - 1, "craft");
        _held = _ladder.front();
        _x = _stage->playerStart.x;
        return true;
    }

    static double Strength(const WeaponData& w) { return w.damage / std::max(w.attackCD, 0.05f); }
    int TierOf(const WeaponData& w) const {
        for (size_t i = 0; i < _ladder.size(); ++i)
            if (_ladder[i].name == w.name) return static_cast<int>(i);
        return 0;
    }
    void Goal(const std::string& what) { _log.Goal(_clock.Now(), TierOf(_held), what); }

    /// Game time passes; the scene's time bonus ticks once a second.
    void Wait(double seconds) {
        _clock.Wait(seconds);
        while (_nextTick <= _clock.Now()) {
            AddTimeGain(TIME_GAIN_STEP);
            _nextTick += TIME_BONUS_EVERY;
        }
        const int32_t now = Money();
        _log.Income(_clock.Now(), int64_t{now} - _lastMoney);
        _lastMoney = now;
        _log.Tick(_clock.Now(), now);
    }
    static int32_t Money() { return PlayerPrefsManager::Instance().weaponUpgrademoneyNum(); }
    void Walk(float toX) {
        Wait(std::abs(toX - _x) / MOVE_SPEED);
        _x = toX;
    }

    float Damage() const {
        const PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
        return DamagePerHit(BASE_DAMAGE, prefs.attackBouns(), prefs.timeGain(), prefs.medalBonus(),
                            _held.damage);
    }

    void SwingUntilBroken(const StageTarget& target) {
        const float full = target.block->maxHP;
        for (;;) {
            // One hit per swing, and every swing raises the attack bonus.
            AddAttackBonus(_held.damage);
            target.block->TakeDamage(Damage());
            const bool broke = target.block->currentHP() >= full;
            Wait(_held.attackCD);
            if (broke) return;
        }
    }

    bool Holds(const WeaponData& w) const {
        return BackpackManager::Instance().HasItem(NameText(w.name), 1);
    }

    /// Crafts the strongest weapon it can pay (repeatedly) and takes the strongest in hand.
    void CraftBest() {
        WeaponCraftingManager& crafting = WeaponCraftingManager::Instance();
        for (bool crafted = true; crafted;) {
            crafted = false;
            for (size_t i = _ladder.size(); i-- > 1;) {
                const WeaponData& w = _ladder[i];
                if (Holds(w) || Strength(w) <= Strength(_held) || !crafting.CanCraft(w.name))
                    continue;
                if (!crafting.Craft(w.name)) continue;
                _lastMoney = Money();  // what a craft pays is not income
                _log.FirstReward(_clock.Now());
                _held = w;
                Goal(NameText(w.name));
                crafted = true;
                break;
            }
        }
    }

    /// Past the top of the ladder a medal starts it again, stronger.
    void TakeMedal() {
        if (!CanEarnMedal() || !EarnMedal()) return;
        _held = _ladder.front();
        _lastMoney = Money();
        ++_medals;
        _log.Goal(_clock.Now(), TierOf(_held), "奖章 " + std::to_string(_medals));
    }

    /// The next weapon up the ladder that it does not hold.
    const WeaponData* NextWeapon() const {
        for (size_t i = 1; i < _ladder.size(); ++i)
            if (Strength(_ladder[i]) > Strength(_held) && !Holds(_ladder[i])) return &_ladder[i];
        return nullptr;
    }

    /// Seconds a break of the block takes, with the walk there shared by the breaks that
    /// follow it (a player moves to stay, not for one break).
    double BreakSeconds(const StageTarget& t) const {
        const double hits = std::ceil(t.block->currentHP() / std::max(Damage(), 1e-6f));
        return hits * _held.attackCD + std::abs(t.row->x - _x) / MOVE_SPEED / BREAKS_PER_WALK;
    }

    /// What one break of the block gives of a material (pieces) or of 丹药.
    static double Yield(const StageTarget& t, const RecipeRequirement& need) {
        double sum = 0;
        for (const DropEntry& e : t.row->dropTable.dropEntries) {
            if (need.resourceType == ResourceType::Money && e.type == DropType::Gold)
                sum += e.probability * e.goldAmount;
            if (need.resourceType == ResourceType::Material && e.type == DropType::Material &&
                NameText(e.materialName) == need.resourceID)
                sum += e.probability * (e.minCount + e.maxCount) / 2.0;
        }
        return sum;
    }

    /// The first requirement of the next weapon's cheapest option that is not met yet.
    std::optional<RecipeRequirement> Lacking() const {
        const WeaponData* next = NextWeapon();
        if (!next) return std::nullopt;
        const WeaponRecipeEntry* entry =
            WeaponCraftingManager::Instance().recipeDatabase->GetEntry(next->name);
        if (!entry || entry->options.empty()) return std::nullopt;
        const int32_t money = PlayerPrefsManager::Instance().weaponUpgrademoneyNum();
        for (const RecipeRequirement& need : entry->options.front().requirements) {
            const bool met =
                need.resourceType == ResourceType::Money
                    ? money >= need.amount
                    : BackpackManager::Instance().HasItem(need.resourceID, need.amount);
            if (!met) return need;
        }
        return std::nullopt;
    }

    StageTarget ChooseTarget() const {
        RecipeRequirement need;
        need.resourceType = ResourceType::Money;  // with nothing to aim for: 丹药
        if (std::optional<RecipeRequirement> lacking = Lacking()) need = *lacking;
        StageTarget best;
        double bestRate = -1;
        for (const StageTarget& t : _blocks) {
            const double rate = Yield(t, need) / std::max(BreakSeconds(t), 0.05);
            if (rate > bestRate) {
                bestRate = rate;
                best = t;
            }
        }
        return best;
    }

    PacingLog _log;
    SimClock _clock;
    std::optional<StageData> _stage;
    std::vector<StageTarget> _blocks;
    std::vector<WeaponData> _ladder;  // 木镐, then every weapon with a recipe in store order
    WeaponData _held;
    float _x = 0;
    double _nextTick = 0;
    int32_t _lastMoney = 0;
    int _medals = 0;
};

}  // namespace

PacingLog RunCraftingPacing(const CraftingPacingOptions& options) {
    // The games' own log lines are quiet unless asked for (TRIO_PACING_LOG=1).
    Log::SetEchoToStderr(std::getenv("TRIO_PACING_LOG") != nullptr);
    Engine::Init(options.seed);
    Prefs::UseBackend(std::make_unique<MemoryPrefs>());
    Resources::SetSearchRoots({options.dataDir});
    PacingLog log = GreedyCrafter().Run(options.seconds);
    Engine::Shutdown();
    Prefs::Close();
    return log;
}
