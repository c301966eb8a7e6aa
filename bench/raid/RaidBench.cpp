// RaidBench: one frame of a raid, headless (logic and physics; render skipped), with 30
// enemies, 10 allies and 50 bullets in flight, and the heap allocations such a frame makes
// once the pools are warm.
//
// "RaidFrame": the real "Game" scene (HUD, camera, managers) on an arena level written for
// the benchmark: a 48x32 hall with walls round it, the player in the middle, 30 enemies and
// 10 allies round it. Every fighter has hit points enough to last the run, so the fight goes
// on unchanged: enemies chase and hit the player, allies chase and hit enemies, and a turret
// keeps 50 of the player's bullets in flight in every direction (they hit enemies, pass
// walls and come back to the pool). Counters: "allocsPerFrame" (operator new calls per frame,
// measured over 600 frames after 300 of warm-up), "bulletsInFlight", "fighters".
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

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
#include "platform/render/RenderResources.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UI.h"
#include "raid/Allies.h"
#include "raid/Bullet.h"
#include "raid/Enemy.h"
#include "raid/GameManager.h"
#include "raid/PlayerController.h"
#include "raid/RaidTemplates.h"
#include "shell/LoadingManager.h"
#include "shell/PoolManager.h"
#include "shell/ShellObjects.h"

// ---- Counting allocations ------------------------------------------------------------------
// The global operator new counts while asked to; new and delete both go to malloc and free,
// which the compiler cannot see pairs, hence the silenced warning.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Brindor;

constexpr double FRAME = 1.0 / 60.0;
constexpr int ENEMIES = 30;
constexpr int ALLIES = 10;
constexpr int BULLETS = 50;
constexpr int WIDTH = 48, HEIGHT = 32;

// ---- The arena ---------------------------------------------------------------------------

std::string Prop(const char* name, const char* type, const std::string& value) {
    return std::string("{\"name\":\"") + name + "\",\"type\":\"" + type + "\",\"value\":" + value +
           "}";
}

/// A data folder whose Brindor/Maps/Map1.tmj is the arena.
std::string ArenaRoot() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "trio_bench_raid_arena";
    fs::create_directories(root / "Brindor/Maps");
    std::ostringstream floor, walls, objects;
    for (int r = 0; r < HEIGHT; ++r)
        for (int c = 0; c < WIDTH; ++c) {
            const bool edge = r == 0 || c == 0 || r == HEIGHT - 1 || c == WIDTH - 1;
            floor << (r || c ? "," : "") << 1;
            walls << (r || c ? "," : "") << (edge ? 2 : 0);
        }
    int id = 0;
    auto point = [&](const char* type, float x, float y) {
        const char* comma = id ? "," : "";
        ++id;
        objects << comma << "{\"id\":" << id << ",\"type\":\"" << type << "\",\"x\":" << x * 64
                << ",\"y\":" << y * 64 << ",\"point\":true}";
    };
    point("player", WIDTH / 2.0f, HEIGHT / 2.0f);
    for (int i = 0; i < ENEMIES; ++i) {
        const float a = i * 6.2831853f / ENEMIES;
        point("enemy", WIDTH / 2.0f + std::cos(a) * 9, HEIGHT / 2.0f + std::sin(a) * 9);
    }
    for (int i = 0; i < ALLIES; ++i) {
        const float a = i * 6.2831853f / ALLIES + 0.3f;
        point("ally", WIDTH / 2.0f + std::cos(a) * 4, HEIGHT / 2.0f + std::sin(a) * 4);
    }
    objects << ",{\"id\":" << ++id
            << ",\"type\":\"exit\",\"x\":64,\"y\":64,\"width\":128,\"height\":128}";
    const std::string sprite = "\"type\":\"string\",\"value\":";
    std::ofstream out(root / "Brindor/Maps/Map1.tmj");
    out << "{\"orientation\":\"orthogonal\",\"infinite\":false,\"width\":" << WIDTH
        << ",\"height\":" << HEIGHT << ",\"tilewidth\":64,\"tileheight\":64,"
        << "\"tilesets\":[{\"firstgid\":1,\"tiles\":["
        << "{\"id\":0,\"properties\":[" << Prop("sprite", "string", "\"Brindor/Tiles/Corridor\"")
        << "]},{\"id\":1,\"properties\":[" << Prop("sprite", "string", "\"Brindor/Tiles/Wall\"")
        << "]}]}],\"layers\":[{\"type\":\"tilelayer\",\"name\":\"Floor\",\"data\":[" << floor.str()
        << "]},{\"type\":\"tilelayer\",\"name\":\"Walls\",\"properties\":["
        << Prop("collides", "bool", "true") << "],\"data\":[" << walls.str()
        << "]},{\"type\":\"objectgroup\",\"name\":\"Objects\",\"objects\":[" << objects.str()
        << "]}]}";
    return root.string();
}

