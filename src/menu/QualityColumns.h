// QualityColumns: the five quality columns of the black market and the selling screen,
// and the order their entries stand in.
//
// Entries go into the column of their quality, or into the default column for a quality
// the map does not know (taking the column's layout, not their old place on screen).
// Lists stand best quality first, then by name in ascending byte order.
//
// Depends on: raid GoodsData, engine Transform.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "raid/GoodsData.h"

class GameObject;
class RectTransform;
class Transform;

namespace Brindor {

struct QualityColumns {
    Ref<RectTransform> normalParent, purpleParent, goldParent, redParent, colourfulParent;
    Ref<RectTransform> defaultParent;
    Ref<GameObject> defaultColumn;  // the default column's whole object (list and header)
    std::map<GoodsQuality, Ref<RectTransform>> qualityParents;

    /// Builds qualityParents from the five columns.
    void Build();
    /// The column of a quality, or defaultParent.
    Transform* ColumnOf(GoodsQuality quality) const;
    /// Shows the default column only while it holds something.
    void ShowDefaultIfUsed() const;
};

/// Goods rows ordered best quality first, then by name.
std::vector<std::shared_ptr<GoodsData>> InDisplayOrder(
    std::vector<std::shared_ptr<GoodsData>> rows);
/// Weapon rows ordered best quality first, then by name.
std::vector<std::shared_ptr<WeaponData>> InDisplayOrder(
    std::vector<std::shared_ptr<WeaponData>> rows);

}  // namespace Brindor
