// Helpers for the store tests: a scratch folder per test and a second look at a store file.
#pragma once

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "support/ScratchDir.h"

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Reads one key's value as text through a separate SQLite connection: what another
/// process (or the next run) would find in the file. None when the row is absent.
inline std::optional<std::string> OnDisk(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> found;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(select, 0);
            found = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return found;
}

/// Runs one statement on the file through a separate connection; true when it worked.
inline bool ExecOnDisk(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

/// Keeps the test output readable: store log lines go to the history, not stderr.
class QuietLog {
public:
    QuietLog() { Log::SetEchoToStderr(false); }
    ~QuietLog() { Log::SetEchoToStderr(true); }
};

/// Makes a file unwritable in a way that holds for root too (root ignores permission bits):
/// the immutable attribute as root, the permission bits otherwise. False when the machine
/// does not allow it (no chattr, a file system without attributes); callers skip then.
inline bool MakeUnwritable(const std::string& path) {
    if (geteuid() != 0) return chmod(path.c_str(), 0444) == 0;
    const std::string command = "chattr +i '" + path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

/// Undoes MakeUnwritable, so the scratch folder can be removed.
inline void MakeWritable(const std::string& path) {
    if (geteuid() != 0) {
        chmod(path.c_str(), 0644);
        return;
    }
    const std::string command = "chattr -i '" + path + "' 2>/dev/null";
    (void)std::system(command.c_str());
}
