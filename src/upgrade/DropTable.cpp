// DropTable: rolling a block's drops and writing its drop text (see DropTable.h).
#include "upgrade/DropTable.h"
#include "upgrade/BigNumber.h"

#include "platform/engine/NumberText.h"
#include "platform/engine/Random.h"

namespace WeaponUpgrade {

// The result points into dropEntries, so it is valid only while this table lives and its list is
// unchanged. Block::Break rolls on a local copy for as long as it pays the drops.
std::vector<const DropEntry*> BlockDropTable::GetDrops() const {
    std::vector<const DropEntry*> dropped;
    for (const DropEntry& entry : dropEntries) {
        if (Random::value() <= entry.probability) dropped.push_back(&entry);
    }
    return dropped;
}

std::string BlockDropTable::DropText() const {
    std::string text;
    for (const DropEntry& entry : dropEntries) {
        if (entry.type == DropType::Gold) text += "丹药+" + BigNumberText(entry.goldAmount) + "\n";
    }
    // A second pass over the same list keeps gold lines first wherever they stand in the table.
    for (const DropEntry& entry : dropEntries) {
        if (entry.type == DropType::Gold) continue;
        // The single-precision product, so 0.05 shows as 5 and not 5.0000001.
        const float percent = entry.probability * 100.0f;
        // An entry carries both a material and a weapon name, and its type decides which one
        // counts.
        const std::string name = entry.type == DropType::Weapon ? NameText(entry.weaponName)
                                                                : NameText(entry.materialName);
        text += FormatFloat(percent) + "%" + name + "\n";
    }
    return text;
}

int32_t RollCount(const DropEntry& entry) {
    // Bounds of 2 and 4 can give 2, 3 or 4.
    return Random::RangeInclusive(entry.minCount, entry.maxCount);
}

}  // namespace WeaponUpgrade
