// KovaniMap: the level of the mining game — builds the first parsed map into two tile layers
// of one grid, keeps every tile's health and answers pickaxe attacks.
//
// An attack snaps the stick to one of four directions and tries a band of cells three wide
// and `attackDistance` long that starts next to the attacker's own cell, nearest cells first;
// a tile does not shield the ones behind it. A hit that leaves health above 0 damages the tile
// (health bar and damage number); any other hit destroys it (the background layer shows its
// darker copy there until the tile is back), shows the effects, plays the break sound and gives one
// prop; the props of one attack reach the player in one AddPropCommand once the whole band is done.
// A destroyed tile comes back after `_tileRestoreTime` seconds, but not while the player stands
// within 3 units of it: then it looks again once a second. Mines with negative health are
// unbreakable.
//
// Children looked up by name: "MineMap" (the diggable layer, expected to collide),
// "BackgroundMap" (the backdrop behind destroyed tiles, no collider) and, optionally, "CrackMap"
// (crack marks drawn over damaged tiles; a look of this game, not part of the rules).
//
// Map cells whose symbol has no mine row build nothing (MineModel logs the symbol once).
// Cells and mines are found through an index built with the level, so an attack costs a few
// hash lookups per cell of the band whatever the level's size.
//
// Depends on: container (KovaniApp, GameSystem, commands, events), MapModel, MineModel,
// physics Tilemap, engine Camera and routines, shell AudioManager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mining/map/KovaniMapData.h"
#include "mining/model/PlayerModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Tilemap;
struct Tile;

namespace KovaniWorld {

class MapModel;
class MineModel;
class GameSystem;
struct MineInfo;

class KovaniMap : public Component {
public:
    static constexpr float DEFAULT_RESTORE_SECONDS = 10.0f;
    /// World units: a destroyed tile waits while the player is closer than this to it.
    static constexpr float PLAYER_KEEP_OUT = 3.0f;
    static constexpr Vector3Int RIGHT{1, 0, 0};
    static constexpr Vector3Int LEFT{-1, 0, 0};
    static constexpr Vector3Int UP{0, 1, 0};
    static constexpr Vector3Int DOWN{0, -1, 0};

    /// One attack: attackPos in world units, dir the attack stick, distance in cells, damage
    /// in hit points per tile.
    void AttackMineMap(Vector3 attackPos, Vector2 dir, int attackDistance, float damage);
    /// The direction an attack stick input snaps to (a resting stick gives Right).
    static Vector3Int CalcAttackDir(Vector2 stickInput);

    /// Seconds before a destroyed tile comes back (10 unless the scene says otherwise).
    void SetTileRestoreTime(float seconds) { _tileRestoreTime = seconds; }
    float tileRestoreTime() const { return _tileRestoreTime; }

    /// Current health of a cell of the level (0 for positions outside it).
    float HealthAt(Vector3Int cell) const;
    /// Destroyed tiles waiting to come back, in the order they were destroyed.
    const std::vector<Vector3Int>& destroyedTiles() const { return _destroyedTiles; }
    /// The diggable layer (null before Awake or without a "MineMap" child).
    Tilemap* mineMap() const { return _mineMap.get(); }
    Tilemap* backgroundMap() const { return _backgroundMap.get(); }
    /// Number of cells of the level that were built.
    size_t cellCount() const { return _cells.size(); }

protected:
    void Awake() override;
    void Start() override;

private:
    /// One built cell: its mine row and the tile placed for it.
    struct LevelCell {
        const MineInfo* mine = nullptr;
        std::shared_ptr<Tile> tile;
    };

    void SpawnMap(const KovaniMapData& map);
    void GetMineHealthMap();
    void TryAttackCell(Vector3Int cellPos, float damage);
    void DamageTile(Vector3Int cellPos, const LevelCell& cell, float damage);
    bool TryDestroyTile(Vector3Int cellPos, const LevelCell& cell, float damage);
    /// Counts one prop of the attack under way.
    void AddToHaul(const std::string& propUuid);
    Routine RestoreTile(Vector3Int cellPos, float delay);
    /// Crack marks for a damaged tile's remaining share (none at full health or destroyed).
    void ShowCracks(Vector3Int cellPos, float share);
    std::shared_ptr<Tile> TileFor(const MineInfo& mine);
    const LevelCell* CellAt(Vector3Int cellPos) const;
    /// How many steps along d from c can still meet a cell of the level (0 when none can).
    int64_t ReachInLevel(Vector3Int c, Vector3Int d) const;

    Ref<Tilemap> _mineMap;
    Ref<Tilemap> _backgroundMap;
    Ref<Tilemap> _crackMap;
    MapModel* _mapModel = nullptr;
    MineModel* _mineModel = nullptr;
    GameSystem* _gameSystem = nullptr;
    float _tileRestoreTime = DEFAULT_RESTORE_SECONDS;
    std::vector<Vector3Int> _destroyedTiles;
    ItemCounts _haul;  // props of the attack under way, given in one command at its end
    KovaniMapData _currentMap;
    std::unordered_map<Vector3Int, float, Vector3IntHash> _currentHealthMap;
    std::unordered_map<Vector3Int, LevelCell, Vector3IntHash> _cells;
    Vector3Int _levelMin, _levelMax;  // bounds of the built cells (valid while _cells has any)
    std::unordered_map<std::string, std::shared_ptr<Tile>> _tiles;  // by tile path
    std::vector<std::shared_ptr<Tile>> _crackTiles;                 // lightest first
};

}  // namespace KovaniWorld
