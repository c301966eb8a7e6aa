// Goods: a scene component that carries one goods row (loot on the floor, a box's content).
//
// Init swaps the carried row for a fresh copy of the table row of the same name, so changes
// to the copy never reach the table; without such a row the carried one stays (logged).
//
// Depends on: GoodsDataManager.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "raid/GoodsData.h"

namespace Brindor {

class Goods : public Component {
public:
    std::shared_ptr<GoodsData> goodsData = std::make_shared<GoodsData>();

    /// Replaces the carried row with a fresh copy looked up by its name.
    virtual void Init();
};

}  // namespace Brindor
