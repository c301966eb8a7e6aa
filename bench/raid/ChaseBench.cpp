// ChaseBench: what finding the way costs when many enemies chase the player at once.
//
// "ChaseFrame/N": the real "Game" scene on the big campus (Map4), its own fighters switched
// off and N enemies standing on free cells all over the map, each searching the whole map,
// so all N chase the player round the buildings from the first frame. The player walks a
// slow circle, so the shared field is rebuilt as it would be in play. Counters: "chasers"
// (enemies still chasing), "fieldBuildsPerSecond" (of game time). Compare N = 30 with 300:
// the field is one pass either way, the rest is each chaser's look-up and the bodies.
//
// Each of those enemies searches a circle round the whole map, so the search's overlap query
// (every body against every body) weighs on the frame as much as the routes; "RouteLookups/N"
// is the routes alone: N chasers on free cells of the big campus each ask their way to the
// player once per iteration (one frame), the player stepping onto a new cell every 15 frames,
// so the shared field is rebuilt four times a second as in play.
//
// "FieldBuild": one distance-field pass over the big campus's grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/host/HostBridge.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderResources.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UI.h"
#include "raid/Allies.h"
#include "raid/ChaseRoutes.h"
#include "raid/Enemy.h"
#include "raid/GameManager.h"
#include "raid/Map.h"
#include "raid/PlayerController.h"
#include "raid/RaidTemplates.h"
#include "shell/LoadingManager.h"
#include "shell/ShellObjects.h"

namespace {

using namespace Brindor;

constexpr double FRAME = 1.0 / 60.0;
constexpr int32_t ENDLESS_HP = 1000000000;

class Campus {
public:
    explicit Campus(int chasers) {
        Log::SetEchoToStderr(false);
        Engine::Init(11);
        Prefs::UseMemory();
        UI::Install();
        Audio::Install(Audio::Backend::Silent);
        Resources::SetSearchRoots({TRIO_DATA_DIR, TRIO_ASSETS_DIR});
        Resources::ClearCache();
        RenderResources::Install();
        Physics2D::Install();
        Tweens::Install();
        HostBridge::Install(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}));
        ShellObjects::Install();
        RegisterRaid();
        LoadingManager::Find()->loadingMapName = "Map4";
        SceneManager::LoadNow(RAID_SCENE);
        Engine::RunFrame(FRAME);
        Populate(chasers);
        Engine::RunFrame(FRAME);
    }
    ~Campus() {
        Engine::Shutdown();
        Physics2D::Reset();
        Log::SetEchoToStderr(true);
    }

    void Frame() {
        if (PlayerController* player = GameManager::Player(); player && player->rb) {
            _angle += 0.01f;
            player->rb->MovePosition(_start + Vector2{std::cos(_angle), std::sin(_angle)} * 1.5f);
        }
        Engine::RunFrame(FRAME);
    }
    int Chasing() const {
        int chasing = 0;
        for (Enemy* enemy : FindAll<Enemy>())
            chasing += enemy->currentState != AiCharacter::EnemyState::Wander ? 1 : 0;
        return chasing;
    }

private:
    void Populate(int chasers) {
        Map* map = FindFirst<Map>();
        ChaseRoutes* routes = ChaseRoutes::Current();
        if (!map || !routes) return;
        for (const auto& enemy : map->enemies)
            if (enemy) enemy->gameObject().SetActive(false);
        for (const auto& ally : map->allies)
            if (ally) ally->gameObject().SetActive(false);
        if (PlayerController* player = GameManager::Player()) {
            player->maxHP = player->currentHP = ENDLESS_HP;
            _start = player->Position();
        }
        const NavGrid& grid = routes->grid;
        for (int placed = 0, tries = 0; placed < chasers && tries < 100000; ++tries) {
            const Vector2Int cell{Random::Range(0, grid.width()), Random::Range(0, grid.height())};
            if (grid.Blocked(cell)) continue;
            const Vector2 at = NavGrid::CentreOf(cell);
            GameObject* object = Instantiate(ENEMY_PATH, &map->transform());
            object->transform().SetPosition({at.x, at.y, 0});
            Enemy* enemy = object->GetComponent<Enemy>();
            enemy->detectRadius = 200;
            enemy->maxHP = ENDLESS_HP;
            ++placed;
        }
    }

    float _angle = 0;
    Vector2 _start;
};

void ChaseFrame(benchmark::State& state) {
    Campus campus(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i)
        campus.Frame();
    const int before = ChaseRoutes::Current() ? ChaseRoutes::Current()->fieldBuilds() : 0;
    int frames = 0;
    for (auto _ : state) {
        campus.Frame();
        ++frames;
    }
    const int builds = ChaseRoutes::Current() ? ChaseRoutes::Current()->fieldBuilds() - before : 0;
    state.counters["chasers"] = campus.Chasing();
    state.counters["fieldBuildsPerSecond"] = frames ? builds / (frames * FRAME) : 0;
}
BENCHMARK(ChaseFrame)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

void RouteLookups(benchmark::State& state) {
    Campus campus(0);
    ChaseRoutes* routes = ChaseRoutes::Current();
    PlayerController* player = GameManager::Player();
    if (!routes || !player) {
        state.SkipWithError("no map");
        return;
    }
    std::vector<Vector2> chasers;
    while (static_cast<int64_t>(chasers.size()) < state.range(0)) {
        const Vector2Int cell{Random::Range(0, routes->grid.width()),
                              Random::Range(0, routes->grid.height())};
        if (!routes->grid.Blocked(cell)) chasers.push_back(NavGrid::CentreOf(cell));
    }
    const Vector3 start = player->transform().position();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 15 == 0) {
            player->transform().SetPosition(start +
                                            Vector3{static_cast<float>(frame / 15 % 3), 0, 0});
            Engine::RunFrame(0.25);  // game time enough for the next rebuild
        }
        for (Vector2 at : chasers)
            benchmark::DoNotOptimize(routes->RouteRound(at, 0.36f, player->transform()));
    }
    state.counters["fieldBuilds"] = routes->fieldBuilds();
}
BENCHMARK(RouteLookups)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

void FieldBuild(benchmark::State& state) {
    Campus campus(0);
    ChaseRoutes* routes = ChaseRoutes::Current();
    if (!routes) {
        state.SkipWithError("no map");
        return;
    }
    DistanceField field;
    const Vector2Int goal{49, 37};
    for (auto _ : state) {
        field.Build(routes->grid, goal);
        benchmark::DoNotOptimize(field.Distance({0, 0}));
    }
}
BENCHMARK(FieldBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
