// Goods: a material object refreshed from the item table (see Goods.h).
#include "upgrade/Goods.h"

#include "upgrade/GoodsDataManager.h"

namespace WeaponUpgrade {

void Goods::Init() {
    GoodsDataManager* table = GoodsDataManager::Instance();
    if (!table) return;
    std::optional<GoodsData> row = table->GetGoodsDataByName(NameText(goodsData.name));
    if (row) goodsData = std::move(*row);
}

}  // namespace WeaponUpgrade
