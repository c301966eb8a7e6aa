// KovaniMap: building the level, attacks, damage, destruction and regrowth (see KovaniMap.h).
#include "mining/map/KovaniMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mining/container/EffectCommands.h"
#include "mining/container/GameSystem.h"
#include "mining/container/KovaniApp.h"
#include "mining/container/KovaniEvents.h"
#include "mining/container/PlayerCommands.h"
#include "mining/map/MapModel.h"
#include "mining/model/MineModel.h"
#include "mining/ui/Effects.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Tile.h"
#include "platform/physics/Tilemap.h"
#include "shell/AudioManager.h"

namespace KovaniWorld {

namespace {

// Builds the level once at start, then turns attack events into tile damage, destruction and timed
// regrowth. Three records work together: _cells holds what belongs at each position,
// _currentHealthMap what is left of it, and the mine layer itself tells whether the tile is
// standing. An attack walks its band of cells, and each hit either lowers the health or removes
// the tile, adds its prop to _haul and queues a routine that later puts the tile back from _cells.
constexpr const char* CRACK_TILE_PATHS[] = {"KovaniWorld/Tile/Crack1", "KovaniWorld/Tile/Crack2",
                                            "KovaniWorld/Tile/Crack3"};

std::string CellText(Vector3Int v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// Scales a cell step, so that a band cell can be written as start + i * d + j * side; 2 * (0, 1,
// 0) is (0, 2, 0).
Vector3Int operator*(int s, Vector3Int v) {
    return {s * v.x, s * v.y, s * v.z};
}

}  // namespace

// Resolves models and layers before Start uses them. A missing child leaves its layer null, and
// the drawing code skips a null background or crack layer; only a missing MineMap is reported.
void KovaniMap::Awake() {
    KovaniApp& app = KovaniApp::Interface();
    _mapModel = app.GetModel<MapModel>();
    _mineModel = app.GetModel<MineModel>();
    _gameSystem = app.GetSystem<GameSystem>();
    auto layer = [this](const char* name) -> Tilemap* {
        Transform* child = transform().Find(name);
        return child ? child->gameObject().GetComponent<Tilemap>() : nullptr;
    };
    _mineMap = layer("MineMap");
    _backgroundMap = layer("BackgroundMap");
    _crackMap = layer("CrackMap");
    if (!_mineMap) Log::Warning("[KovaniMap]: no MineMap layer under " + gameObject().name);
}

void KovaniMap::Start() {
    // Without a map nothing is built and the attack event is not subscribed to.
    if (!_mapModel || _mapModel->Maps().empty()) return;
    _currentMap = _mapModel->Maps().front();
    // The index has to exist first: SpawnMap places only cells it finds there.
    GetMineHealthMap();
    SpawnMap(_currentMap);
    KovaniApp::Interface()
        .RegisterEvent<AttackMineMapEvent>([this](const AttackMineMapEvent& e) {
            AttackMineMap(e.AttackPos, e.AttackDir, e.AttackDistance, e.AttackDamage);
        })
        .UnregisterWhenDestroyed(*this);
}

void KovaniMap::GetMineHealthMap() {
    _currentHealthMap.clear();
    _cells.clear();
    for (const KovaniMapCell& cell : _currentMap.MineMap) {
        const MineInfo* mine =
            _mineModel ? _mineModel->GetMineInfoFromSymbol(cell.Symbol) : nullptr;
        if (!mine) continue;  // logged once per symbol by the mine table
        // The first cell at a position wins, as in KovaniMapData::GetCell.
        if (_cells.contains(cell.Pos)) continue;
        _currentHealthMap[cell.Pos] = mine->Health;
        // Keeps a pointer to the mine row, not a copy, so the row must stay in place while _cells
        // is used.
        _cells[cell.Pos] = LevelCell{mine, TileFor(*mine)};
        // The first cell sets both corners, so old values cannot stretch the bounds. Cells (5, 2)
        // and (8, -1) give a minimum of (5, -1) and a maximum of (8, 2).
        if (_cells.size() == 1) _levelMin = _levelMax = cell.Pos;
        _levelMin = {std::min(_levelMin.x, cell.Pos.x), std::min(_levelMin.y, cell.Pos.y), 0};
        _levelMax = {std::max(_levelMax.x, cell.Pos.x), std::max(_levelMax.y, cell.Pos.y), 0};
    }
}

// Takes tiles from the index rather than from the map cell, so a position listed twice shows the
// tile of its first cell, matching its health.
void KovaniMap::SpawnMap(const KovaniMapData& map) {
    for (const KovaniMapCell& cell : map.MineMap) {
        const LevelCell* built = CellAt(cell.Pos);
        if (!built) continue;
        // The backdrop is drawn only where a mine tile is gone: under whole tiles it would be
        // hidden anyway, and drawing it there doubled the tiles of every frame.
        if (Tilemap* mine = _mineMap.get()) mine->SetTile(cell.Pos, built->tile);
    }
}

std::shared_ptr<Tile> KovaniMap::TileFor(const MineInfo& mine) {
    auto it = _tiles.find(mine.TilePath);
    if (it != _tiles.end()) return it->second;
    std::shared_ptr<Tile> tile =
        mine.TilePath.empty() ? nullptr : Resources::Load<Tile>(mine.TilePath);
    if (!tile) {
        // No tile asset (a bare data folder): a plain colliding tile still makes the level.
        tile = std::make_shared<Tile>();
        tile->name = mine.Symbol;
        tile->sprite = mine.Tile;
    }
    // The plain substitute is cached too, so a path that failed to load is not tried again for the
    // next cell.
    _tiles[mine.TilePath] = tile;
    return tile;
}

const KovaniMap::LevelCell* KovaniMap::CellAt(Vector3Int cellPos) const {
    auto it = _cells.find(cellPos);
    return it == _cells.end() ? nullptr : &it->second;
}

// May be negative for a destroyed tile, since the last hit is subtracted in full: 3 health hit by
// 5 reads -2 until the tile is back.
float KovaniMap::HealthAt(Vector3Int cell) const {
    auto it = _currentHealthMap.find(cell);
    return it == _currentHealthMap.end() ? 0.0f : it->second;
}

// Splits the circle into four quarters by angle in degrees: (0.6, 0.8) is about 53 and gives UP.
// Each upper bound belongs to its quarter, so 45 is RIGHT and 135 is UP; LEFT takes what remains
// on both sides of 180.
Vector3Int KovaniMap::CalcAttackDir(Vector2 stickInput) {
    const float theta = std::atan2(stickInput.y, stickInput.x) * 180.0f / std::numbers::pi_v<float>;
    if (theta > -45 && theta <= 45) return RIGHT;
    if (theta > 45 && theta <= 135) return UP;
    if (theta > -135 && theta <= -45) return DOWN;
    return LEFT;
}

void KovaniMap::AttackMineMap(Vector3 attackPos, Vector2 dir, int attackDistance, float damage) {
    // Debug lines: a held stick swings every 0.45 s, so they are kept but not echoed.
    Log::Debug("[KovaniMap]: AttackMineMap");
    const Vector3Int d = CalcAttackDir(dir);
    Log::Debug("[KovaniMap]: " + CellText(d));
    if (!_mineMap) return;
    const Vector3Int c = _mineMap->WorldToCell(attackPos);
    // The band widens across the attack direction: sideways attacks spread up and down, vertical
    // ones left and right.
    const Vector3Int side = (d == LEFT || d == RIGHT) ? UP : RIGHT;
    // Past the level's edge no cell can be hit: a corrupt reach in the weapon table must not
    // turn one attack into billions of lookups (or overflow the cell arithmetic).
    const int64_t steps = std::min<int64_t>(attackDistance, ReachInLevel(c, d));
    // TryDestroyTile fills this member during the loop, so props of the previous attack must be
    // gone first.
    _haul.clear();
    // From (4, 0) facing RIGHT with 2 steps, this tries x = 5 and then x = 6, each at y = -1, 0
    // and 1. A distance of 0 or less tries nothing.
    for (int i = 1; i <= steps; ++i) {
        for (int j = -1; j <= 1; ++j)
            TryAttackCell(c + i * d + j * side, damage);
    }
    // The whole band's props go to the player at once: one save and one list update per
    // attack, not one per tile.
    if (!_haul.empty()) KovaniApp::Interface().SendCommand(AddPropCommand(_haul));
}

// Computed in 64 bits so that the subtraction cannot overflow. With level x from -3 to 4 and c.x =
// 6, LEFT gives 9, while RIGHT gives -2, raised to 0 because the level lies behind.
int64_t KovaniMap::ReachInLevel(Vector3Int c, Vector3Int d) const {
    if (_cells.empty()) return 0;
    const int64_t reach = d == RIGHT  ? int64_t{_levelMax.x} - c.x
                          : d == LEFT ? int64_t{c.x} - _levelMin.x
                          : d == UP   ? int64_t{_levelMax.y} - c.y
                                      : int64_t{c.y} - _levelMin.y;
    return std::max<int64_t>(reach, 0);
}

void KovaniMap::TryAttackCell(Vector3Int cellPos, float damage) {
    const LevelCell* cell = CellAt(cellPos);
    if (!cell) return;
    if (cell->mine->Health < 0) return;       // unbreakable
    if (!_mineMap->HasTile(cellPos)) return;  // destroyed, not back yet
    const float health = _currentHealthMap[cellPos];
    // Health 10 hit by 10 leaves 0 and destroys the tile; hit by 4 it leaves 6 and only damages
    // it.
    if (health - damage > 0)
        DamageTile(cellPos, *cell, damage);
    else
        TryDestroyTile(cellPos, *cell, damage);
}

void KovaniMap::DamageTile(Vector3Int cellPos, const LevelCell& cell, float damage) {
    float& health = _currentHealthMap[cellPos];
    health -= damage;
    const Vector3 w = _mineMap->GetCellCenterWorld(cellPos);
    // Share of the full health left, used by both the bar and the cracks; the test avoids dividing
    // by 0.
    const float share = cell.mine->Health > 0 ? health / cell.mine->Health : 0.0f;
    KovaniApp& app = KovaniApp::Interface();
    app.SendCommand(ShowBloodEffectCommand({w.x, w.y}, share));
    app.SendCommand(ShowDamageEffectCommand({w.x, w.y}, damage));
    ShowCracks(cellPos, share);
}

bool KovaniMap::TryDestroyTile(Vector3Int cellPos, const LevelCell& cell, float damage) {
    _mineMap->SetTile(cellPos, nullptr);
    if (Tilemap* back = _backgroundMap.get()) back->SetTile(cellPos, cell.tile);
    // A share of 1 selects no crack stage, which clears the marks of earlier hits.
    ShowCracks(cellPos, 1.0f);
    _currentHealthMap[cellPos] -= damage;
    // Keeps a single entry, and so a single restore routine, per waiting cell.
    if (std::find(_destroyedTiles.begin(), _destroyedTiles.end(), cellPos) ==
        _destroyedTiles.end()) {
        _destroyedTiles.push_back(cellPos);
        StartCoroutine(RestoreTile(cellPos, _tileRestoreTime));
    }
    const Vector3 w = _mineMap->GetCellCenterWorld(cellPos);
    // The prop icon is placed in screen pixels, unlike the bar and the damage number, which take
    // world positions.
    const Vector3 s = WorldToScreen(w);
    KovaniApp& app = KovaniApp::Interface();
    app.SendCommand(ShowBloodEffectCommand({w.x, w.y}, 0));
    app.SendCommand(ShowDamageEffectCommand({w.x, w.y}, damage));
    app.SendCommand(ShowPropEffectCommand({s.x, s.y}, cell.mine->PropUuid, 1));
    if (AudioManager* audio = AudioManager::Find()) audio->PlayOneShot(audio->boxDestory);
    AddToHaul(cell.mine->PropUuid);
    return true;
}

// Merges by id, in order of first appearance: three tiles of one prop and two of another become
// two entries, with counts 3 and 2.
void KovaniMap::AddToHaul(const std::string& propUuid) {
    auto it = std::find_if(_haul.begin(), _haul.end(),
                           [&](const auto& entry) { return entry.first == propUuid; });
    if (it == _haul.end())
        _haul.emplace_back(propUuid, 1);
    else
        ++it->second;  // at most the band's cells: no overflow
}

Routine KovaniMap::RestoreTile(Vector3Int cellPos, float delay) {
    co_await WaitForSeconds(delay);
    // The player is taken once: a character destroyed meanwhile no longer holds the tile back.
    Ref<Component> player =
        _gameSystem ? dynamic_cast<Component*>(_gameSystem->PlayerController.get()) : nullptr;
    const Vector3 centre = _mineMap->GetCellCenterWorld(cellPos);
    // Compares x and y only, so a difference in depth does not count as distance. Exactly 3 units
    // away is already far enough.
    auto near = [&] {
        const Vector3 p = player->transform().position();
        return Vector2::Distance({p.x, p.y}, {centre.x, centre.y}) < PLAYER_KEEP_OUT;
    };
    // The player is tested first because near() dereferences it; with no player the tile returns
    // right after the delay.
    while (player && near())
        co_await WaitForSeconds(1.0f);
    const LevelCell* cell = CellAt(cellPos);
    if (cell) {
        _mineMap->SetTile(cellPos, cell->tile);
        if (Tilemap* back = _backgroundMap.get()) back->SetTile(cellPos, nullptr);
        // Health is refilled together with the tile; otherwise the next hit would start from the 0
        // or less left by the destruction.
        _currentHealthMap[cellPos] = cell->mine->Health;
    }
    // Done last, so the cell can be queued again the next time it is destroyed.
    std::erase(_destroyedTiles, cellPos);
}

void KovaniMap::ShowCracks(Vector3Int cellPos, float share) {
    Tilemap* cracks = _crackMap.get();
    if (!cracks) return;
    if (_crackTiles.empty()) {
        for (const char* path : CRACK_TILE_PATHS) {
            auto tile = Resources::Load<Tile>(path);
            // A missing asset still fills its slot, which keeps the stage numbers 0 to 2 valid as
            // indexes.
            if (!tile) tile = std::make_shared<Tile>();
            _crackTiles.push_back(tile);
        }
    }
    // Marks for shares below 2/3, 1/3 and near zero.
    int stage = -1;
    // Later tests override earlier ones, so the heaviest matching stage wins: 0.6 gives 0, 0.3
    // gives 1 and 0.1 gives 2.
    if (share < 2.0f / 3.0f) stage = 0;
    if (share < 1.0f / 3.0f) stage = 1;
    if (share < 0.12f) stage = 2;
    cracks->SetTile(cellPos,
                    stage < 0 || share <= 0 ? nullptr : _crackTiles[static_cast<size_t>(stage)]);
}

}  // namespace KovaniWorld
