// RaidMaps: the map templates "Map1".."Map4", each built from its Tiled level file.
//
// A map's root carries the Map and the ChaseRoutes over the level's grid (walls and loot
// boxes blocked); under it "Level" (a Grid) holds one tile map per tile layer
// of the file (walls: a layer with "collides", outlined in merged chains) and the objects of
// the object layer stand at their places: "player", "enemy" (bool "boss", optional string
// "weapon"), "ally" (optional "weapon", "hp"), "lootbox" and "exit" (a rectangle, float
// "extractTime"). One tile is one world unit; the file's rows run from the top, the world's
// y axis up. A level that cannot be read, or that cannot be played as a raid (no exit, an
// extractTime that is not a number above 0), leaves the root without its Map, which the raid
// takes as a failed map load.
//
// Index: level layers; objects; the map; registration.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Grid.h"
#include "platform/physics/Tile.h"
#include "platform/physics/Tilemap.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "raid/Allies.h"
#include "raid/ChaseRoutes.h"
#include "raid/Enemy.h"
#include "raid/ExitPassage.h"
#include "raid/Map.h"
#include "raid/PlayerController.h"
#include "raid/RaidLayers.h"
#include "raid/RaidTemplates.h"
#include "raid/TiledLevel.h"
#include "raid/Weapon.h"

