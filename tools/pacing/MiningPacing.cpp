// MiningPacing: the greedy mining player (see MiningPacing.h).
#include "MiningPacing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>

#include "SimClock.h"
#include "mining/container/AttackMineMapCommand.h"
#include "mining/container/GameSystem.h"
#include "mining/container/KovaniApp.h"
#include "mining/container/PlayerCommands.h"
#include "mining/map/KovaniMap.h"
#include "mining/map/MapModel.h"
#include "mining/model/MineModel.h"
#include "mining/model/PlayerModel.h"
#include "mining/model/PropModel.h"
#include "mining/model/WeaponModel.h"
#include "mining/ui/GameInputPanel.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Grid.h"
#include "platform/physics/Tilemap.h"
#include "platform/store/MemoryPrefs.h"
#include "platform/store/Prefs.h"

using namespace KovaniWorld;

namespace {

// The scene's figures the walk and fall times are taken from.
constexpr double WALK_SPEED = 7;   // world units per second (the digger's move speed)
constexpr double GRAVITY = 9.81;   // world units per second squared
constexpr int SELL_TRADER_X = -7;  // where the traders stand at the surface
constexpr int WEAPON_TRADER_X = 7;
constexpr double SHOP_SECONDS = 2;  // pressing the trader's button and its panel
constexpr int MAX_SWINGS_PER_TRIP = 4000;
constexpr double PATIENCE = 12;  // swings a player spends on one tile before digging elsewhere

/// The digger: only a place in the world, so the tile map can keep regrowth off it.
struct SimDigger : Component, IPlayerCharacter {
    void Attack() override {}
};

class GreedyDigger {
public:
    explicit GreedyDigger(const MiningPacingOptions& options)
        : _options(options),
          _app(KovaniApp::Interface()),
          _log("mining", static_cast<int>(_app.GetModel<WeaponModel>()->WeaponInfos().size()),
               "sale") {}

    PacingLog Run() {
        BuildLevel();
        _surface = CellOf(GameInputPanel::RESTORE_POSITION);
        _pos = _surface;
        TierGoal("start");
        while (_clock.Now() < _options.seconds) {
            const Trip trip = PlanTrip();
            Walk(WEAPON_TRADER_X, trip.x);
            Dive(trip.bottom);
            _pos = _surface;  // 回城
            Place();
            Walk(_surface.x, SELL_TRADER_X);
            Sell();
            Walk(SELL_TRADER_X, WEAPON_TRADER_X);
            Shop();
        }
        return std::move(_log);
    }

private:
    struct Trip {
        int x = 0;
        int bottom = 0;  // the lowest cell row the dive digs out
    };

    void BuildLevel() {
        GameObject& grid = GameObject::Create("KovaniMap");
        grid.AddComponent<Grid>();
        _mine = &GameObject::Create("MineMap", &grid.transform()).AddComponent<Tilemap>();
        GameObject::Create("BackgroundMap", &grid.transform()).AddComponent<Tilemap>();
        _map = &grid.AddComponent<KovaniMap>();
        GameObject& digger = GameObject::Create("Digger");
        _digger = &digger.AddComponent<SimDigger>();
        _app.GetSystem<GameSystem>()->PlayerController = _digger;
        Engine::RunFrame(0);  // Start: the level is built
        const MapModel& maps = *_app.GetModel<MapModel>();
        const MineModel& mines = *_app.GetModel<MineModel>();
        if (maps.Maps().empty()) return;
        for (const KovaniMapCell& cell : maps.Maps().front().MineMap) {
            const MineInfo* mine = mines.GetMineInfoFromSymbol(cell.Symbol);
            if (!mine || _cells.contains(cell.Pos)) continue;
            _cells[cell.Pos] = mine;
            _minX = std::min(_minX, cell.Pos.x);
            _maxX = std::max(_maxX, cell.Pos.x);
            _minY = std::min(_minY, cell.Pos.y);
        }
    }

