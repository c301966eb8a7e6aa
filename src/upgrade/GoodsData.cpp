// GoodsData: item table lookups and loading, and the backpack entry (see GoodsData.h).
#include "upgrade/GoodsData.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "upgrade/UpgradeJson.h"

namespace WeaponUpgrade {
namespace {

const JsonFields<GoodsData> GOODS_FIELDS{
    {"name", &GoodsData::name},
    {"icon", &GoodsData::icon},
};

const JsonFields<WeaponData> WEAPON_FIELDS{
    {"name", &WeaponData::name},
    {"damage", &WeaponData::damage},
    {"attackBonus", &WeaponData::attackBonus},
    {"attackCD", &WeaponData::attackCD},
    {"icon", &WeaponData::icon},
};

const JsonFields<GoodsDataScriptObject> TABLE_FIELDS{
    {"goodsDatas", &GoodsDataScriptObject::goodsDatas, GOODS_FIELDS},
    {"weaponDatas", &GoodsDataScriptObject::weaponDatas, WEAPON_FIELDS},
};

// The first row whose name text is `name`, copied; none when no row has it.
template <class Row>
std::optional<Row> FindRow(const std::vector<Row>& rows, std::string_view name) {
    for (const Row& row : rows) {
        if (NameText(row.name) == name) return Row(row);
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Sprite> GoodsData::LoadIcon() const {
    return Resources::Load<Sprite>(icon);
}

std::shared_ptr<Sprite> WeaponData::LoadIcon() const {
    return Resources::Load<Sprite>(icon);
}

std::optional<GoodsData> GoodsDataScriptObject::GetGoodsDataByName(std::string_view name) const {
    std::optional<GoodsData> row = FindRow(goodsDatas, name);
    if (!row) Log::Warning("未找到名为：" + std::string(name) + "的物品数据");
    return row;
}

std::optional<WeaponData> GoodsDataScriptObject::GetWeaponDataByName(std::string_view name) const {
    std::optional<WeaponData> row = FindRow(weaponDatas, name);
    if (!row) Log::Warning("未找到名为：" + std::string(name) + "的武器数据");
    return row;
}

std::optional<GoodsDataScriptObject> GoodsDataScriptObject::Parse(std::string_view text,
                                                                  std::string_view what) {
    return FromJson(text, TABLE_FIELDS, what);
}

std::optional<GoodsDataScriptObject> GoodsDataScriptObject::Load(std::string_view resourcePath) {
    std::shared_ptr<TextAsset> asset = Resources::Load<TextAsset>(resourcePath);
    if (!asset) {
        Log::Error("WeaponUpgrade: no item table at " + std::string(resourcePath));
        return std::nullopt;
    }
    return Parse(asset->text, resourcePath);
}

InventoryItem::InventoryItem(GoodsData goods, int32_t count)
    : type(GoodsType::Spoils), goodsData(std::move(goods)), count(count) {}

InventoryItem::InventoryItem(WeaponData weapon, int32_t count)
    : type(GoodsType::Weapon), weaponData(std::move(weapon)), count(count) {}

std::string InventoryItem::Name() const {
    if (type == GoodsType::Spoils) return goodsData ? NameText(goodsData->name) : std::string();
    return weaponData ? NameText(weaponData->name) : std::string();
}

}  // namespace WeaponUpgrade
