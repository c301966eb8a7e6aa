// GoodsDataManager: the goods table's holder (see GoodsDataManager.h).
#include "raid/GoodsDataManager.h"

namespace Brindor {

void GoodsDataManager::Init() {
    std::optional<GoodsDataScriptObject> table = GoodsDataScriptObject::Load(TABLE_PATH);
    loaded = table.has_value();
    goodsDataScriptObject = table ? std::move(*table) : GoodsDataScriptObject{};
}

}  // namespace Brindor
