// ItemNames: name texts of the upgrade game's materials and weapons (see ItemNames.h).
#include "upgrade/ItemNames.h"

#include <array>

namespace WeaponUpgrade {
namespace {

// Indexed by the enumeration value; must follow the declaration order of ItemNames.h.
constexpr std::array<std::string_view, MATERIAL_COUNT> MATERIAL_TEXTS = {
    "沉重核心", "红物质", "品红物质", "粉红物质", "紫罗兰物质", "惨白物质",
    "消逝物质", "银锭",   "猩红锭",   "陨石锭",   "狱石锭",     "真_金锭",
};

// The position is the value: 石镐 stands second and so belongs to 1, 青龙重锤 stands last and belongs to
// 56. Too many entries fail to compile, but too few do compile and leave empty names at the end,
// so WEAPON_COUNT, the enumeration and this list must change together.
constexpr std::array<std::string_view, WEAPON_COUNT> WEAPON_TEXTS = {
    "木镐",         "石镐",       "铁镐",     "金镐",     "钻石镐",   "下界镐",     "终极铁拳",
    "终极战斧",     "重锤",       "终极重锤", "红物质剑", "红物质锤", "红物质斧",   "红物质镐",
    "红物质钉头锤", "红物质拳剑", "风暴长矛", "断钢剑",   "涌波之刃", "彩虹猫之刃", "原版断钢剑",
    "星辰镐",       "星辰重锤",   "虚空镐",   "虚空重锤", "霜星镐",   "霜星重锤",   "烈阳镐",
    "烈阳重锤",     "雷霆镐",     "雷霆重锤", "深渊镐",   "深渊重锤", "天穹镐",     "天穹重锤",
    "混沌镐",       "混沌重锤",   "永恒镐",   "永恒重锤", "创世镐",   "创世重锤",   "幽冥镐",
    "幽冥重锤",     "龙魂镐",     "龙魂重锤", "凤羽镐",   "凤羽重锤", "麒麟镐",     "麒麟重锤",
    "玄武镐",       "玄武重锤",   "白虎镐",   "白虎重锤", "朱雀镐",   "朱雀重锤",   "青龙镐",
    "青龙重锤",
};

template <size_t N>
std::string TextOf(const std::array<std::string_view, N>& texts, int32_t value) {
    // Keeps the index within 0 to N - 1. With the 12 materials, 11 gives 真_金锭, while 12 gives "12"
    // and -1 gives "-1".
    if (value < 0 || static_cast<size_t>(value) >= N) return std::to_string(value);
    return std::string(texts[static_cast<size_t>(value)]);
}

// Scans from the start for an exact match. Digits are not parsed, so the "12" that TextOf makes
// for a bad number does not turn back into a value.
template <size_t N>
std::optional<int32_t> ValueOf(const std::array<std::string_view, N>& texts,
                               std::string_view text) {
    for (size_t i = 0; i < N; ++i) {
        if (texts[i] == text) return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string NameText(MaterialName name) {
    return TextOf(MATERIAL_TEXTS, static_cast<int32_t>(name));
}

std::string NameText(WeaponName name) {
    return TextOf(WEAPON_TEXTS, static_cast<int32_t>(name));
}

std::optional<MaterialName> MaterialFromNameText(std::string_view text) {
    std::optional<int32_t> value = ValueOf(MATERIAL_TEXTS, text);
    if (!value) return std::nullopt;
    // The cast yields a declared material, because ValueOf returns only positions inside the
    // table.
    return static_cast<MaterialName>(*value);
}

std::optional<WeaponName> WeaponFromNameText(std::string_view text) {
    std::optional<int32_t> value = ValueOf(WEAPON_TEXTS, text);
    if (!value) return std::nullopt;
    return static_cast<WeaponName>(*value);
}

}  // namespace WeaponUpgrade
