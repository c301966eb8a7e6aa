// Goods: the carried goods row (see Goods.h).
#include "raid/Goods.h"

#include "raid/GoodsDataManager.h"

namespace Brindor {

void Goods::Init() {
    if (!goodsData) return;
    std::shared_ptr<GoodsData> fresh =
        GoodsDataManager::Instance().goodsDataScriptObject.GetGoodsDataByName(goodsData->name);
    if (fresh) goodsData = std::move(fresh);
}

}  // namespace Brindor
