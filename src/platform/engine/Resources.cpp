// Resources: loading assets by resource path (see Resources.h).
#include "platform/engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace {

// Finds, loads and remembers assets under a key made of their type and resource path. A lookup
// takes an asset added by hand first, then a cached one, and only then searches the roots for a
// file that the type's loader can read. A folder load collects names from disk and sends each
// through that same lookup, so both share the cache. Until search roots are set, only assets added
// by hand are found.
struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::AnyLoader load;
};

struct ResourceState {
    std::vector<std::string> roots;
    std::map<std::type_index, LoaderEntry> loaders;
    // These shared pointers keep loaded assets alive until ClearCache, even when no caller holds
    // one.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> added;
    std::set<std::pair<std::type_index, std::string>> reportedMissing;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Binary mode keeps line endings as they are in the file. An empty file still gives an asset, with
// empty text; a file that cannot be opened gives null.
std::shared_ptr<TextAsset> LoadText(const std::string& file, const std::string&) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->name = fs::path(file).stem().string();
    asset->text = buffer.str();
    return asset;
}

// Registers the engine's own text loader the first time resources are used.
void EnsureBuiltIns() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::RegisterLoader<TextAsset>({".txt", ".json", ".csv", ".bytes", ".xml", ".tmj"},
                                         LoadText);
}

// Rejects paths that would climb out of the search roots.
bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // Whole path parts are compared, so "a..b" passes, while "a/../b" is refused even though it
    // would stay inside the root.
    for (const auto& part : fs::path(std::string(path))) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

void Resources::SetSearchRoots(std::vector<std::string> roots) {
    State().roots = std::move(roots);
    // Cached assets and noted misses came from the old roots, so both must go.
    ClearCache();
}

const std::vector<std::string>& Resources::SearchRoots() {
    return State().roots;
}

void Resources::RegisterAny(std::type_index type, std::vector<std::string> extensions,
                            AnyLoader loader) {
    State().loaders[type] = {std::move(extensions), std::move(loader)};
}

void Resources::AddAny(std::type_index type, std::string path, std::shared_ptr<void> asset) {
    State().added[{type, std::move(path)}] = std::move(asset);
}

void Resources::RemoveAny(std::type_index type, std::string_view path) {
    State().added.erase({type, std::string(path)});
}

std::string Resources::FindFile(std::string_view path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) return "";
    // Roots are the outer loop, so an earlier root wins whatever the extension: with roots data
    // and gen and extensions .txt and .json, data/A.json is taken before gen/A.txt.
    for (const auto& root : State().roots) {
        for (const auto& ext : extensions) {
            // The extension is appended, not replaced, so a dot in the name survives: "Map.v2"
            // becomes "Map.v2.txt".
            fs::path candidate = fs::path(root) / (std::string(path) + ext);
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return "";
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, std::string_view path) {
    EnsureBuiltIns();
    ResourceState& s = State();
    const std::pair<std::type_index, std::string> key{type, std::string(path)};
    if (auto it = s.added.find(key); it != s.added.end()) return it->second;
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    std::shared_ptr<void> asset;
    if (loader != s.loaders.end()) {
        const std::string file = FindFile(path, loader->second.extensions);
        if (!file.empty()) asset = loader->second.load(file, std::string(path));
    }
    // No loader, no file and a loader that returned null all end here. The miss is not cached, so
    // a later call searches the disk again and finds a file that has appeared since; only the
    // warning is held back.
    if (!asset) {
        if (s.reportedMissing.insert(key).second) {
            Log::Warning("Resources: nothing to load at '" + std::string(path) + "'");
        }
        return nullptr;
    }
    s.cache[key] = asset;
    return asset;
}

std::vector<std::shared_ptr<void>> Resources::LoadAllAny(std::type_index type,
                                                         std::string_view folder) {
    EnsureBuiltIns();
    ResourceState& s = State();
    std::vector<std::shared_ptr<void>> out;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end() || !IsSafePath(folder)) return out;
    // Names found in every root; a data file shadows a generated one of the same name.
    std::set<std::string> names;
    for (const auto& root : s.roots) {
        std::error_code ec;
        fs::path dir = fs::path(root) / std::string(folder);
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            const auto& exts = loader->second.extensions;
            if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
            // The stem drops just the last extension, which is what FindFile adds back. The set
            // removes duplicates across roots and sorts the names.
            names.insert(entry.path().stem().string());
        }
    }
    for (const auto& name : names) {
        std::string path = std::string(folder);
        // "UI" and "UI/" must build the same path, or one asset would be cached under two keys.
        if (!path.empty() && path.back() != '/') path += '/';
        if (auto asset = LoadAny(type, path + name)) out.push_back(asset);
    }
    return out;
}

void Resources::ClearCache() {
    State().cache.clear();
    State().reportedMissing.clear();
}
