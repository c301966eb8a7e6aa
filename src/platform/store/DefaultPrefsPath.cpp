// DefaultPrefsPath: where the store file lives when the command line does not say.
//
// SDL_GetPrefPath needs no SDL_Init and creates the folder itself; it answers null when
// it cannot (no HOME, read-only disk), and then we build the XDG-style path ourselves.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/store/Prefs.h"

namespace {

constexpr const char* FILE_NAME = "prefs.sqlite";

std::string FallbackPrefsPath() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        Log::Warning("Prefs: no home folder; the store file goes to the current folder");
        return FILE_NAME;
    }
    std::filesystem::path folder = std::filesystem::path(home) / ".local/share/Trio";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Warning("Prefs: cannot create " + folder.string() + ": " + ec.message());
    return (folder / FILE_NAME).string();
}

}  // namespace

std::string DefaultPrefsPath() {
    char* folder = SDL_GetPrefPath("Trio", "Trio");
    if (!folder) return FallbackPrefsPath();
    std::string path = std::string(folder) + FILE_NAME;  // SDL's path ends with a separator
    SDL_free(folder);
    return path;
}
