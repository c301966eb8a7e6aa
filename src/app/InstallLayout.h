// InstallLayout: where an installed trio finds its data and generated art. A package puts the
// program in <prefix>/games (or bin) and everything it reads under <prefix>/share/trio, so the
// folders are found from the program's own path; a program run from its build folder has no
// such folders beside it and keeps the checkout's data and the build's art.
#pragma once

#include <filesystem>
#include <optional>

struct InstalledFolders {
    std::filesystem::path data;    // tables, maps and other files by resource path
    std::filesystem::path assets;  // the generator's pictures and sounds
};

/// The installed folders for a program at `executable`, reached by `shareFromProgram` (the
/// path from the program's folder to its share folder, "../share/trio" for /usr/games/trio);
/// none unless both folders are there.
std::optional<InstalledFolders> FindInstalledFolders(const std::filesystem::path& executable,
                                                     const std::filesystem::path& shareFromProgram);

/// The running program's own path (empty when the system does not say).
std::filesystem::path RunningProgramPath();
