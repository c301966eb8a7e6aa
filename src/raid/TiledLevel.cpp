// TiledLevel: reading Tiled's JSON map format (see TiledLevel.h).
//
// Index: property lookups; small readers; tilesets; layers; the map.
#include "raid/TiledLevel.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

namespace Brindor {
namespace {

constexpr uint32_t FLIP_FLAGS = 0xF0000000u;  // horizontal, vertical, diagonal, hexagonal
// Bounds a layer to 1024 * 1024 = 1,048,576 cells, which also keeps width times height well within
// an int.
constexpr int MAX_TILES_PER_SIDE = 1024;

/// Why a file was refused; the loader logs it once with the file's name.
struct Problem {
    // Empty means nothing has been reported yet; ReadTilesets relies on that to tell which of two
    // checks failed.
    std::string text;
};

}  // namespace

// ---- Property lookups ------------------------------------------------------------------

bool TiledObject::Bool(std::string_view key, bool fallback) const {
    // Flags are stored as 1 or 0 in number, so a numeric property other than 0 also counts as
    // true. The fallback serves only a missing key, and the first property of that name wins.
    for (const TiledProperty& p : properties)
        if (p.name == key) return p.number != 0;
    return fallback;
}

double TiledObject::Number(std::string_view key, double fallback) const {
    for (const TiledProperty& p : properties)
        if (p.name == key) return p.number;
    return fallback;
}

std::string TiledObject::String(std::string_view key, std::string fallback) const {
    for (const TiledProperty& p : properties)
        if (p.name == key) return p.text;
    return fallback;
}

namespace {

// ---- Small readers ---------------------------------------------------------------------

std::optional<int64_t> IntMember(JsonView v, std::string_view key) {
    // A missing member and one that is no integer both give nullopt, so callers need a single test
    // for either.
    auto member = v.Find(key);
    return member ? member->AsInt() : std::nullopt;
}

float FloatMember(JsonView v, std::string_view key) {
    auto member = v.Find(key);
    auto number = member ? member->AsNumber() : std::nullopt;
    // Absent or non-numeric members read as 0, so an object without a width or height is accepted
    // with no extent.
    return number ? static_cast<float>(*number) : 0.0f;
}

std::string StringMember(JsonView v, std::string_view key) {
    auto member = v.Find(key);
    const std::string* text = member ? member->AsString() : nullptr;
    // Empty stands for both a missing member and one that is not text; callers treat the two
    // alike.
    return text ? *text : std::string();
}

/// Reads a "properties" list; false (with the problem) when it is not one.
bool ReadProperties(JsonView owner, std::vector<TiledProperty>& out, Problem& problem) {
    auto list = owner.Find("properties");
    // Having no properties is normal, so this succeeds and leaves the list empty.
    if (!list) return true;
    if (!list->IsArray()) {
        problem.text = "\"properties\" is not a list";
        return false;
    }
    for (size_t i = 0; i < list->Size(); ++i) {
        JsonView entry = list->At(i);
        TiledProperty property;
        property.name = StringMember(entry, "name");
        auto value = entry.Find("value");
        if (property.name.empty() || !value) {
            problem.text = "a property without name or value";
            return false;
        }
        // The value's JSON type picks the field: text goes to text, while flags and numbers share
        // number. A value of another type, such as a list, is kept by name with both fields at
        // their defaults.
        if (const std::string* text = value->AsString()) property.text = *text;
        if (auto flag = value->AsBool()) property.number = *flag ? 1 : 0;
        if (auto number = value->AsNumber()) property.number = *number;
        out.push_back(std::move(property));
    }
    return true;
}

// ---- Tilesets --------------------------------------------------------------------------

bool ReadTilesets(JsonView root, TiledLevel& level, Problem& problem) {
    auto sets = root.Find("tilesets");
    if (!sets || !sets->IsArray()) {
        problem.text = "no \"tilesets\" list";
        return false;
    }
    for (size_t i = 0; i < sets->Size(); ++i) {
        JsonView set = sets->At(i);
        // A tileset with a "source" keeps its tiles in another file, so the sprite names could not
        // be found in this one.
        if (set.Find("source")) {
            problem.text = "tileset " + std::to_string(i) + " is an external file; embed it";
            return false;
        }
        const auto firstGid = IntMember(set, "firstgid");
        auto tiles = set.Find("tiles");
        // Ids must start at 1 or higher because 0 marks an empty cell in the layers.
        if (!firstGid || *firstGid < 1 || !tiles || !tiles->IsArray()) {
            problem.text = "tileset " + std::to_string(i) + " has no firstgid or tiles";
            return false;
        }
        for (size_t t = 0; t < tiles->Size(); ++t) {
            JsonView tile = tiles->At(t);
            const auto id = IntMember(tile, "id");
            TiledObject props;  // reuses the property lookups
            if (!id || *id < 0 || !ReadProperties(tile, props.properties, problem)) {
                // ReadProperties writes its own message when it fails. A bad id stops the test
                // before that call, so the text is still empty and is filled in here.
                if (problem.text.empty()) problem.text = "a tile without an id";
                return false;
            }
            const std::string sprite = props.String("sprite");
            // Layers use map-wide ids: tile 4 of a set with firstgid 10 is stored under 14. A tile
            // without a sprite is no error here; the map is refused only if a layer uses it.
            if (!sprite.empty()) level.tileSprites[static_cast<uint32_t>(*firstGid + *id)] = sprite;
        }
    }
    return true;
}

// ---- Layers ----------------------------------------------------------------------------

bool ReadTileLayer(JsonView layer, TiledLevel& level, Problem& problem) {
    TiledTileLayer out;
    out.name = StringMember(layer, "name");
    TiledObject props;
    if (!ReadProperties(layer, props.properties, problem)) return false;
    out.collides = props.Bool("collides");
    auto data = layer.Find("data");
    if (!data || !data->IsArray()) {
        problem.text = "tile layer \"" + out.name +
                       "\" has no data list (chunks and encodings "
                       "other than CSV are not read)";
        return false;
    }
    const size_t expected = static_cast<size_t>(level.width) * static_cast<size_t>(level.height);
    // An exact count lets a cell be found by its position in the list; one missing entry would
    // shift every tile after it.
    if (data->Size() != expected) {
        problem.text = "tile layer \"" + out.name + "\" holds " + std::to_string(data->Size()) +
                       " tiles, the map needs " + std::to_string(expected);
        return false;
    }
    out.gids.reserve(expected);
    for (size_t i = 0; i < expected; ++i) {
        auto gid = data->At(i).AsInt();
        // The upper limit is that of 32 unsigned bits, since flip flags push valid ids beyond a
        // signed int: 0x80000005 is 2147483653.
        if (!gid || *gid < 0 || *gid > 0xFFFFFFFFll) {
            problem.text =
                "tile layer \"" + out.name + "\" has a bad tile id at " + std::to_string(i);
            return false;
        }
        // Clears the top four bits, so 0x80000005 becomes tile 5. The flips themselves are
        // dropped, and a flipped tile is stored like a plain one.
        const uint32_t id = static_cast<uint32_t>(*gid) & ~FLIP_FLAGS;
        // An empty cell, 0, needs no sprite. Refusing unknown ids here means each other id kept in
        // gids has an entry in tileSprites.
        if (id != 0 && !level.tileSprites.contains(id)) {
            problem.text = "tile layer \"" + out.name + "\" uses tile " + std::to_string(id) +
                           ", which no tileset names a sprite for";
            return false;
        }
        out.gids.push_back(id);
    }
    level.tileLayers.push_back(std::move(out));
    return true;
}

// Appends the layer's objects to the level's single list, so objects from several layers end up
// together in file order and the layer's own name and properties are not kept.
bool ReadObjectLayer(JsonView layer, TiledLevel& level, Problem& problem) {
    auto objects = layer.Find("objects");
    if (!objects || !objects->IsArray()) {
        problem.text = "object layer \"" + StringMember(layer, "name") + "\" has no objects list";
        return false;
    }
    for (size_t i = 0; i < objects->Size(); ++i) {
        JsonView o = objects->At(i);
        TiledObject out;
        out.name = StringMember(o, "name");
        out.type = StringMember(o, "type");
        // Tiled has written an object's type under either of these keys, so the second is tried
        // when the first is missing or empty.
        if (out.type.empty()) out.type = StringMember(o, "class");
        out.x = FloatMember(o, "x");
        out.y = FloatMember(o, "y");
        out.width = FloatMember(o, "width");
        out.height = FloatMember(o, "height");
        auto point = o.Find("point");
        // Only a true flag makes a point; a missing member or a value that is no flag counts as
        // false.
        out.point = point && point->AsBool().value_or(false);
        if (!ReadProperties(o, out.properties, problem)) return false;
        level.objects.push_back(std::move(out));
    }
    return true;
}

bool ReadLayers(JsonView root, TiledLevel& level, Problem& problem) {
    auto layers = root.Find("layers");
    if (!layers || !layers->IsArray()) {
        problem.text = "no \"layers\" list";
        return false;
    }
    for (size_t i = 0; i < layers->Size(); ++i) {
        JsonView layer = layers->At(i);
        const std::string type = StringMember(layer, "type");
        // Layers of other types, such as images or groups, leave ok true and are skipped, along
        // with anything nested inside them.
        bool ok = true;
        if (type == "tilelayer") ok = ReadTileLayer(layer, level, problem);
        if (type == "objectgroup") ok = ReadObjectLayer(layer, level, problem);
        if (!ok) return false;
    }
    return true;
}

// ---- The map ---------------------------------------------------------------------------

bool ReadMap(JsonView root, TiledLevel& level, Problem& problem) {
    if (!root.IsObject()) {
        problem.text = "not a map object";
        return false;
    }
    if (StringMember(root, "orientation") != "orthogonal") {
        problem.text = "the map is not orthogonal";
        return false;
    }
    // Infinite maps store their tiles in chunks instead of the one data list ReadTileLayer
    // expects. Without the "infinite" member the map is taken as fixed.
    if (auto infinite = root.Find("infinite"); infinite && infinite->AsBool().value_or(false)) {
        problem.text = "the map is infinite; save it with a fixed size";
        return false;
    }
    const auto width = IntMember(root, "width");
    const auto height = IntMember(root, "height");
    const auto tileWidth = IntMember(root, "tilewidth");
    const auto tileHeight = IntMember(root, "tileheight");
    // The sizes are checked as 64-bit values before they are narrowed to int below.
    if (!width || !height || *width < 1 || *height < 1 || *width > MAX_TILES_PER_SIDE ||
        *height > MAX_TILES_PER_SIDE) {
        problem.text = "width and height must be 1.." + std::to_string(MAX_TILES_PER_SIDE);
        return false;
    }
    // Both sides must be equal because the level keeps a single tileSize for them.
    if (!tileWidth || !tileHeight || *tileWidth < 1 || *tileWidth != *tileHeight) {
        problem.text = "tiles must be square";
        return false;
    }
    level.width = static_cast<int>(*width);
    level.height = static_cast<int>(*height);
    level.tileSize = static_cast<int>(*tileWidth);
    // Tilesets come first, since the layers are checked against their sprites; && skips the layers
    // once a tileset is refused.
    return ReadTilesets(root, level, problem) && ReadLayers(root, level, problem);
}

}  // namespace

// The file name serves only parsing and messages; the content comes from text. A level is returned
// whole or not at all: whatever was read before a problem is dropped with the local level, and the
// one problem found is logged here.
std::optional<TiledLevel> ParseTiledLevel(std::string_view text, std::string_view file) {
    std::optional<JsonDocument> doc = JsonDocument::Parse(text, file);
    if (!doc) {
        Log::Error("地图文件 " + std::string(file) + " 无法读取: not JSON");
        return std::nullopt;
    }
    TiledLevel level;
    Problem problem;
    if (!ReadMap(doc->Root(), level, problem)) {
        Log::Error("地图文件 " + std::string(file) + " 无法读取: " + problem.text);
        return std::nullopt;
    }
    return level;
}

// The path is given without its extension; ".tmj" is added only to the name used in messages. A
// missing asset is logged here, a faulty one by ParseTiledLevel, and both give nullopt.
std::optional<TiledLevel> LoadTiledLevel(std::string_view resourcePath) {
    auto asset = Resources::Load<TextAsset>(resourcePath);
    if (!asset) {
        Log::Error("地图文件 " + std::string(resourcePath) + ".tmj 不存在");
        return std::nullopt;
    }
    return ParseTiledLevel(asset->text, std::string(resourcePath) + ".tmj");
}

}  // namespace Brindor
