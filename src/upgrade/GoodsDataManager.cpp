// GoodsDataManager: the item table's holder (see GoodsDataManager.h).
#include "upgrade/GoodsDataManager.h"

#include <string>

#include "platform/engine/Log.h"

namespace WeaponUpgrade {

void GoodsDataManager::Init() {
    // The result replaces the whole optional, so a failed load leaves it empty and also drops any
    // table held before.
    goodsDataScriptObject = GoodsDataScriptObject::Load(TABLE_PATH);
}

std::optional<GoodsData> GoodsDataManager::GetGoodsDataByName(std::string_view name) const {
    if (goodsDataScriptObject) return goodsDataScriptObject->GetGoodsDataByName(name);
    // Without a table the outcome matches a missing row: the same log text and an empty optional.
    Log::Warning("未找到名为：" + std::string(name) + "的物品数据");
    return std::nullopt;
}

std::optional<WeaponData> GoodsDataManager::GetWeaponDataByName(std::string_view name) const {
    if (goodsDataScriptObject) return goodsDataScriptObject->GetWeaponDataByName(name);
    Log::Warning("未找到名为：" + std::string(name) + "的武器数据");
    return std::nullopt;
}

}  // namespace WeaponUpgrade
