// GoodsData: rows, stacks and the goods table (see GoodsData.h).
#include "raid/GoodsData.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/json/Json.h"

namespace Brindor {
namespace {

// The keys are the table's own spelling. The icon and background are kept as path strings and
// turned into sprites on request.
const JsonFields<GoodsData> GOODS_FIELDS{
    {"name", &GoodsData::name},
    {"goodsType", &GoodsData::goodsType},
    {"canDiscard", &GoodsData::canDiscard},
    {"goodsQuality", &GoodsData::goodsQuality},
    {"num", &GoodsData::num},
    {"price", &GoodsData::price},
    {"icon", &GoodsData::icon},
    {"qualityBG", &GoodsData::qualityBG},
};

// Weapons use shorter keys than goods for the same ideas: quality and bg here, goodsQuality and
// qualityBG there.
const JsonFields<WeaponData> WEAPON_FIELDS{
    {"name", &WeaponData::name},
    {"damage", &WeaponData::damage},
    {"attackCD", &WeaponData::attackCD},
    {"attackRange", &WeaponData::attackRange},
    {"canDiscard", &WeaponData::canDiscard},
    {"weaponAttackType", &WeaponData::weaponAttackType},
    {"icon", &WeaponData::icon},
    {"quality", &WeaponData::quality},
    {"bg", &WeaponData::bg},
    {"price", &WeaponData::price},
    {"bulletType", &WeaponData::bulletType},
    {"bulletPrefab", &WeaponData::bulletPrefab},
    {"bulletSpeed", &WeaponData::bulletSpeed},
};

// The file's shape, with rows by value; the table shares them once read.
struct TableFile {
    std::vector<GoodsData> goodsDatas;
    std::vector<WeaponData> weaponDatas;
};

// Both row lists above have to stay defined before this one, because its initialiser uses them and
// initialisation follows the order of definition.
const JsonFields<TableFile> TABLE_FIELDS{
    {"goodsDatas", &TableFile::goodsDatas, GOODS_FIELDS},
    {"weaponDatas", &TableFile::weaponDatas, WEAPON_FIELDS},
};

// An empty path means no picture and gives null without asking Resources. The row keeps no sprite,
// so each call goes through Resources again.
std::shared_ptr<Sprite> SpriteAt(const std::string& path) {
    return path.empty() ? nullptr : Resources::Load<Sprite>(path);
}

// The first row named `name`, copied into a new record; null when no row has it.
template <class Row>
std::shared_ptr<Row> CopyOfRow(const std::vector<std::shared_ptr<Row>>& rows,
                               std::string_view name) {
    // A linear scan with an exact, case-sensitive comparison; of two rows with the same name the
    // later one is never reached.
    for (const std::shared_ptr<Row>& row : rows) {
        if (row && row->name == name) return std::make_shared<Row>(*row);
    }
    return nullptr;
}

}  // namespace

// These names also form resource paths in QualityBackgroundPath, so changing one changes which
// background is looked up.
const char* QualityName(GoodsQuality quality) {
    switch (quality) {
        case GoodsQuality::Normal:
            return "Normal";
        case GoodsQuality::Purple:
            return "Purple";
        case GoodsQuality::Gold:
            return "Gold";
        case GoodsQuality::Red:
            return "Red";
        case GoodsQuality::Colourful:
            return "Colourful";
    }
    // Reached by a value outside the enumerators, which a cast number can produce. Without a
    // default label, compilers can warn when a new quality is missing from the switch.
    return "Unknown";
}

// Gold, for example, gives "Brindor/QualityBG/Gold".
std::string QualityBackgroundPath(GoodsQuality quality) {
    return std::string("Brindor/QualityBG/") + QualityName(quality);
}

std::shared_ptr<Sprite> GoodsData::IconSprite() const {
    return SpriteAt(icon);
}
std::shared_ptr<Sprite> GoodsData::QualityBGSprite() const {
    return SpriteAt(qualityBG);
}
std::shared_ptr<Sprite> WeaponData::IconSprite() const {
    return SpriteAt(icon);
}
std::shared_ptr<Sprite> WeaponData::BgSprite() const {
    return SpriteAt(bg);
}

// bulletPrefab is a key for Templates, not a path for Resources; an empty one means the weapon has
// no bullet template.
std::shared_ptr<Template> WeaponData::BulletTemplate() const {
    return bulletPrefab.empty() ? nullptr : Templates::Find(bulletPrefab);
}

// The constructor chosen fixes the type: a goods row makes Spoils, a weapon row makes Weapon. The
// row is shared with the caller, not copied.
InventoryItem::InventoryItem(std::shared_ptr<GoodsData> data, int32_t count)
    : type(GoodsType::Spoils), goodsData(std::move(data)), count(count) {}

InventoryItem::InventoryItem(std::shared_ptr<WeaponData> data, int32_t count)
    : type(GoodsType::Weapon), weaponData(std::move(data)), count(count) {}

// This and the getters below read only the row that matches the item's type. When that row is null
// they answer with an empty value instead of following the pointer.
std::string InventoryItem::Name() const {
    if (!IsWeapon()) return goodsData ? goodsData->name : std::string();
    return weaponData ? weaponData->name : std::string();
}

bool InventoryItem::CanDiscard() const {
    // An item without its row counts as not discardable.
    if (!IsWeapon()) return goodsData && goodsData->canDiscard;
    return weaponData && weaponData->canDiscard;
}

// The price of a single piece; count is not multiplied in.
int32_t InventoryItem::UnitPrice() const {
    if (!IsWeapon()) return goodsData ? goodsData->price : 0;
    return weaponData ? weaponData->price : 0;
}

std::shared_ptr<Sprite> InventoryItem::IconSprite() const {
    if (!IsWeapon()) return goodsData ? goodsData->IconSprite() : nullptr;
    return weaponData ? weaponData->IconSprite() : nullptr;
}

std::shared_ptr<Sprite> InventoryItem::BackgroundSprite() const {
    if (!IsWeapon()) return goodsData ? goodsData->QualityBGSprite() : nullptr;
    return weaponData ? weaponData->BgSprite() : nullptr;
}

// The caller owns the copy and may change it freely. The warning is logged here, so callers need
// not repeat it for a missing name.
std::shared_ptr<GoodsData> GoodsDataScriptObject::GetGoodsDataByName(std::string_view name) const {
    std::shared_ptr<GoodsData> row = CopyOfRow(goodsDatas, name);
    if (!row) Log::Warning("未找到名为：" + std::string(name) + "的物品数据");
    return row;
}

std::shared_ptr<WeaponData> GoodsDataScriptObject::GetWeaponDataByName(
    std::string_view name) const {
    std::shared_ptr<WeaponData> row = CopyOfRow(weaponDatas, name);
    if (!row) Log::Warning("未找到名为：" + std::string(name) + "的武器数据");
    return row;
}

std::optional<InventoryItem> GoodsDataScriptObject::GetRandomGoodsByQuality(
    GoodsQuality quality) const {
    // Matching rows are collected first and one is then drawn by index, so a row listed twice
    // takes two places in the draw. Unlike the lookups by name, the items share the table's rows,
    // and a change made through one would reach the table.
    std::vector<InventoryItem> candidates;
    for (const std::shared_ptr<GoodsData>& row : goodsDatas) {
        if (row && row->goodsQuality == quality) candidates.emplace_back(row, 1);
    }
    // This return has to stay ahead of the draw, which needs at least one candidate to index.
    if (candidates.empty()) {
        Log::Warning(std::string("未找到品质为 ") + QualityName(quality) + " 的物品！");
        return std::nullopt;
    }
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

std::optional<GoodsDataScriptObject> GoodsDataScriptObject::Parse(std::string_view text,
                                                                  std::string_view what) {
    std::optional<TableFile> file = FromJson(text, TABLE_FIELDS, what);
    // A malformed file yields no table at all, never a partly filled one.
    if (!file) return std::nullopt;
    GoodsDataScriptObject table;
    for (GoodsData& row : file->goodsDatas) {
        // The default has to be filled in before the row is moved into its shared record. A path
        // given in the file wins; a Red row without one gets "Brindor/QualityBG/Red".
        if (row.qualityBG.empty()) row.qualityBG = QualityBackgroundPath(row.goodsQuality);
        table.goodsDatas.push_back(std::make_shared<GoodsData>(std::move(row)));
    }
    for (WeaponData& row : file->weaponDatas) {
        // The same default for weapons, taken from quality and stored in bg.
        if (row.bg.empty()) row.bg = QualityBackgroundPath(row.quality);
        table.weaponDatas.push_back(std::make_shared<WeaponData>(std::move(row)));
    }
    return table;
}

// No table comes back both for a missing asset, logged here, and for malformed text, reported
// through Parse.
std::optional<GoodsDataScriptObject> GoodsDataScriptObject::Load(std::string_view resourcePath) {
    std::shared_ptr<TextAsset> asset = Resources::Load<TextAsset>(resourcePath);
    if (!asset) {
        Log::Error("Brindor: no goods table at " + std::string(resourcePath));
        return std::nullopt;
    }
    // Parse takes a view of the text, so asset has to stay alive until it returns. The path
    // doubles as the name used in messages.
    return Parse(asset->text, resourcePath);
}

}  // namespace Brindor
