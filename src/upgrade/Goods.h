// Goods: a scene object that stands for one material kind.
//
// Init refreshes the carried record from the item table by its name, so a designer sets
// only the name and the table supplies the rest. Subclasses may extend Init.
//
// Depends on: Component, GoodsDataManager.
#pragma once

#include "platform/engine/Component.h"
#include "upgrade/GoodsData.h"

namespace WeaponUpgrade {

class Goods : public Component {
public:
    GoodsData goodsData;

    /// Replaces goodsData by the table's copy of the row of the same name (kept when none).
    virtual void Init();
};

}  // namespace WeaponUpgrade
