// RaidArena: the fight the raid benchmarks measure — an arena level, fighters that never die
// and a turret that keeps the player's bullets in flight.
//
// The arena is a 48x32 hall with walls round it, the player in the middle, 30 enemies on a
// ring of radius 9 round it and 10 allies on a ring of radius 4. Larger arenas (Layout::For)
// keep that crowd's density: three enemies to an ally, the hall and the rings grown with the
// square root of the fighters, so that a fighter's surroundings hold as much as in the small
// one and the frame can grow no faster than the fighters do. With hit points enough to
// last any run the fight goes on unchanged: enemies chase and hit the player, allies search
// for and hit enemies, and the turret keeps 50 of the player's bullets flying in every
// direction (they hit enemies, pass walls and come back to the pool after their life).
//
// Header only: bench_raid (the frame's time) and bench_frame_allocs (its heap allocations)
// share it.
#pragma once

#include <algorithm>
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
/// Fighters of the small arena: the player, the enemies and the allies.
inline constexpr int FIGHTERS = 1 + ENEMIES + ALLIES;

/// The arena's size and crowd.
struct Layout {
    int enemies = ENEMIES, allies = ALLIES;
    int width = WIDTH, height = HEIGHT;

    /// An arena of `fighters` (the player included) as crowded as the small one.
    static Layout For(int fighters) {
        Layout l;
        const int others = std::max(fighters - 1, 4);
        l.allies = others / 4;
        l.enemies = others - l.allies;
        const float scale = std::sqrt(static_cast<float>(others) / (ENEMIES + ALLIES));
        l.width = static_cast<int>(std::lround(WIDTH * scale));
        l.height = static_cast<int>(std::lround(HEIGHT * scale));
        return l;
    }
};

/// Places `count` fighters round (cx, cy) on rings from `radius` outwards, as far apart on a
/// ring as the small arena's enemies (1.88 units) and 1.5 units from ring to ring; answers the
/// radius of the next free ring.
template <class Place>
float Rings(int count, float radius, float turn, float cx, float cy, Place place) {
    constexpr float APART = 1.88f, RING_STEP = 1.5f;
    while (count > 0) {
        const int onRing =
            std::max(1, std::min(count, static_cast<int>(6.2831853f * radius / APART)));
        for (int i = 0; i < onRing; ++i) {
            const float a = i * 6.2831853f / onRing + turn;
            place(cx + std::cos(a) * radius, cy + std::sin(a) * radius);
        }
        count -= onRing;
        radius += RING_STEP;
    }
    return radius;
}

inline constexpr int32_t ENDLESS_HP = 1000000000;
/// Frames before the fight is in its steady state: it grows fiercer while the enemies close
/// in round the player, and the pool of hit numbers grows with it until about frame 1,600.
inline constexpr int SETTLING_FRAMES = 1800;

inline std::string Prop(const char* name, const char* type, const std::string& value) {
    return std::string("{\"name\":\"") + name + "\",\"type\":\"" + type + "\",\"value\":" + value +
           "}";
}

/// Writes the arena as `root`/Brindor/Maps/Map1.tmj (the level a raid loads by default).
inline void WriteMap(const std::filesystem::path& root, const Layout& layout = {}) {
    const int w = layout.width, h = layout.height;
    std::filesystem::create_directories(root / "Brindor/Maps");
    std::ostringstream floor, walls, objects;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const bool edge = r == 0 || c == 0 || r == h - 1 || c == w - 1;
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
    const float cx = w / 2.0f, cy = h / 2.0f;
    point("player", cx, cy);
    // The small arena: one ring of 10 allies at 4 units, one of 30 enemies at 9.
    const float afterAllies =
        Rings(layout.allies, 4, 0.3f, cx, cy, [&](float x, float y) { point("ally", x, y); });
    Rings(layout.enemies, std::max(9.0f, afterAllies + 3), 0, cx, cy,
          [&](float x, float y) { point("enemy", x, y); });
    objects << ",{\"id\":" << ++id
            << ",\"type\":\"exit\",\"x\":64,\"y\":64,\"width\":128,\"height\":128}";
    std::ofstream out(root / "Brindor/Maps/Map1.tmj");
    out << "{\"orientation\":\"orthogonal\",\"infinite\":false,\"width\":" << w
        << ",\"height\":" << h << ",\"tilewidth\":64,\"tileheight\":64,"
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