    Vector3Int CellOf(Vector3 world) const { return _mine->WorldToCell(world); }
    void Place() { _digger->transform().SetPosition(_mine->GetCellCenterWorld(_pos)); }
    bool Solid(Vector3Int c) const { return _mine->HasTile(c); }
    const WeaponInfo& InHand() const {
        return *_app.GetModel<WeaponModel>()->GetWeaponInfoFromUuid(Player().CurrentWeapon());
    }
    PlayerModel& Player() const { return *_app.GetModel<PlayerModel>(); }
    int TierOf(const std::string& uuid) const {
        const auto& rows = _app.GetModel<WeaponModel>()->WeaponInfos();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].UUID == uuid) return static_cast<int>(i) + 1;
        return 0;
    }
    int PropPrice(const std::string& uuid) const {
        const PropInfo* info = _app.GetModel<PropModel>()->GetPropInfoFromUuid(uuid);
        return info ? info->SellPrice : 0;
    }

    void Wait(double seconds) {
        _clock.Wait(seconds);
        _log.Tick(_clock.Now(), Player().Money());
    }
    void Walk(int fromX, int toX) { Wait(std::abs(toX - fromX) / WALK_SPEED); }

    void TierGoal(const std::string& what) {
        _log.Goal(_clock.Now(), TierOf(Player().CurrentWeapon()), what);
    }

    /// The column and depth with the most money per second, as the pickaxe in hand would dig
    /// them now (tiles dug and not yet back count as empty). The dive follows the column's
    /// middle cell; a middle tile that takes more than PATIENCE swings ends the column, and a
    /// side tile counts when the same swings break it.
    Trip PlanTrip() const {
        const WeaponInfo& w = InHand();
        const double damage = std::max(w.AttackDamage, 0.01f);
        const double reach = std::max(w.AttackDistance, 1);
        Trip best{_surface.x, _surface.y};
        double bestRate = -1;
        for (int x = _minX + 1; x < _maxX; ++x) {
            double value = 0;
            double seconds = std::abs(x - WEAPON_TRADER_X) / WALK_SPEED +
                             std::abs(SELL_TRADER_X - _surface.x) / WALK_SPEED +
                             std::abs(WEAPON_TRADER_X - SELL_TRADER_X) / WALK_SPEED +
                             2 * SHOP_SECONDS;
            for (int y = _surface.y - 1; y >= _minY; --y) {
                const double swings = SwingsFor({x, y, 0}, damage);
                if (swings > PATIENCE) break;
                for (int dx = -1; dx <= 1; ++dx) {
                    const Vector3Int c{x + dx, y, 0};
                    if (SwingsFor(c, damage) <= std::max(swings, 1.0)) value += ValueOf(c);
                }
                seconds += swings * w.AttackGap / reach + std::sqrt(2 / GRAVITY);
                if (value / seconds > bestRate) {
                    bestRate = value / seconds;
                    best = {x, y};
                }
            }
        }
        return best;
    }

    /// Swings the tile at c takes now (0 when empty, beyond PATIENCE when unbreakable).
    double SwingsFor(Vector3Int c, double damage) const {
        auto it = _cells.find(c);
        if (it == _cells.end() || !Solid(c)) return 0;
        if (it->second->Health < 0) return PATIENCE + 1;
        return std::ceil(_map->HealthAt(c) / damage);
    }
    double ValueOf(Vector3Int c) const {
        auto it = _cells.find(c);
        if (it == _cells.end() || !Solid(c) || it->second->Health < 0) return 0;
        return PropPrice(it->second->PropUuid);
    }

    /// The price of the cheapest pickaxe better than the one in hand (none: the ladder's end).
    std::optional<int64_t> NextPrice() const {
        const auto& rows = _app.GetModel<WeaponModel>()->WeaponInfos();
        std::optional<int64_t> price;
        for (size_t i = static_cast<size_t>(TierOf(Player().CurrentWeapon())); i < rows.size(); ++i)
            if (!price || rows[i].PurchasePrice < *price) price = rows[i].PurchasePrice;
        return price;
    }
    int64_t Haul() const {
        int64_t sum = 0;
        for (const auto& [uuid, count] : Player().props())
            sum += int64_t{count} * PropPrice(uuid);
        return sum;
    }

    void Dive(int bottom) {
        _pos = {_pos.x, _surface.y, 0};
        Place();
        Fall();
        const WeaponInfo w = InHand();
        const std::optional<int64_t> next = NextPrice();
        for (int swings = 0; _pos.y > bottom && swings < MAX_SWINGS_PER_TRIP; ++swings) {
            const Vector3Int below{_pos.x, _pos.y - 1, 0};
            if (SwingsFor(below, std::max(w.AttackDamage, 0.01f)) > PATIENCE) break;
            // Up with the haul as soon as it buys the next pickaxe.
            if (next && Player().Money() + Haul() >= *next) break;
            _app.SendCommand(AttackMineMapCommand(_mine->GetCellCenterWorld(_pos), {0, -1},
                                                  w.AttackDistance, w.AttackDamage));
            NoteNewProps();
            Wait(w.AttackGap);
            Fall();
        }
    }

    void Fall() {
        int rows = 0;
        while (_pos.y - 1 >= _minY && !Solid({_pos.x, _pos.y - 1, 0})) {
            --_pos.y;
            ++rows;
        }
        if (rows == 0) return;
        Place();
        Wait(std::sqrt(2.0 * rows / GRAVITY));
    }

    /// A prop worth more than any found before is a new goal.
    void NoteNewProps() {
        for (const auto& [uuid, count] : Player().props()) {
            if (count <= 0) continue;
            const int price = PropPrice(uuid);
            if (price <= _bestPropPrice) continue;
            _bestPropPrice = price;
            const PropInfo* info = _app.GetModel<PropModel>()->GetPropInfoFromUuid(uuid);
            _log.Goal(_clock.Now(), TierOf(Player().CurrentWeapon()),
                      "first " + (info ? info->PropName : uuid));
        }
    }

    void Sell() {
        const int32_t before = Player().Money();
        _app.SendCommand(SellAllPropCommand());
        Wait(SHOP_SECONDS);
        const int64_t income = int64_t{Player().Money()} - before;
        if (income > 0) _log.FirstReward(_clock.Now());
        _log.Income(_clock.Now(), income);
    }

    void Shop() {
        const auto& rows = _app.GetModel<WeaponModel>()->WeaponInfos();
        const int held = TierOf(Player().CurrentWeapon());
        for (int i = static_cast<int>(rows.size()) - 1; i >= held; --i) {
            const WeaponInfo& row = rows[static_cast<size_t>(i)];
            if (row.PurchasePrice > Player().Money() || Player().HasWeapon(row.UUID)) continue;
            _app.SendCommand(UnlockWeaponCommandWithMoney(row));
            Player().SetCurrentWeapon(row.UUID);
            TierGoal(row.WeaponName);
            break;
        }
        for (const auto& [uuid, count] : Player().GetWeapons())
            if (count > 0 && uuid != Player().CurrentWeapon())
                _app.SendCommand(SellWeaponCommand(uuid));
        Wait(SHOP_SECONDS);
    }

    MiningPacingOptions _options;
    KovaniApp& _app;
    PacingLog _log;
    SimClock _clock;
    Tilemap* _mine = nullptr;
    KovaniMap* _map = nullptr;
    SimDigger* _digger = nullptr;
    std::unordered_map<Vector3Int, const MineInfo*, Vector3IntHash> _cells;
    int _minX = 0, _maxX = 0, _minY = 0;
    Vector3Int _surface{}, _pos{};
    int _bestPropPrice = 0;
};

}  // namespace

PacingLog RunMiningPacing(const MiningPacingOptions& options) {
    // The games' own log lines are quiet unless asked for (TRIO_PACING_LOG=1).
    Log::SetEchoToStderr(std::getenv("TRIO_PACING_LOG") != nullptr);
    Engine::Init(options.seed);
    Prefs::UseBackend(std::make_unique<MemoryPrefs>());
    Resources::SetSearchRoots({options.dataDir});
    KovaniApp::ResetForTests();
    PacingLog log = GreedyDigger(options).Run();
    KovaniApp::ResetForTests();
    Engine::Shutdown();
    Prefs::Close();
    return log;
}
