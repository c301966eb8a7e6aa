// Tile: the asset loader for .tile.json descriptions and plain PNG pictures.
// Depends on: Resources, Log, nlohmann/json.
#include "platform/physics/Tile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

// Builds Tile objects for Resources from a JSON description or a bare picture. RegisterLoader
// hands over LoadTile, which picks the form by the file's ending and passes descriptions to
// LoadDescription. A description that is not a JSON object gives null, while a member of the wrong
// type leaves that member's default in place.
constexpr const char* DESCRIPTION_EXTENSION = ".tile.json";

std::string FileStem(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    // Cuts at the first dot because the description ending has two: "Stone.tile.json" gives
    // "Stone", where dropping only the last extension would leave "Stone.tile".
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool EndsWith(const std::string& s, std::string_view suffix) {
    // The size test comes first: sizes are unsigned, so a shorter s would make the subtraction
    // wrap.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::shared_ptr<Tile> LoadDescription(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns off exceptions, so bad text gives a discarded value. A file that cannot be
    // opened reads as empty text and ends in the same error.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Tile: '" + file + "' is not a JSON object; no tile loaded");
        return nullptr;
    }
    auto tile = std::make_shared<Tile>();
    tile->name = FileStem(file);
    if (auto it = doc.find("name"); it != doc.end() && it->is_string())
        tile->name = it->get<std::string>();
    if (auto it = doc.find("collides"); it != doc.end()) {
        if (it->is_boolean()) {
            tile->collides = it->get<bool>();
        } else {
            Log::Warning("Tile: 'collides' in '" + file +
                         "' is not true or false; the tile collides");
        }
    }
    if (auto it = doc.find("sprite"); it != doc.end()) {
        if (it->is_string()) {
            tile->sprite = Resources::Load<Sprite>(it->get<std::string>());
        } else {
            Log::Warning("Tile: 'sprite' in '" + file +
                         "' is not a resource path; the tile draws nothing");
        }
    }
    return tile;
}

std::shared_ptr<Tile> LoadTile(const std::string& file, const std::string& path) {
    if (EndsWith(file, DESCRIPTION_EXTENSION)) return LoadDescription(file);
    // A bare picture: the sprite loader reads the same file by the same path.
    auto sprite = Resources::Load<Sprite>(path);
    // A description without a sprite still gives a tile; here the picture is all there is, so none
    // means null.
    if (!sprite) return nullptr;
    auto tile = std::make_shared<Tile>();
    tile->name = FileStem(file);
    tile->sprite = std::move(sprite);
    return tile;
}

}  // namespace

void Tile::RegisterLoader() {
    Resources::RegisterLoader<Tile>({DESCRIPTION_EXTENSION, ".png"}, LoadTile);
}
