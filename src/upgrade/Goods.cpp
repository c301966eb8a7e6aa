// Goods: a material object refreshed from the item table (see Goods.h).
#include "upgrade/Goods.h"

#include "upgrade/GoodsDataManager.h"

namespace WeaponUpgrade {

void Goods::Init() {
    std::optional<GoodsData> row =
        GoodsDataManager::Instance().GetGoodsDataByName(NameText(goodsData.name));
    if (row) goodsData = std::move(*row);
}

}  // namespace WeaponUpgrade
