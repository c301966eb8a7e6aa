// GoodsData: the item table of the weapon-upgrade game and the backpack's entry record.
//
// The item table ("Data/WeaponUpgrade/WeaponUpgradeGoodsDataManager") holds one row per
// material and per weapon. Lookups by name text hand out copies, so a backpack entry can be
// changed without touching the table. Table file format (JSON, names as name texts):
//   {"goodsDatas":[{"name":"红物质","icon":"WeaponUpgrade/Icon/RedMatter"}],
//    "weaponDatas":[{"name":"木镐","damage":1,"attackBonus":1,"attackCD":0.5,
//                    "icon":"WeaponUpgrade/Icon/WoodenPickaxe"}]}
// A name may also be given as its number. A row that cannot be read is skipped with a log
// line naming the row and the bad value; a file that is not such a table at all (not JSON,
// not an object, a list member that is not a list) loads as none with a log line.
//
// Depends on: ItemNames, Resources (TextAsset, Sprite lookups), Json (in the .cpp), Log.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "upgrade/ItemNames.h"

struct Sprite;

namespace WeaponUpgrade {

/// What a backpack entry holds.
enum class GoodsType : int32_t { Weapon = 0, Spoils = 1 };

/// The kind of a recipe requirement: pieces of a material, or money ("丹药").
enum class ResourceType : int32_t { Material = 0, Money = 1 };

/// The kind of a block's drop line.
enum class DropType : int32_t { Material = 0, Weapon = 1, Gold = 2 };

/// One material kind: a row of the item table.
struct GoodsData {
    MaterialName name = MaterialName::银锭;
    std::string icon;  // resource path of the material's sprite

    /// The icon sprite, or null when no sprite is found at `icon`.
    std::shared_ptr<Sprite> LoadIcon() const;
    bool operator==(const GoodsData&) const = default;
};

/// One weapon kind: a row of the item table.
struct WeaponData {
    WeaponName name = WeaponName::木镐;
    float damage = 1.0f;       // multiplies the player's damage; added to the bonus per swing
    float attackBonus = 1.0f;  // shown in the item panel only
    float attackCD = 0.5f;     // seconds between two swings
    std::string icon;          // resource path of the sprite; it also gives the hit shape

    /// The icon sprite, or null when no sprite is found at `icon`.
    std::shared_ptr<Sprite> LoadIcon() const;
    bool operator==(const WeaponData&) const = default;
};

/// The item table: every material row and every weapon row, in file order.
struct GoodsDataScriptObject {
    std::vector<GoodsData> goodsDatas;
    std::vector<WeaponData> weaponDatas;

    /// A copy of the first material row named `name`; none (logged) when there is none.
    std::optional<GoodsData> GetGoodsDataByName(std::string_view name) const;
    /// A copy of the first weapon row named `name`; none (logged) when there is none.
    std::optional<WeaponData> GetWeaponDataByName(std::string_view name) const;

    /// The table read from JSON text; none plus a log line naming `what` when malformed.
    static std::optional<GoodsDataScriptObject> Parse(std::string_view text, std::string_view what);
    /// The table at a resource path; none plus a log line when missing or malformed.
    static std::optional<GoodsDataScriptObject> Load(std::string_view resourcePath);
};

/// One backpack entry: a stack of one material or of one weapon.
///
/// The entry holds its record through a shared, unchangeable pointer. Copies of the entry
/// (a slot showing it, a pickup, the equipped weapon) share that record, which lives as long
/// as any of them does, so none of them ever points at freed memory when the backpack's list
/// is rebuilt. The record is also the entry's identity: merging keeps the record of the first
/// entry of a name, so "the same record" still finds the entry after any add.
struct InventoryItem {
    /// A material stack of `count` pieces (a new record).
    InventoryItem(GoodsData goods, int32_t count);
    /// A weapon stack of `count` pieces (a new record).
    InventoryItem(WeaponData weapon, int32_t count);
    /// A stack of an existing record.
    InventoryItem(std::shared_ptr<const GoodsData> goods, int32_t count);
    InventoryItem(std::shared_ptr<const WeaponData> weapon, int32_t count);

    GoodsType type;
    std::shared_ptr<const GoodsData> goodsData;    // set for Spoils only
    std::shared_ptr<const WeaponData> weaponData;  // set for Weapon only
    int32_t count;

    /// Whether both entries hold the very same record (not merely equal contents).
    bool SameRecord(const InventoryItem& other) const {
        return IsWeapon() ? weaponData && weaponData == other.weaponData
                          : goodsData && goodsData == other.goodsData;
    }

    /// The item name text of the material or weapon.
    std::string Name() const;
    /// True unless the entry is a material stack.
    bool IsWeapon() const { return type != GoodsType::Spoils; }
};

}  // namespace WeaponUpgrade
