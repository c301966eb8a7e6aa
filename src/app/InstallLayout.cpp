// InstallLayout: the installed program's folders, found from its own path (see InstallLayout.h).
#include "app/InstallLayout.h"

#include <system_error>

// The program's file name is dropped before joining: /usr/games/trio with ../share/trio gives
// /usr/games/../share/trio, normalised to /usr/share/trio without touching the disk.
std::optional<InstalledFolders> FindInstalledFolders(
    const std::filesystem::path& executable, const std::filesystem::path& shareFromProgram) {
    if (executable.empty()) return std::nullopt;
    const std::filesystem::path share =
        (executable.parent_path() / shareFromProgram).lexically_normal();
    InstalledFolders folders{share / "data", share / "assets"};
    std::error_code error;
    // With an error code, a missing or unreadable folder counts as absent instead of throwing.
    if (!std::filesystem::is_directory(folders.data, error) ||
        !std::filesystem::is_directory(folders.assets, error)) {
        return std::nullopt;
    }
    return folders;
}

std::filesystem::path RunningProgramPath() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path makes FindInstalledFolders answer none.
    return error ? std::filesystem::path{} : self;
}
