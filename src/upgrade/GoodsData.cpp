// GoodsData: item table lookups and loading, and the backpack entry (see GoodsData.h).
#include "upgrade/GoodsData.h"

#include <cmath>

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

// Why a row that was read cannot be used, or "" when it can: a cool-down at or below 0 would
// swing (and save) every step and divide by zero, negative damage would heal blocks, and
// values that are not finite would poison the bonuses.
std::string RowProblem(const GoodsData&) {
    return "";
}

std::string RowProblem(const WeaponData& row) {
    if (!(row.attackCD > 0) || !std::isfinite(row.attackCD))
        return "attackCD " + std::to_string(row.attackCD) + " is not above 0";
    if (!(row.damage >= 0) || !std::isfinite(row.damage))
        return "damage " + std::to_string(row.damage) + " is negative or not a number";
    return "";
}

// Reads the rows of one list of the table. A row that cannot be read is skipped with a
// log line naming it, so one bad row costs that row and not the whole table; a member that
// is not a list at all fails the table.
template <class Row>
bool ReadRows(JsonView root, const char* member, const JsonFields<Row>& fields,
              std::vector<Row>& rows, std::string_view what) {
    std::optional<JsonView> list = root.Find(member);
    if (!list) return true;
    if (!list->IsArray()) {
        json_detail::LogShapeError(what, member, json_detail::Expected("an array", *list));
        return false;
    }
    for (size_t i = 0; i < list->Size(); ++i) {
        Row row{};
        JsonError error;
        const std::string path = std::string(member) + "[" + std::to_string(i) + "]";
        if (fields.Read(list->At(i), row, error)) {
            if (const std::string problem = RowProblem(row); !problem.empty()) {
                Log::Warning("WeaponUpgrade: skipped row " + path + " of " + std::string(what) +
                             ": " + problem);
                continue;
            }
            rows.push_back(std::move(row));
            continue;
        }
        Log::Warning("WeaponUpgrade: skipped row " + path + " of " + std::string(what) + ": " +
                     json_detail::JoinPath(path, error.path) + ": " + error.problem);
    }
    return true;
}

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
    std::optional<JsonDocument> doc = JsonDocument::ParseObject(text, what);
    if (!doc) return std::nullopt;
    const JsonView root = doc->Root();
    GoodsDataScriptObject table;
    if (!ReadRows(root, "goodsDatas", GOODS_FIELDS, table.goodsDatas, what) ||
        !ReadRows(root, "weaponDatas", WEAPON_FIELDS, table.weaponDatas, what))
        return std::nullopt;
    return table;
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
    : InventoryItem(std::make_shared<const GoodsData>(std::move(goods)), count) {}

InventoryItem::InventoryItem(WeaponData weapon, int32_t count)
    : InventoryItem(std::make_shared<const WeaponData>(std::move(weapon)), count) {}

InventoryItem::InventoryItem(std::shared_ptr<const GoodsData> goods, int32_t count)
    : type(GoodsType::Spoils), goodsData(std::move(goods)), count(count) {}

InventoryItem::InventoryItem(std::shared_ptr<const WeaponData> weapon, int32_t count)
    : type(GoodsType::Weapon), weaponData(std::move(weapon)), count(count) {}

std::string InventoryItem::Name() const {
    if (type == GoodsType::Spoils) return goodsData ? NameText(goodsData->name) : std::string();
    return weaponData ? NameText(weaponData->name) : std::string();
}

}  // namespace WeaponUpgrade
