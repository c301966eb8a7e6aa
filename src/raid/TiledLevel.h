// TiledLevel: a raid level read from a map file in Tiled's JSON format (.tmj), as the Tiled
// editor saves it.
//
// What the loader takes from the file: an orthogonal, finite map of width x height square
// tiles; tile layers (a "data" array of global tile ids, row by row from the top, 0 = empty;
// the flip flags in the top bits are masked off) where a layer whose bool property
// "collides" is true holds walls; embedded tilesets whose tiles name their picture in the
// string property "sprite" (a resource path); and object layers whose objects (x, y, width,
// height in pixels from the top left, a "type" or "class", custom "properties") stand in the
// level. Anything else in the file is left alone. A file that breaks these rules is refused
// with one log line naming the file and the problem.
//
// Depends on: Json (platform/json), Resources, Log.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brindor {

/// One custom property of a Tiled object.
struct TiledProperty {
    std::string name;
    std::string text;   // string values
    double number = 0;  // int and float values (bools as 0 or 1)
};

/// One object of an object layer.
struct TiledObject {
    std::string name;
    std::string type;                           // "type" (Tiled 1.8) or "class" (later versions)
    float x = 0, y = 0, width = 0, height = 0;  // pixels, from the map's top left
    bool point = false;
    std::vector<TiledProperty> properties;

    bool Bool(std::string_view key, bool fallback = false) const;
    double Number(std::string_view key, double fallback) const;
    std::string String(std::string_view key, std::string fallback = "") const;
};

/// One tile layer.
struct TiledTileLayer {
    std::string name;
    bool collides = false;
    std::vector<uint32_t> gids;  // width x height, row by row from the top, flags masked off
};

struct TiledLevel {
    int width = 0, height = 0;                    // tiles
    int tileSize = 0;                             // pixels per tile side
    std::vector<TiledTileLayer> tileLayers;       // in drawing order
    std::vector<TiledObject> objects;             // every object layer's objects, in file order
    std::map<uint32_t, std::string> tileSprites;  // global tile id -> picture resource path
};

/// The level read from the text of a .tmj file; none plus a log line naming `file` when the
/// text is not such a level.
std::optional<TiledLevel> ParseTiledLevel(std::string_view text, std::string_view file);
/// The level at a resource path (data/<path>.tmj); none plus a log line when missing or bad.
std::optional<TiledLevel> LoadTiledLevel(std::string_view resourcePath);

}  // namespace Brindor
