// A bot plays every map: it walks to every loot box and every exit by the level's routes
// while the map's enemies and allies fight round it, and no chaser may stand stuck.
//
// The bot is the player with hit points enough for the run, steered through its move stick
// along a distance field to a free cell beside each box (nearest first), then into each exit
// (whose countdowns are made too long to end the raid). A chaser counts as stuck when it stays
// in its chase for STUCK_LIMIT seconds without moving 0.1 units.
//
// The suite runs each map at 地狱 for a short while (SUITE_SECONDS), which catches chasers that
// stick; TRIO_RAID_BOT_SECONDS=300 runs five minutes of game time on every map at every
// difficulty and then also requires every box and exit reached; TRIO_RAID_BOT_MAP=Map2 plays
// that map only.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "RaidSceneSupport.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "raid/ChaseRoutes.h"
#include "raid/ExitPassage.h"
#include "raid/Map.h"
#include "raid/MapManager.h"
#include "raid/NavGrid.h"
#include "shell/GameJoysticks.h"

using namespace Brindor;

namespace {

constexpr float SUITE_SECONDS = 12;  // game time per map in the suite
constexpr float STUCK_LIMIT = 2;     // seconds
constexpr float STEP = 1.0f / 60;
constexpr int32_t ENDLESS_HP = 1000000000;

float RunSeconds() {
    const char* text = std::getenv("TRIO_RAID_BOT_SECONDS");
    const float seconds = text ? static_cast<float>(std::atof(text)) : 0;
    return seconds > 0 ? seconds : SUITE_SECONDS;
}

struct Goal {
    std::string name;
    Vector2Int cell;  // a free cell to walk to
    Rect area;        // reached once the player stands in it
};

/// Watches every chaser of the map for standing still while it chases.
class StuckWatch {
public:
    void Frame(const Map& map, float now) {
        auto watch = [&](const AiCharacter* c) {
            if (!c || c->isDead || !c->gameObject().activeInHierarchy()) return;
            Entry& e = _entries[c];
            if (c->currentState != AiCharacter::EnemyState::Chase) {
                e.chasing = false;
                return;
            }
            const Vector2 at = c->Position();
            if (!e.chasing || (at - e.anchor).magnitude() >= 0.1f) {
                e = {true, at, now};
                return;
            }
            if (now - e.since > longest) {
                longest = now - e.since;
                who = c->gameObject().name;
            }
        };
        for (const Ref<Enemy>& enemy : map.enemies)
            watch(enemy.get());
        for (const Ref<Allies>& ally : map.allies)
            watch(ally.get());
    }
    float longest = 0;
    std::string who;

private:
    struct Entry {
        bool chasing = false;
        Vector2 anchor;
        float since = 0;
    };
    std::map<const AiCharacter*, Entry> _entries;
};

class RaidBot : public RaidSceneTest {
protected:
    std::vector<Goal> Goals(const Map& map, const NavGrid& grid) {
        std::vector<Goal> goals;
        for (const Ref<GameObject>& box : map.lootBoxes) {
            const Vector2 at = Vector2(box->transform().position());
            const Vector2Int cell = NavGrid::CellOf(at);
            for (Vector2Int step :
                 {Vector2Int{0, -1}, Vector2Int{0, 1}, Vector2Int{-1, 0}, Vector2Int{1, 0},
                  Vector2Int{1, 1}, Vector2Int{-1, -1}, Vector2Int{1, -1}, Vector2Int{-1, 1}}) {
                const Vector2Int beside = cell + step;
                if (grid.Blocked(beside)) continue;
                // Reached once the box is within the player's reach to search it.
                goals.push_back({box->name, beside, {at.x - 2, at.y - 2, 4, 4}});
                break;
            }
        }
        for (const Ref<ExitPassage>& exit : map.exitPassages) {
            exit->extractTime = 1e9f;
            const Vector2 at = Vector2(exit->transform().position());
            const Vector2 size = exit->GetComponent<BoxCollider2D>()->size;
            goals.push_back({exit->gameObject().name,
                             NavGrid::CellOf(at),
                             {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y}});
        }
        return goals;
    }

