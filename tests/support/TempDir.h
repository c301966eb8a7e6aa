// TempDir: a folder of a test's own under the system's temporary folder, removed with it.
// Named by mkdtemp rather than by the process id: ctest runs tests side by side, and in the
// browser build every process has the same id, so two tests shared one folder and removed it
// under each other.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class TempDir {
public:
    explicit TempDir(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The folder; empty when it could not be made.
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};
