// QualityColumns: columns by quality and display order (see QualityColumns.h).
#include "menu/QualityColumns.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Brindor {

// Maps five goods qualities to the lists their entries go under, and sorts goods and weapon rows
// for display. Build has to run after the parents are assigned, because the map copies those
// references; until then ColumnOf answers the default list. ShowDefaultIfUsed belongs after
// filling, since it looks at the child count at that moment.
void QualityColumns::Build() {
    qualityParents = {{GoodsQuality::Normal, normalParent},
                      {GoodsQuality::Purple, purpleParent},
                      {GoodsQuality::Gold, goldParent},
                      {GoodsQuality::Red, redParent},
                      {GoodsQuality::Colourful, colourfulParent}};
}

Transform* QualityColumns::ColumnOf(GoodsQuality quality) const {
    auto found = qualityParents.find(quality);
    // A known quality whose parent is unset or gone also falls through to the default list.
    if (found != qualityParents.end() && found->second) return found->second.get();
    return defaultParent.get();
}

void QualityColumns::ShowDefaultIfUsed() const {
    if (defaultColumn && defaultParent) defaultColumn->SetActive(defaultParent->childCount() > 0);
}

std::vector<std::shared_ptr<GoodsData>> InDisplayOrder(
    std::vector<std::shared_ptr<GoodsData>> rows) {
    // Higher enum values come first; rows equal in quality and name keep their incoming order.
    // Entries must not be null.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a->goodsQuality != b->goodsQuality) return a->goodsQuality > b->goodsQuality;
        return a->name < b->name;
    });
    return rows;
}

std::vector<std::shared_ptr<WeaponData>> InDisplayOrder(
    std::vector<std::shared_ptr<WeaponData>> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a->quality != b->quality) return a->quality > b->quality;
        return a->name < b->name;
    });
    return rows;
}

}  // namespace Brindor