namespace Brindor {
namespace {

constexpr int ORDER_FLOOR = -20;  // first tile layer; later layers draw above it
constexpr int ORDER_EXIT = -5;    // the exit passage's floor marker
constexpr float BOSS_SCALE = 1.5f;
// The boss looks half as big again, but its body stays narrow enough for the one-tile gaps
// between desks that every route may lead through.
constexpr float BOSS_BODY_RADIUS = 0.45f;  // world units

// ---- Level layers ----------------------------------------------------------------------

/// One Tile per picture and wall flag: the flag is read when a tile is set.
class TileKinds {
public:
    std::shared_ptr<Tile> Get(const std::string& sprite, bool collides) {
        auto& slot = _kinds[{sprite, collides}];
        if (!slot) {
            slot = std::make_shared<Tile>();
            slot->name = sprite;
            slot->sprite = Resources::Load<::Sprite>(sprite);
            slot->collides = collides;
        }
        return slot;
    }

private:
    std::map<std::pair<std::string, bool>, std::shared_ptr<Tile>> _kinds;
};

void BuildTileLayers(Transform& map, const TiledLevel& level) {
    GameObject& grid = GameObject::Create("Level", &map);
    grid.AddComponent<Grid>();
    TileKinds kinds;
    int order = ORDER_FLOOR;
    for (const TiledTileLayer& layer : level.tileLayers) {
        GameObject& object = GameObject::Create(layer.name, &grid.transform());
        auto& tilemap = object.AddComponent<Tilemap>();
        object.AddComponent<TilemapRenderer>().sortingOrder = order++;
        for (int row = 0; row < level.height; ++row) {
            for (int column = 0; column < level.width; ++column) {
                const uint32_t gid = layer.gids[static_cast<size_t>(row * level.width + column)];
                if (gid == 0) continue;
                tilemap.SetTile({column, level.height - 1 - row, 0},
                                kinds.Get(level.tileSprites.at(gid), layer.collides));
            }
        }
        if (layer.collides) object.AddComponent<TilemapCollider2D>().friction = 0;
    }
}

// ---- Objects ---------------------------------------------------------------------------

/// The world centre of an object (its point, or its rectangle's middle).
Vector3 WorldCentre(const TiledObject& object, const TiledLevel& level) {
    const float tile = static_cast<float>(level.tileSize);
    const float x = object.point ? object.x : object.x + object.width / 2;
    const float y = object.point ? object.y : object.y + object.height / 2;
    return {x / tile, static_cast<float>(level.height) - y / tile, 0};
}

GameObject* Place(const char* path, Transform& parent, std::string name, Vector3 at) {
    GameObject* object = Instantiate(path, &parent);
    if (!object) return nullptr;
    object->name = std::move(name);
    object->transform().SetPosition(at);
    return object;
}

void ChooseWeapon(CharacterBase& character, const TiledObject& object) {
    const std::string row = object.String("weapon");
    if (!row.empty() && character.weapon) character.weapon->placedRow = row;
}

void BuildExit(Transform& parent, Map& map, const TiledObject& object, const TiledLevel& level,
               int number) {
    const float tile = static_cast<float>(level.tileSize);
    const Vector2 size{std::max(object.width / tile, 1.0f), std::max(object.height / tile, 1.0f)};
    GameObject& exit = GameObject::Create("ExitPassage" + std::to_string(number), &parent);
    exit.layer = ZONE_LAYER;
    exit.transform().SetPosition(WorldCentre(object, level));
    auto& zone = exit.AddComponent<BoxCollider2D>();
    zone.isTrigger = true;
    zone.size = size;
    GameObject& marker = GameObject::Create("Marker", &exit.transform());
    auto& sprite = marker.AddComponent<SpriteRenderer>();
    sprite.sprite = Resources::Load<::Sprite>("Brindor/Tiles/ExitPad");
    sprite.sortingOrder = ORDER_EXIT;
    if (sprite.sprite) {
        const Vector2 picture = sprite.sprite->worldSize();
        marker.transform().SetLocalScale({size.x / picture.x, size.y / picture.y, 1});
    }
    auto& passage = exit.AddComponent<ExitPassage>();
    passage.extractTime = static_cast<float>(object.Number("extractTime", 10));
    map.exitPassages.push_back(&passage);
}

void BuildLootBox(Transform& parent, Map& map, const TiledObject& object, const TiledLevel& level,
                  int number) {
    const Vector3 at = WorldCentre(object, level);
    const std::string name = "LootBox" + std::to_string(number);
    GameObject* box =
        Templates::Find(Map::LOOT_BOX_PATH) ? Place(Map::LOOT_BOX_PATH, parent, name, at) : nullptr;
    if (!box) {
        box = &GameObject::Create(name, &parent);
        box->transform().SetPosition(at);
    }
    map.lootBoxes.push_back(box);
}

void MakeBoss(GameObject& boss) {
    boss.transform().SetLocalScale({BOSS_SCALE, BOSS_SCALE, 1});
    if (auto* body = boss.GetComponent<CircleCollider2D>())
        body->radius = BOSS_BODY_RADIUS / BOSS_SCALE;
}

void BuildObjects(Transform& root, Map& map, const TiledLevel& level) {
    GameObject& group = GameObject::Create("Objects", &root);
    Transform& parent = group.transform();
    int enemies = 0, allies = 0, exits = 0, boxes = 0;
    for (const TiledObject& object : level.objects) {
        const Vector3 at = WorldCentre(object, level);
        if (object.type == "player" && !map.player) {
            if (GameObject* o = Place(PLAYER_PATH, parent, "Player", at)) {
                map.player = o->GetComponent<PlayerController>();
                if (map.player) ChooseWeapon(*map.player, object);
            }
        } else if (object.type == "enemy") {
            const bool boss = object.Bool("boss");
            const std::string name = boss ? "Boss" : "Enemy" + std::to_string(++enemies);
            if (GameObject* o = Place(ENEMY_PATH, parent, name, at)) {
                if (Enemy* enemy = o->GetComponent<Enemy>()) {
                    enemy->isBoss = boss;
                    ChooseWeapon(*enemy, object);
                    if (boss) MakeBoss(*o);
                    map.enemies.push_back(enemy);
                }
            }
        } else if (object.type == "ally") {
            if (GameObject* o = Place(ALLIES_PATH, parent, "Ally" + std::to_string(++allies), at)) {
                if (Allies* ally = o->GetComponent<Allies>()) {
                    ally->maxHP = static_cast<int32_t>(object.Number("hp", 200));
                    ChooseWeapon(*ally, object);
                    map.allies.push_back(ally);
                }
            }
        } else if (object.type == "exit") {
            BuildExit(parent, map, object, level, ++exits);
        } else if (object.type == "lootbox") {
            BuildLootBox(parent, map, object, level, ++boxes);
        }
    }
}

// ---- The map ---------------------------------------------------------------------------

/// Why the level cannot be played as a raid, or "" when it can: a raid ends only through an
/// exit, and an exit counts down a number of seconds above 0.
std::string RaidProblem(const TiledLevel& level) {
    bool exit = false;
    for (const TiledObject& object : level.objects) {
        if (object.type != "exit") continue;
        exit = true;
        for (const TiledProperty& p : object.properties) {
            if (p.name != "extractTime") continue;
            if (!p.text.empty())
                return "the exit named " + object.name + " has extractTime \"" + p.text +
                       "\" (not a number)";
            if (!(p.number > 0) || !std::isfinite(p.number))
                return "the exit named " + object.name + " has extractTime " +
                       FormatFloat(static_cast<float>(p.number)) + " (it must be above 0 seconds)";
        }
    }
    return exit ? "" : "it has no object of type exit, so a raid could never end";
}

void BuildMap(GameObject& root, const std::string& mapName) {
    std::optional<TiledLevel> level = LoadTiledLevel(LEVEL_PATH_PREFIX + mapName);
    if (!level) return;  // logged; no Map on the root is the failed load
    if (const std::string problem = RaidProblem(*level); !problem.empty()) {
        Log::Error("Brindor: " + std::string(LEVEL_PATH_PREFIX) + mapName + ": " + problem +
                   "; the map is not loaded");
        return;
    }
    auto& map = root.AddComponent<Map>();
    map.bounds = {0, 0, static_cast<float>(level->width), static_cast<float>(level->height)};
    BuildTileLayers(root.transform(), *level);
    auto& routes = root.AddComponent<ChaseRoutes>();
    BuildObjects(root.transform(), map, *level);
    routes.grid = NavGrid::FromLevel(*level);
    if (!map.player) Log::Error("地图文件 " + mapName + ".tmj 没有玩家（player）对象");
    // A level edited by hand may wall something in; the raid still runs, the designer is told.
    for (const std::string& object : UnreachableObjects(*level))
        Log::Warning("地图文件 " + mapName + ".tmj: 从玩家起点无法到达 " + object);
}

}  // namespace

void RegisterRaidMaps() {
    for (const char* name : {"Map1", "Map2", "Map3", "Map4"}) {
        std::string mapName = name;
        Templates::Register(MAP_PATH_PREFIX + mapName,
                            [mapName](GameObject& root) { BuildMap(root, mapName); });
    }
}

}  // namespace Brindor
