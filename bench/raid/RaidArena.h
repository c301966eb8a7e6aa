// RaidArena: the fight the raid benchmarks measure — an arena level, fighters that never die
// and a turret that keeps the player's bullets in flight.
//
// The arena is a 48x32 hall with walls round it, the player in the middle, 30 enemies on a
// ring of radius 9 round it and 10 allies on a ring of radius 4. With hit points enough to
// last any run the fight goes on unchanged: enemies chase and hit the player, allies search
// for and hit enemies, and the turret keeps 50 of the player's bullets flying in every
// direction (they hit enemies, pass walls and come back to the pool after their life).
//
// Header only: bench_raid (the frame's time) and bench_frame_allocs (its heap allocations)
// share it.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "raid/Bullet.h"
#include "raid/CharacterBase.h"
#include "raid/GameManager.h"
#include "raid/PlayerController.h"
#include "raid/RaidTemplates.h"
#include "shell/PoolManager.h"

namespace RaidArena {

inline constexpr int ENEMIES = 30;
inline constexpr int ALLIES = 10;
inline constexpr int BULLETS = 50;
inline constexpr int WIDTH = 48, HEIGHT = 32;
inline constexpr int32_t ENDLESS_HP = 1000000000;
/// Frames before the fight is in its steady state: it grows fiercer while the enemies close
/// in round the player, and the pool of hit numbers grows with it until about frame 1,600.
inline constexpr int SETTLING_FRAMES = 1800;

inline std::string Prop(const char* name, const char* type, const std::string& value) {
    return std::string("{\"name\":\"") + name + "\",\"type\":\"" + type + "\",\"value\":" + value +
           "}";
}

/// Writes the arena as `root`/Brindor/Maps/Map1.tmj (the level a raid loads by default).
inline void WriteMap(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "Brindor/Maps");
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
}

/// Gives every fighter of the running raid hit points enough to last the run; answers how
/// many fighters there are.
inline int MakeFightEndless() {
    int fighters = 0;
    for (Brindor::CharacterBase* fighter : FindAll<Brindor::CharacterBase>()) {
        if (fighter->maxHP < ENDLESS_HP) fighter->maxHP = fighter->currentHP = ENDLESS_HP;
        ++fighters;
    }
    return fighters;
}

/// Keeps BULLETS of the player's bullets in flight, fired from the player in turn round the
/// compass.
class Turret {
public:
    /// Fires until BULLETS are in flight; answers how many are.
    int TopUp() {
        Brindor::PlayerController* player = Brindor::GameManager::Player();
        if (!player) return 0;
        if (!_bullet) _bullet = Resources::Load<Template>(Brindor::BULLET_PATH);
        if (!_bullet) return 0;
        int flying = 0;
        for (Brindor::Bullet* bullet : FindAll<Brindor::Bullet>())
            flying += bullet->inFlight() ? 1 : 0;
        for (; flying < BULLETS; ++flying) {
            _angle += 0.37f;
            GameObject& shot =
                PoolManager::Instance().Get(*_bullet, player->transform().position(), {0, 0, 0});
            shot.GetComponent<Brindor::Bullet>()->Initialize({std::cos(_angle), std::sin(_angle)},
                                                             1, Brindor::Faction::Allies, 9);
        }
        return flying;
    }

private:
    std::shared_ptr<Template> _bullet;
    float _angle = 0;
};

}  // namespace RaidArena