// ---- The raid ----------------------------------------------------------------------------

class Raid {
public:
    Raid() {
        Log::SetEchoToStderr(false);
        Engine::Init(7);
        Prefs::UseMemory();
        UI::Install();
        Audio::Install(Audio::Backend::Silent);
        Resources::SetSearchRoots({ArenaRoot(), TRIO_DATA_DIR, TRIO_ASSETS_DIR});
        Resources::ClearCache();
        RenderResources::Install();
        Physics2D::Install();
        Tweens::Install();
        HostBridge::Install(std::make_unique<DesktopHostBridge>(DesktopHostOptions{}));
        ShellObjects::Install();
        RegisterRaid();
        LoadingManager::Find()->loadingMapName = "Map1";
        SceneManager::LoadNow(RAID_SCENE);
        Engine::RunFrame(FRAME);
        for (CharacterBase* fighter : FindAll<CharacterBase>()) {
            fighter->maxHP = fighter->currentHP = 1000000000;  // the fight never ends
            ++fighters;
        }
        _bullet = Resources::Load<Template>(BULLET_PATH);
    }
    ~Raid() {
        Engine::Shutdown();
        Physics2D::Reset();
        Log::SetEchoToStderr(true);
    }

    /// One frame, after topping the bullets in flight up to BULLETS.
    void Frame() {
        PlayerController* player = GameManager::Player();
        int flying = 0;
        for (Bullet* bullet : FindAll<Bullet>())
            flying += bullet->inFlight() ? 1 : 0;
        for (; flying < BULLETS && player; ++flying) {
            _angle += 0.37f;
            GameObject& shot =
                PoolManager::Instance().Get(*_bullet, player->transform().position(), {0, 0, 0});
            shot.GetComponent<Bullet>()->Initialize({std::cos(_angle), std::sin(_angle)}, 1,
                                                    Faction::Allies, 9);
        }
        bulletsInFlight = flying;
        g_counting = counting;  // only the raid's own frame is counted, not the turret above
        Engine::RunFrame(FRAME);
        g_counting = false;
    }

    bool counting = false;

    int fighters = 0;
    int bulletsInFlight = 0;

private:
    std::shared_ptr<Template> _bullet;
    float _angle = 0;
};

void RaidFrame(benchmark::State& state) {
    Raid raid;
    for (int i = 0; i < 300; ++i)  // warm-up: every pool full, every text drawn once
        raid.Frame();
    g_allocations = 0;
    raid.counting = true;
    constexpr int MEASURED = 600;
    for (int i = 0; i < MEASURED; ++i)
        raid.Frame();
    raid.counting = false;
    const double perFrame = static_cast<double>(g_allocations.load()) / MEASURED;

    for (auto _ : state)
        raid.Frame();
    state.counters["allocsPerFrame"] = perFrame;
    state.counters["bulletsInFlight"] = raid.bulletsInFlight;
    state.counters["fighters"] = raid.fighters;
}
BENCHMARK(RaidFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
