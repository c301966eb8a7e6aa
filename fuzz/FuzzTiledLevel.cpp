// Fuzz target: the raid's level files (Tiled JSON). A level that reads has a positive size,
// every tile layer holds exactly one tile id per cell with the flip flags masked off, and
// every object has a finite place and size.
#include <cmath>
#include <cstdint>

#include "FuzzCheck.h"
#include "raid/TiledLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuietFuzzLog quiet;
    const auto level = Brindor::ParseTiledLevel(AsText(data, size), "fuzz.tmj");
    if (!level) return 0;
    FUZZ_CHECK(level->width > 0 && level->height > 0 && level->tileSize > 0, "a positive size");
    const size_t cells = static_cast<size_t>(level->width) * static_cast<size_t>(level->height);
    for (const Brindor::TiledTileLayer& layer : level->tileLayers) {
        FUZZ_CHECK(layer.gids.size() == cells, "one tile id per cell");
        for (uint32_t gid : layer.gids)
            FUZZ_CHECK((gid & 0xF0000000u) == 0, "flip flags are masked off");
    }
    for (const Brindor::TiledObject& object : level->objects) {
        FUZZ_CHECK(std::isfinite(object.x) && std::isfinite(object.y), "objects have a place");
        FUZZ_CHECK(std::isfinite(object.width) && std::isfinite(object.height), "and a size");
    }
    return 0;
}
