// PhysicsBench: the cost of one fixed step with 500 dynamic bodies, each carrying a trigger
// area, among 2,000 static tiles.
//
// Two scenes: "Wander" floats the bodies with gravity 0 and gives each a new direction now
// and then (the raid game: characters with interaction areas among walls); "Pile" lets them
// fall onto a tile floor and settle (the side-view games). Each iteration runs one frame of
// exactly one fixed step, so the time includes FixedUpdate, the sync of bodies and shapes,
// the Box2D step, the write-back and the trigger callbacks. "DigWhileWandering" also removes
// and restores one tile per step, as the mining game does.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Grid.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Tilemap.h"
#include "platform/physics/TilemapCollider2D.h"

namespace {

constexpr int BODIES = 500;
constexpr int ARENA_W = 100, ARENA_H = 60;  // cells; the walls and pillars make 2,000 tiles

struct Wanderer : public Component {
    Rigidbody2D* rb = nullptr;
    Vector2 direction;
    int stepsLeft = 0;
    int seed = 0;
    void FixedUpdate() override {
        if (--stepsLeft <= 0) {
            const float angle =
                static_cast<float>((seed = seed * 1103515245 + 12345) & 0xFFFF) / 65536.0f * 2 * PI;
            direction = {std::cos(angle) * 3, std::sin(angle) * 3};
            stepsLeft = 50;
        }
        rb->SetVelocity(direction);
    }
};

struct Listener : public Component {
    int heard = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++heard; }
    void OnTriggerStay2D(Collider2D&) override { ++heard; }
    void OnTriggerExit2D(Collider2D&) override { ++heard; }
};

Tilemap& BuildArena(int& tiles) {
    static auto stone = std::make_shared<Tile>();
    GameObject& grid = GameObject::Create("Grid");
    grid.AddComponent<Grid>();
    GameObject& layer = GameObject::Create("Walls", &grid.transform());
    auto& map = layer.AddComponent<Tilemap>();
    layer.AddComponent<TilemapCollider2D>();
    tiles = 0;
    auto put = [&](int x, int y) {
        if (!map.HasTile({x, y, 0})) {
            map.SetTile({x, y, 0}, stone);
            ++tiles;
        }
    };
    for (int x = 0; x < ARENA_W; ++x) {
        for (int y : {0, 1, ARENA_H - 1})
            put(x, y);
    }
    for (int y = 0; y < ARENA_H; ++y) {
        put(0, y);
        put(ARENA_W - 1, y);
    }
    // Pillars of 3 x 3 cells until the map holds 2,000 tiles.
    for (int i = 0; tiles < 2000; ++i) {
        const int px = 4 + (i * 7) % (ARENA_W - 8),
                  py = 4 + ((i * 7) / (ARENA_W - 8)) * 6 % (ARENA_H - 8);
        for (int dx = 0; dx < 3 && tiles < 2000; ++dx) {
            for (int dy = 0; dy < 3 && tiles < 2000; ++dy)
                put(px + dx, py + dy);
        }
    }
    return map;
}

void SpawnBodies(bool wander) {
    for (int i = 0; i < BODIES; ++i) {
        GameObject& o = GameObject::Create("Body" + std::to_string(i));
        const float x = 3.5f + static_cast<float>(i % 45) * 2.1f;
        const float y = wander ? 3.5f + static_cast<float>(i / 45) * 4.7f
                               : 4.0f + static_cast<float>(i / 45) * 1.2f;
        o.transform().SetPosition({x, y});
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.gravityScale = wander ? 0.0f : 1.0f;
        rb.freezeRotation = true;
        o.AddComponent<CircleCollider2D>().radius = 0.4f;
        GameObject& area = GameObject::Create("Area", &o.transform());
        auto& trigger = area.AddComponent<CircleCollider2D>();
        trigger.radius = 1.0f;
        trigger.isTrigger = true;
        o.AddComponent<Listener>();
        if (wander) {
            auto& w = o.AddComponent<Wanderer>();
            w.rb = &rb;
            w.seed = i;
        }
    }
}

void RunScene(benchmark::State& state, bool wander, bool dig) {
    Log::SetEchoToStderr(false);
    Engine::Init(1);
    Physics2D::Install();
    int tiles = 0;
    Tilemap& map = BuildArena(tiles);
    SpawnBodies(wander);
    for (int i = 0; i < 150; ++i)
        Engine::RunFrame(0.02);  // settle: 3 s of game time
    static auto stone = std::make_shared<Tile>();
    int step = 0;
    for (auto _ : state) {
        if (dig) {
            const Vector3Int cell{1 + step % (ARENA_W - 2), 1, 0};
            map.SetTile(cell, map.HasTile(cell) ? nullptr : stone);
            ++step;
        }
        Engine::RunFrame(0.02);
    }
    state.counters["tiles"] = tiles;
    state.counters["triggerPairs"] = Physics2D::triggerPairCount();
    Engine::Shutdown();
    Physics2D::Reset();
}

void BM_FixedStep_Wander(benchmark::State& state) {
    RunScene(state, true, false);
}
void BM_FixedStep_Pile(benchmark::State& state) {
    RunScene(state, false, false);
}
void BM_FixedStep_DigWhileWandering(benchmark::State& state) {
    RunScene(state, true, true);
}

}  // namespace

BENCHMARK(BM_FixedStep_Wander)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedStep_Pile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedStep_DigWhileWandering)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
