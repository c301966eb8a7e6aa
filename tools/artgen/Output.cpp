// Output: writes pictures, clips and the manifest under the assets folder (see Output.h).
#include "Output.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

namespace {

// Written directly by WriteManifest and not through WriteBytes, so the manifest does not list
// itself.
constexpr const char* MANIFEST_FILE = "MANIFEST.txt";

}  // namespace

Output::Output(std::filesystem::path root) : _root(std::move(root)) {}

// A folder that already exists is no error here. If creating one fails, this only logs and still
// returns the path; the write that follows then fails and is recorded by its caller.
std::filesystem::path Output::Prepare(const std::string& relativeFile) {
    const std::filesystem::path full = _root / relativeFile;
    std::error_code error;
    std::filesystem::create_directories(full.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "artgen: error: cannot create %s: %s\n", full.parent_path().c_str(),
                     error.message().c_str());
    }
    return full;
}

// The one place that changes _files and _ok, under the lock. _ok never goes back to true. A failed
// file is left out of the list, so WriteManifest treats a copy listed by an earlier run as stale
// and removes it.
void Output::Record(const std::string& relativeFile, bool ok) {
    std::lock_guard guard(_lock);
    if (ok) {
        _files.push_back(relativeFile);
    } else {
        _ok = false;
    }
}

bool Output::WriteBytes(const std::string& relativeFile, const void* data, size_t size) {
    const std::filesystem::path full = Prepare(relativeFile);
    std::ofstream file(full, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffered bytes, so the state is tested only afterwards; a full disk
    // might otherwise go unnoticed. A failed open shows up in the same test.
    file.close();
    const bool ok = static_cast<bool>(file);
    if (!ok) std::fprintf(stderr, "artgen: error: cannot write %s\n", full.c_str());
    Record(relativeFile, ok);
    return ok;
}

void Output::Image(const std::string& resourcePath, const Canvas& canvas) {
    const std::string relative = resourcePath + ".png";
    const std::filesystem::path full = Prepare(relative);
    // The SDL surface points into these bytes without copying them, so the vector has to outlive
    // it. RGBA32 means the byte order R, G, B, A on any platform, with four bytes per pixel in
    // each row.
    std::vector<uint8_t> bytes = canvas.ToRgba8();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), canvas.Width(), canvas.Height(), 32,
                                           canvas.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface != nullptr && IMG_SavePNG(surface, full.c_str()) == 0;
    if (!ok)
        std::fprintf(stderr, "artgen: error: cannot save %s: %s\n", full.c_str(), SDL_GetError());
    // Freeing a null surface does nothing, so the failed case needs no branch.
    SDL_FreeSurface(surface);
    Record(relative, ok);
}

void Output::SlicedImage(const std::string& resourcePath, const Canvas& canvas,
                         const SliceInsets& insets) {
    Image(resourcePath, canvas);
    // The ordered type keeps the keys as written here, where the plain one would sort them.
    const nlohmann::ordered_json slice = {
        {"left", insets.left},
        {"right", insets.right},
        {"top", insets.top},
        {"bottom", insets.bottom},
        {"outset",
         {{"left", insets.outsetLeft},
          {"right", insets.outsetRight},
          {"top", insets.outsetTop},
          {"bottom", insets.outsetBottom}}},
    };
    Text(resourcePath + ".slice.json", slice.dump(2) + "\n");
}

void Output::Clip(const std::string& resourcePath, const Sound& sound) {
    const std::vector<uint8_t> bytes = EncodeWav(sound);
    WriteBytes(resourcePath + ".wav", bytes.data(), bytes.size());
}

void Output::Text(const std::string& relativeFile, const std::string& body) {
    WriteBytes(relativeFile, body.data(), body.size());
}

bool Output::Ok() const {
    std::lock_guard guard(_lock);
    return _ok;
}

std::vector<std::string> Output::Files() const {
    std::lock_guard guard(_lock);
    std::vector<std::string> files = _files;
    // Sorting has to come first, because unique only drops equal neighbours. A path written twice,
    // as in b, a, b, is listed once.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

// Call this after all writers have finished, since it takes the list once. A file recorded later
// would be missing from the manifest, and one the old manifest names could be deleted.
bool Output::WriteManifest() {
    const std::vector<std::string> files = Files();
    const std::set<std::string> current(files.begin(), files.end());
    const std::filesystem::path manifest = _root / MANIFEST_FILE;
    // The old list must be read to its end before the same file is truncated below. On a first run
    // there is none, so the loop ends at once and nothing is removed.
    std::ifstream earlier(manifest);
    std::string line;
    while (std::getline(earlier, line)) {
        // Only plain relative paths are ever removed, never anything outside the root.
        if (line.empty() || current.count(line) > 0 || line.find("..") != std::string::npos ||
            line.front() == '/') {
            continue;
        }
        std::error_code error;
        // The error is ignored on purpose of the overload: a file that is already gone or cannot
        // be removed does not stop the run. Emptied folders stay.
        std::filesystem::remove(_root / line, error);
    }
    earlier.close();
    std::ostringstream body;
    for (const std::string& file : files)
        body << file << '\n';
    std::ofstream out(manifest, std::ios::trunc);
    out << body.str();
    out.close();
    // This failure is reported through the return value alone and leaves Ok() unchanged, so a
    // caller needs to check both.
    if (!out) {
        std::fprintf(stderr, "artgen: error: cannot write %s\n", manifest.c_str());
        return false;
    }
    return true;
}
