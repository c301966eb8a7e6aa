// PlayerModel: the mining game's saved progress — money, props, pickaxes, pickaxe in hand.
//
// Stored as strings: "Kovani_Money" the money as JSON text ("120"), "Kovani_Prop" and
// "Kovani_Weapon" compact JSON objects of id to count in first-added order
// ({"30000001":1,"30000003":1}), "Kovani_Current_Weapon" the plain id. Absent keys load as
// money 5, no props, {"30000001":1} and "30000001", and nothing is written until the first
// change. A stored value that is not JSON of the expected shape loads as its default, after
// its text has been kept aside under key + "_corrupt" (or "_corrupt_2", ... when an earlier
// copy holds another text; see UnreadableSave), so the first change cannot overwrite it.
// In the two count maps a single count that does not read (beyond 32 bits, not a number)
// drops only itself: the other entries load, and the text is kept aside the same way.
//
// With a weapon table (WeaponModel, which initialises first), the stored pickaxes are checked
// against it: ids the table does not know are dropped, an owned list left without a pickaxe
// owns the table's first pickaxe, and a pickaxe in hand that the table does not know or the
// player does not own becomes the first owned pickaxe in table order; each time the stored
// text is kept aside first.
//
// Every change saves all four keys and asks the store to write itself at once. Props and
// pickaxes are saved before their event goes out; money and the pickaxe in hand right after.
// Money and counts saturate at the int32 limits instead of wrapping.
//
// Depends on: Architecture (ArchModel), KovaniEvents, WeaponModel, Prefs, UnreadableSave,
// Json, Saturate, Log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/arch/Architecture.h"

namespace KovaniWorld {

class WeaponModel;

/// (id, count) pairs in the order the ids were first added.
using ItemCounts = std::vector<std::pair<std::string, int32_t>>;

class PlayerModel final : public ArchModel {
public:
    static constexpr const char* KOVANI_DEFAULT_WEAPON = "30000001";
    static constexpr const char* KOVANI_PLAYER_MONEY_KEY = "Kovani_Money";
    static constexpr const char* KOVANI_PLAYER_PROP_KEY = "Kovani_Prop";
    static constexpr const char* KOVANI_PLAYER_WEAPON_KEY = "Kovani_Weapon";
    static constexpr const char* KOVANI_PLAYER_CURRENT_WEAPON_KEY = "Kovani_Current_Weapon";
    static constexpr int32_t DEFAULT_MONEY = 5;

    /// Current money (no bounds are enforced below the int32 limits).
    int32_t Money() const { return _money; }
    /// Adds money (saturating), sends PlayerModelChangedEvent and saves.
    void AddMoney(int32_t value);
    /// Removes money (saturating), sends PlayerModelChangedEvent and saves.
    void RemoveMoney(int32_t value);

    /// The id of the pickaxe in hand.
    const std::string& CurrentWeapon() const { return _currentWeapon; }
    /// Puts a pickaxe in hand (unchecked), sends PlayerWeaponChangedEvent and saves.
    void SetCurrentWeapon(std::string uuid);

    /// The prop's count, 0 when it has no entry.
    int32_t GetPropCount(std::string_view uuid) const;
    /// A snapshot of every prop entry in first-added order, count 0 included.
    ItemCounts GetProps() const { return _playerProps; }
    /// The prop entries themselves, for readers that only look (no copy).
    const ItemCounts& props() const { return _playerProps; }
    /// Adds to the prop's entry (created when absent), saves, sends PropCountChangedEvent.
    void AddProp(const std::string& uuid, int32_t count);
    /// Adds every (id, count) of the list like AddProp, but saves once for all of them before
    /// the events go out (one per entry, in list order): one attack's props cost one write.
    void AddProps(const ItemCounts& props);
    /// The same with -count.
    void RemoveProp(const std::string& uuid, int32_t count);

    /// The pickaxe's count, 0 when absent.
    int32_t GetWeaponCount(std::string_view uuid) const;
    /// Whether the pickaxe has an entry with a count above 0.
    bool HasWeapon(std::string_view uuid) const { return GetWeaponCount(uuid) > 0; }
    /// A snapshot of every pickaxe entry in first-added order.
    ItemCounts GetWeapons() const { return _playerWeapons; }
    /// The pickaxe entries themselves, for readers that only look (no copy).
    const ItemCounts& weapons() const { return _playerWeapons; }
    /// Adds to the pickaxe's entry (created when absent), saves, sends WeaponCountChangedEvent.
    void AddWeapon(const std::string& uuid, int32_t count);
    /// The same with -count (the entry stays, at 0 when the last one goes).
    void RemoveWeapon(const std::string& uuid, int32_t count);

protected:
    void OnInit() override;

private:
    void CheckPickaxes(const WeaponModel& table);
    void SetMoney(int32_t value);
    /// Adds delta to the entry (creating it) and answers the new count.
    static int32_t AddCount(ItemCounts& counts, const std::string& uuid, int32_t delta);
    void Save() const;

    int32_t _money = DEFAULT_MONEY;
    ItemCounts _playerProps;
    ItemCounts _playerWeapons{{KOVANI_DEFAULT_WEAPON, 1}};
    std::string _currentWeapon = KOVANI_DEFAULT_WEAPON;
};

}  // namespace KovaniWorld
