// ItemNames: the closed item kinds of the weapon-upgrade game and their name texts.
//
// An item is named outside these enumerations (recipes, saves, lookups) by its name text:
// the declared name of its value, exactly as written here, underscore of 真_金锭 included.
// A value outside the declared range is named by the decimal digits of its number, so a
// bad number still has a printable name that no table row matches.
//
// Depends on: nothing but the standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace WeaponUpgrade {

/// The twelve materials, stacked as counts in the backpack.
enum class MaterialName : int32_t {
    沉重核心 = 0,    // heavy core
    红物质 = 1,      // red matter
    品红物质 = 2,    // magenta matter
    粉红物质 = 3,    // pink matter
    紫罗兰物质 = 4,  // violet matter
    惨白物质 = 5,    // pale matter
    消逝物质 = 6,    // fading matter
    银锭 = 7,        // silver ingot
    猩红锭 = 8,      // crimson ingot
    陨石锭 = 9,      // meteorite ingot
    狱石锭 = 10,     // hellstone ingot
    真_金锭 = 11,    // true gold ingot
};

/// The weapons, weakest first; the store lists them in this order.
enum class WeaponName : int32_t {
    木镐 = 0,  // wooden pickaxe, the weapon every player starts with
    石镐 = 1,
    铁镐 = 2,
    金镐 = 3,
    钻石镐 = 4,
    下界镐 = 5,
    终极铁拳 = 6,
    终极战斧 = 7,
    重锤 = 8,
    终极重锤 = 9,
    红物质剑 = 10,
    红物质锤 = 11,
    红物质斧 = 12,
    红物质镐 = 13,
    红物质钉头锤 = 14,
    红物质拳剑 = 15,
    风暴长矛 = 16,
    断钢剑 = 17,
    涌波之刃 = 18,
    彩虹猫之刃 = 19,
    原版断钢剑 = 20,
    // The deep ladder after the twenty-one: a pickaxe and a hammer of each new kind.
    星辰镐 = 21,
    星辰重锤 = 22,
    虚空镐 = 23,
    虚空重锤 = 24,
    霜星镐 = 25,
    霜星重锤 = 26,
    烈阳镐 = 27,
    烈阳重锤 = 28,
    雷霆镐 = 29,
    雷霆重锤 = 30,
    深渊镐 = 31,
    深渊重锤 = 32,
    天穹镐 = 33,
    天穹重锤 = 34,
    混沌镐 = 35,
    混沌重锤 = 36,
    永恒镐 = 37,
    永恒重锤 = 38,
    创世镐 = 39,
    创世重锤 = 40,
    幽冥镐 = 41,
    幽冥重锤 = 42,
    龙魂镐 = 43,
    龙魂重锤 = 44,
    凤羽镐 = 45,
    凤羽重锤 = 46,
    麒麟镐 = 47,
    麒麟重锤 = 48,
    玄武镐 = 49,
    玄武重锤 = 50,
    白虎镐 = 51,
    白虎重锤 = 52,
    朱雀镐 = 53,
    朱雀重锤 = 54,
    青龙镐 = 55,
    青龙重锤 = 56,
};

inline constexpr int32_t MATERIAL_COUNT = 12;
inline constexpr int32_t WEAPON_COUNT = 57;

/// The item name text of a material ("红物质"); digits for a value outside the range.
std::string NameText(MaterialName name);
/// The item name text of a weapon ("石镐"); digits for a value outside the range.
std::string NameText(WeaponName name);

/// The material whose name text is exactly `text` (case- and byte-exact), or none.
std::optional<MaterialName> MaterialFromNameText(std::string_view text);
/// The weapon whose name text is exactly `text`, or none.
std::optional<WeaponName> WeaponFromNameText(std::string_view text);

}  // namespace WeaponUpgrade
