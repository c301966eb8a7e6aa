// GoodsData: the campus game's shared enumerations, its goods and weapon rows, the goods
// table with its lookups, and the inventory stack every inventory of the game passes around.
//
// Rows are shared: the table keeps each row behind a shared pointer, loot lists and the
// random-by-quality lookup hand out the table's own rows, while the lookups by name hand out
// fresh copies (so an enemy may change the damage of its copy). The stash matches entries by
// row identity, everything else by name text (exact, case-sensitive).
//
// Table file ("Data/Brindor/GoodsDataManager", JSON; enums as their numbers):
//   {"goodsDatas":[{"name":"橡皮擦","goodsType":1,"canDiscard":true,"goodsQuality":0,
//                   "num":0,"price":300,"icon":"Brindor/Icon/Goods/Eraser"}],
//    "weaponDatas":[{"name":"拳头","damage":10,"attackCD":0.5,"attackRange":1,...}]}
// Members left out keep the row defaults; a row without "qualityBG"/"bg" gets the quality's
// background "Brindor/QualityBG/<Quality>". A file that is not such a table loads as none
// with a log line naming the file and the bad value.
//
// Depends on: Resources (TextAsset, Sprite), Template, Random, Log; Json in the .cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Sprite;
struct Template;

namespace Brindor {

/// Quality of goods and weapons, lowest first; the number indexes loot chances.
enum class GoodsQuality : int32_t { Normal = 0, Purple = 1, Gold = 2, Red = 3, Colourful = 4 };
/// What a stack holds.
enum class GoodsType : int32_t { Weapon = 0, Spoils = 1 };
enum class LevelDifficulty : int32_t { Rookie = 0, Easy = 1, Normal = 2, Difficulty = 3, Hell = 4 };
enum class Faction : int32_t { Enemy = 0, Allies = 1 };
enum class WeaponAttackType : int32_t { Melee = 0, Ranged = 1 };
/// Carried in the weapon row; nothing branches on it.
enum class BulletType : int32_t { None = 0, Normal = 1 };

/// The enumeration name of a quality ("Colourful"); "Unknown" outside the five.
const char* QualityName(GoodsQuality quality);
/// The quality background every screen shows for a quality.
std::string QualityBackgroundPath(GoodsQuality quality);

/// One kind of goods: a row of the goods list.
struct GoodsData {
    std::string name = "Goods";
    GoodsType goodsType = GoodsType::Spoils;
    bool canDiscard = true;  // lost when a raid fails
    GoodsQuality goodsQuality = GoodsQuality::Red;
    int32_t num = 0;        // shown by the selling screen for goods the backpack lacks
    int32_t price = 1000;   // money per piece
    std::string icon;       // resource path of the picture
    std::string qualityBG;  // resource path of the quality background

    /// The picture at `icon`, or null.
    std::shared_ptr<Sprite> IconSprite() const;
    /// The picture at `qualityBG`, or null.
    std::shared_ptr<Sprite> QualityBGSprite() const;
};

/// One kind of weapon: a row of the weapon list.
struct WeaponData {
    std::string name = "Weapon";
    int32_t damage = 1;        // hit points per melee hit or per bullet
    float attackCD = 0.5f;     // seconds between two attacks
    float attackRange = 1.0f;  // world units of thrust and hit radius
    bool canDiscard = false;
    WeaponAttackType weaponAttackType = WeaponAttackType::Melee;
    std::string icon;  // resource path of the picture
    GoodsQuality quality = GoodsQuality::Normal;
    std::string bg;  // resource path of the quality background
    int32_t price = 0;
    BulletType bulletType = BulletType::None;
    std::string bulletPrefab;  // resource path of a ranged weapon's bullet template
    float bulletSpeed = 8.0f;  // world units per second

    std::shared_ptr<Sprite> IconSprite() const;
    std::shared_ptr<Sprite> BgSprite() const;
    /// The bullet template, or null for melee weapons and templates not registered yet.
    std::shared_ptr<Template> BulletTemplate() const;
};

/// A stack of one row: the unit of every inventory of the game. Refers to its row, which
/// it shares with every other item, slot and pickup of that row.
struct InventoryItem {
    InventoryItem(std::shared_ptr<GoodsData> data, int32_t count);
    InventoryItem(std::shared_ptr<WeaponData> data, int32_t count);

    GoodsType type;
    std::shared_ptr<GoodsData> goodsData;    // set for Spoils only
    std::shared_ptr<WeaponData> weaponData;  // set for Weapon only
    int32_t count;

    /// The row's name ("" for a stack without a row).
    std::string Name() const;
    /// The row's canDiscard.
    bool CanDiscard() const;
    /// True whenever the stack is not goods.
    bool IsWeapon() const { return type != GoodsType::Spoils; }
    /// Price of one piece of the row.
    int32_t UnitPrice() const;
    /// The row's icon and its quality background (null when missing).
    std::shared_ptr<Sprite> IconSprite() const;
    std::shared_ptr<Sprite> BackgroundSprite() const;
};

/// The goods table: every goods row and every weapon row, in file order.
struct GoodsDataScriptObject {
    std::vector<std::shared_ptr<GoodsData>> goodsDatas;
    std::vector<std::shared_ptr<WeaponData>> weaponDatas;

    /// A fresh copy of the first goods row named `name`; none (logged) without one.
    std::shared_ptr<GoodsData> GetGoodsDataByName(std::string_view name) const;
    /// A fresh copy of the first weapon row named `name`; none (logged) without one.
    std::shared_ptr<WeaponData> GetWeaponDataByName(std::string_view name) const;
    /// A stack of 1 of a random table row (the row itself) of that quality; none (logged).
    std::optional<InventoryItem> GetRandomGoodsByQuality(GoodsQuality quality) const;

    /// The table read from JSON text; none plus a log line naming `what` when malformed.
    static std::optional<GoodsDataScriptObject> Parse(std::string_view text, std::string_view what);
    /// The table at a resource path; none plus a log line when missing or malformed.
    static std::optional<GoodsDataScriptObject> Load(std::string_view resourcePath);
};

}  // namespace Brindor
