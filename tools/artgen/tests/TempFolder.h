// TempFolder: a fresh folder under the system's temporary folder, removed when it dies.
#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <string>

// Tests that write files get a folder of their own, which lives exactly as long as this object;
// copying is barred because two owners would delete the same folder.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path =
            std::filesystem::temp_directory_path() /
            ("trio_artgen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
