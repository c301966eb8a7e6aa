// Fuzz target: the crafting game's stage file. A stage that reads has a ground of a finite
// width within the stage's bound, at least one block, blocks with hit points above 0, and
// drop lines whose every roll stays inside their counts (no overflow at the int limits).
#include <cmath>
#include <cstdint>

#include "FuzzCheck.h"
#include "upgrade/StageData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace WeaponUpgrade;
    QuietFuzzLog quiet;
    const auto stage = StageData::Parse(AsText(data, size), "fuzz stage");
    if (!stage) return 0;
    const StageGround& ground = stage->ground;
    FUZZ_CHECK(std::isfinite(ground.left) && std::isfinite(ground.right) &&
                   ground.right > ground.left &&
                   ground.right - ground.left <= StageData::MAX_EXTENT,
               "a ground of a bounded width");
    FUZZ_CHECK(!stage->blocks.empty(), "at least one block");
    for (const StagePlatform& platform : stage->platforms)
        FUZZ_CHECK(platform.width > 0 && platform.width <= StageData::MAX_EXTENT,
                   "platforms of a bounded width");
    for (const StageBlock& block : stage->blocks) {
        FUZZ_CHECK(block.maxHP > 0 && std::isfinite(block.maxHP), "blocks that can break");
        for (const DropEntry& entry : block.dropTable.dropEntries) {
            if (entry.type != DropType::Material) continue;
            const int32_t count = RollCount(entry);
            FUZZ_CHECK(count >= entry.minCount && count <= entry.maxCount, "a roll in its counts");
        }
        block.dropTable.GetDrops();
    }
    return 0;
}
