// GoodsDataManager: the goods table's holder (see GoodsDataManager.h).
#include "raid/GoodsDataManager.h"

namespace Brindor {

GoodsDataManager* GoodsDataManager::Instance() {
    if (GoodsDataManager* manager = Singleton::Instance()) return manager;
    // An active holder in a scene registers itself in its Awake; one that never woke is not
    // usable yet, so a fresh holder is made rather than woken.
    GameObject& object = GameObject::Create("GoodsDataManager");
    object.AddComponent<GoodsDataManager>();  // its Awake registers it and loads the table
    return Singleton::Instance();
}

void GoodsDataManager::Init() {
    std::optional<GoodsDataScriptObject> table = GoodsDataScriptObject::Load(TABLE_PATH);
    loaded = table.has_value();
    goodsDataScriptObject = table ? std::move(*table) : GoodsDataScriptObject{};
}

}  // namespace Brindor