    /// Fights back: the aim stick points at the nearest living enemy within reach of a shot,
    /// and the player's automatic attack fires.
    static void Aim(const Map& map, PlayerController& player) {
        Vector2 aim;
        float best = 6;
        for (const Ref<Enemy>& enemy : map.enemies) {
            if (!enemy || enemy->isDead || !enemy->gameObject().activeInHierarchy()) continue;
            const Vector2 offset = enemy->Position() - player.Position();
            if (offset.magnitude() < best) {
                best = offset.magnitude();
                aim = offset.normalized();
            }
        }
        player.aimJoystick->inputVector = aim;
    }

    /// Plays `seconds` of game time; answers the goals not reached.
    std::vector<std::string> Play(float seconds, StuckWatch& stuck) {
        Map& map = *FindFirst<MapManager>()->placed;
        ChaseRoutes& routes = *ChaseRoutes::Current();
        PlayerController& player = *GameManager::Player();
        player.maxHP = player.currentHP = ENDLESS_HP;
        std::vector<Goal> goals = Goals(map, routes.grid);
        DistanceField field;
        int current = -1;
        Vector2 anchor = player.Position();
        float still = 0, sidestep = 0;
        Vector2 side;
        for (float t = 0; t < seconds && !goals.empty(); t += STEP) {
            if (current < 0) {  // the nearest goal left, by straight line
                float best = 1e9f;
                for (size_t i = 0; i < goals.size(); ++i) {
                    const float d =
                        (NavGrid::CentreOf(goals[i].cell) - player.Position()).magnitude();
                    if (d < best) best = d, current = static_cast<int>(i);
                }
                field.Build(routes.grid, goals[static_cast<size_t>(current)].cell);
            }
            const Goal& goal = goals[static_cast<size_t>(current)];
            Vector2 way = (NavGrid::CentreOf(goal.cell) - player.Position()).normalized();
            if (auto steer = field.Steer(routes.grid, player.Position(), 0.36f)) way = *steer;
            // Pressed against a fighter: a moment sideways.
            if ((player.Position() - anchor).magnitude() > 0.3f) {
                anchor = player.Position();
                still = 0;
            } else if ((still += STEP) > 0.6f) {
                still = 0;
                sidestep = 0.4f;
                side = Vector2{-way.y, way.x} * (Random::value() < 0.5f ? 1.0f : -1.0f);
            }
            if (sidestep > 0) {
                sidestep -= STEP;
                way = side;
            }
            player.moveJoystick->inputVector = way;
            Aim(map, player);
            Step();
            stuck.Frame(map, Time::time());
            if (goal.area.Contains(player.Position())) {
                goals.erase(goals.begin() + current);
                current = -1;
            }
        }
        player.moveJoystick->inputVector = {};
        player.aimJoystick->inputVector = {};
        if (!goals.empty())
            std::printf("bot stopped at %.1f, %.1f heading for %s\n", player.Position().x,
                        player.Position().y,
                        goals[static_cast<size_t>(std::max(current, 0))].name.c_str());
        std::vector<std::string> missed;
        for (const Goal& goal : goals)
            missed.push_back(goal.name);
        return missed;
    }
};

}  // namespace

TEST_F(RaidBot, EveryMapIsPlayedWithoutAStuckChaserAndEveryBoxAndExitIsReached) {
    const float seconds = RunSeconds();
    const bool full = seconds >= 240;
    std::vector<LevelDifficulty> difficulties = {LevelDifficulty::Hell};
    if (full)
        difficulties = {LevelDifficulty::Rookie, LevelDifficulty::Easy, LevelDifficulty::Normal,
                        LevelDifficulty::Difficulty, LevelDifficulty::Hell};
    const char* only = std::getenv("TRIO_RAID_BOT_MAP");
    for (const char* name : {"Map1", "Map2", "Map3", "Map4"}) {
        if (only && std::string(only) != name) continue;
        for (LevelDifficulty difficulty : difficulties) {
            LoadRaid(name, difficulty);
            StuckWatch stuck;
            const std::vector<std::string> missed = Play(seconds, stuck);
            const std::string where =
                std::string(name) + " difficulty " + std::to_string(static_cast<int>(difficulty));
            EXPECT_LE(stuck.longest, STUCK_LIMIT) << where << ": " << stuck.who;
            if (full) {
                for (const std::string& goal : missed)
                    ADD_FAILURE() << where << ": the bot never reached " << goal;
            }
            std::printf("%s: longest chaser standstill %.2f s (%s), %zu goals left\n",
                        where.c_str(), stuck.longest, stuck.who.c_str(), missed.size());
            SceneManager::LoadNow("Main");
            Step();
        }
    }
}
